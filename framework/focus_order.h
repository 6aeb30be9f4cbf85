#pragma once

#include "framework/window.h"

namespace fw {

// How the windows arrange their controls with a rectangle before they first appear: each is placed
// on its container, and the keyboard focus goes by TabIndex (creation order among equals), each
// control followed by the controls inside it.
ControlArrangement& RectControlArrangement();

}  // namespace fw
