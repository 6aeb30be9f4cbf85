#pragma once

#include "framework/rect.h"

// Where a window opens when no position is stored: the reference window's rectangle, centred in the
// main screen's available area, or at 480, 360 when the reference window lies left of or above that
// area.
fw::Rect DefaultWindowPosition();
