#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/object.h"
#include "framework/rect.h"
#include "framework/window.h"
#include "menus/window_design.h"

// The Preferences window's design: the window itself, its timers and its control objects, whose
// rows are those of the window's one control table (windowp_controls.def). The design sets are
// encoded from these (design_sets.h).

// The kind of a control: the framework class that the table's rows name.
enum class ControlKind {
  TabPanel,
  CheckBox,
  TextField,
  UpDownArrows,
  Label,
  GroupBox,
  PushButton,
  PopupMenu,
  RadioButton,
};

// A control's rectangle, in window coordinates.
using Bounds = fw::Rect;

// A control's items (the tab panel's pages, a pop-up menu's rows), held in place rather than on the
// heap so that a row of the control table is a constant, which the compiler can search.
class DesignItems {
 public:
  static constexpr size_t kMost = 16;

  constexpr DesignItems() = default;
  constexpr DesignItems(std::initializer_list<std::string_view> items) : count_(items.size()) {
    if (items.size() > kMost) {
      throw std::length_error("a row of windowp_controls.def has more items than DesignItems::kMost");
    }
    std::copy(items.begin(), items.end(), items_.begin());
  }

  constexpr const std::string_view* begin() const { return items_.data(); }
  constexpr const std::string_view* end() const { return items_.data() + count_; }
  constexpr size_t size() const { return count_; }
  constexpr bool empty() const { return count_ == 0; }

 private:
  std::array<std::string_view, kMost> items_{};
  size_t count_ = 0;
};

// One control object's own design values; every value not named here is the one that all
// controls of its kind share (design_sets.cpp).
struct ControlDesign {
  std::string_view name{};
  ControlKind kind{};
  int32_t index = fw::kNoArrayIndex;     // a control-array member's index
  std::string_view parent{};               // InitialParent; empty for the window itself
  int32_t page = 0;                      // TabPanelIndex: 1 Settings, 2 Export, 3 Mail, 4 Backup
  Bounds bounds{};                         // window coordinates
  int32_t tabIndex = 0;
  std::string_view text{};                 // Caption, or a label's Text
  DesignItems items{};                     // the tab panel's pages, a pop-up menu's rows
  bool visible = true;
  bool enabled = true;
  bool tabStop = false;
  bool useFocusRing = false;             // text fields
  int32_t alignment = 0;                 // a text field's Alignment, a label's TextAlign
  fw::Color textColor{};                 // labels and text fields
  std::string_view helpTag{};
  bool lockLeft = false;
  bool lockTop = false;
  bool lockRight = false;
  bool lockBottom = false;
  std::optional<float> textSize{};         // points; none: the framework's default size stays
};

// The rows of the control table with a design of their own (every control object but the timers),
// as constants.
namespace control_rows {

inline constexpr fw::Color kMarkRed{0xCC, 0x00, 0x00};
inline constexpr fw::Color kMailPink{0xFF, 0x00, 0x80};

inline constexpr ControlDesign kAll[] = {
#define CONTROL(Name, Kind, Events, ...) {.name = #Name, .kind = ControlKind::Kind, __VA_ARGS__},
#define ARRAY(Name, Kind)
#define MEMBER(Name, Kind, Index, Events, ...) {.name = #Name, .kind = ControlKind::Kind, .index = Index, __VA_ARGS__},
#define TIMER(Name, Events)
#include "prefs_window/windowp_controls.def"
};

}  // namespace control_rows

// The row of an item in the items of the control of that name, counted from 0; -1 when the control
// has no such item.
constexpr int32_t ItemRow(std::string_view control, std::string_view item) {
  for (const ControlDesign& design : control_rows::kAll) {
    if (design.name == control) {
      for (int32_t row = 0; const std::string_view each : design.items) {
        if (each == item) {
          return row;
        }
        ++row;
      }
    }
  }
  return -1;
}

// The control objects of the Preferences window other than its timers, in creation order.
const std::vector<ControlDesign>& ControlDesigns();

const WindowDesign& WindowPDesign();

struct TimerDesign {
  int32_t mode = 0;
  int32_t period = 0;
};

// One design serves all four timers of the Preferences window.
const TimerDesign& ValidationTimerDesign();
