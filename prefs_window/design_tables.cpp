/*
 * Holds the Preferences window's fixed design values as function-local statics, each built on its
 * first call and returned by reference after that.
 */
#include "prefs_window/design_tables.h"

#include <iterator>

const std::vector<ControlDesign>& ControlDesigns() {
  // Copies the constant table rows, in table order, into a vector built once.
  static const std::vector<ControlDesign> designs(std::begin(control_rows::kAll), std::end(control_rows::kAll));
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
