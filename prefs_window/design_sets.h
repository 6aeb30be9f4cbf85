#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "prefs_window/design_tables.h"

// The design property sets of the Preferences window, encoded once from the design tables on
// first use and constant from then on.

const std::string& WindowPDesignSet();
// The one set of Timer1 to Timer4.
const std::string& TimerDesignSet();
// The control sets, one per row of ControlDesigns(), in its order.
const std::vector<std::string>& ControlDesignSets();

// The entries of a kind's sets, in their order.
const std::vector<std::string_view>& EntryOrder(ControlKind kind);
