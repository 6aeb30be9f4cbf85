#include "prefs_window/design_tables.h"

namespace {
constexpr fw::Color kMarkRed{0xCC, 0x00, 0x00};
constexpr fw::Color kMailPink{0xFF, 0x00, 0x80};
}  // namespace

// The rows of the control table that have a design of their own: every control object but the
// timers.
const std::vector<ControlDesign>& ControlDesigns() {
  static const std::vector<ControlDesign> designs = {
#define CONTROL(Name, Kind, Events, ...) {.name = #Name, .kind = ControlKind::Kind, __VA_ARGS__},
#define ARRAY(Name, Kind)
#define MEMBER(Name, Kind, Index, Events, ...) {.name = #Name, .kind = ControlKind::Kind, .index = Index, __VA_ARGS__},
#define TIMER(Name, Events)
#include "prefs_window/windowp_controls.def"
  };
  return designs;
}

const WindowDesign& WindowPDesign() {
  static const WindowDesign design{.width = 680, .height = 560, .minWidth = 400, .minHeight = 430, .maxWidth = 800,
                                   .maxHeight = 820, .frame = 0, .title = "Preferences", .visible = false};
  return design;
}

const TimerDesign& ValidationTimerDesign() {
  static const TimerDesign design{.mode = 2, .period = 250};
  return design;
}
