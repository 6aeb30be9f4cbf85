#pragma once

#include <cstdint>

struct WindowPosition {
  int32_t left = 0;
  int32_t top = 0;
};

// Where a window opens when no position is stored: the reference window's size centred in the main
// screen's available area, or 480, 360 when the reference window lies left of or above that area.
WindowPosition DefaultWindowPosition();
