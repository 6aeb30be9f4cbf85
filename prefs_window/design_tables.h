#pragma once

#include <cstdint>
#include <optional>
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
  std::vector<std::string_view> items{};   // the tab panel's pages, a pop-up menu's rows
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

// The control objects of the Preferences window other than its timers, in creation order.
const std::vector<ControlDesign>& ControlDesigns();

const WindowDesign& WindowPDesign();

struct TimerDesign {
  int32_t mode = 0;
  int32_t period = 0;
};

// One design serves all four timers of the Preferences window.
const TimerDesign& ValidationTimerDesign();
