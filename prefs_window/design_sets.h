#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/window.h"
#include "prefs_window/design_tables.h"

// The design property sets of the Preferences window and its reference window, encoded once
// from the design tables on first use and constant from then on.

const std::string& WindowPDesignSet();
const std::string& Window1DesignSet();
// The one set of Timer1 to Timer4.
const std::string& TimerDesignSet();
// The set of one control object (a control-array member by name and index); raises
// std::out_of_range for a name the design does not have.
const std::string& ControlDesignSet(std::string_view name, int32_t index = fw::kNoArrayIndex);
// The 81 control sets, in the order of ControlDesigns().
const std::vector<std::string>& ControlDesignSets();

// The entries of a kind's sets, in their order.
const std::vector<std::string_view>& EntryOrder(ControlKind kind);
