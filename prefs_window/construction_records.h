#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "framework/window.h"
#include "prefs_window/windowp.h"

// What the Preferences window's construction needs to know of each of its objects, made from
// the rows of the window's control table (windowp_controls.def).

// A handler method of WindowP, by the class of control it receives.
using HandlerMethod = std::variant<void (WindowP::*)(fw::CheckBox&), void (WindowP::*)(fw::TextField&),
                                   bool (WindowP::*)(fw::TextField&, int32_t, int32_t),
                                   void (WindowP::*)(fw::UpDownArrows&), void (WindowP::*)(fw::PushButton&),
                                   void (WindowP::*)(fw::PopupMenu&), void (WindowP::*)(fw::RadioButton&),
                                   void (WindowP::*)(fw::Timer&)>;

struct EventWiring {
  int32_t eventNumber;
  HandlerMethod handler;
  // Binds the handler to the event of the object the record builds, with the event's own type.
  void (*attach)(WindowP& window, fw::Object& object) = nullptr;
};

struct ConstructionRecord {
  std::string_view name{};
  int32_t index = fw::kNoArrayIndex;  // a control-array member's index
  // Creates the object as its class, registers it and gives it what this record holds.
  void (*build)(WindowP& window, const ConstructionRecord& record) = nullptr;
  std::optional<float> textSize{};      // points; none: the framework's default size stays
  std::optional<int32_t> textUnit = 0;  // none for the arrows and the timers
  std::vector<EventWiring> handlers{};  // in attachment order
  const std::string* designSet = nullptr;

  bool IsArrayMember() const { return index != fw::kNoArrayIndex; }
};

// One record per object, in creation order; each has its design set.
const std::vector<ConstructionRecord>& ConstructionRecords();
