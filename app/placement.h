#pragma once

#include <cstdint>
#include <string>

struct WindowPosition {
  int32_t left = 0;
  int32_t top = 0;
};

// Where a window opens when no position is stored: the reference window's size centred in the main
// screen's available area, or 480, 360 when the reference window lies left of or above that area.
WindowPosition DefaultWindowPosition();

// Puts the reference window and the Preferences window at the stored position (the texts of lines 1
// and 2), or at the default window position when none is stored, and shows it in the position fields.
void PlaceWindows(const std::string& storedLeft, const std::string& storedTop);
