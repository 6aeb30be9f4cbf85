#pragma once

#include <string>

#include "menus/window_position.h"

// Puts the reference window and the Preferences window at the stored position (the texts of lines 1
// and 2), or at the default window position when none is stored, and shows it in the position fields.
void PlaceWindows(const std::string& storedLeft, const std::string& storedTop);
