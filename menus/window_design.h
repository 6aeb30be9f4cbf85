#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/object.h"

// A window's design values, as the window's design property set carries them. The reference
// window's design is here beside it (window1.h); the Preferences window's is in its own folder.
struct WindowDesign {
  int32_t placement = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t minWidth = 0;
  int32_t minHeight = 0;
  int32_t maxWidth = 0;
  int32_t maxHeight = 0;
  int32_t frame = 0;
  bool composite = true;
  bool hasBackColor = false;
  fw::Color backColor{255, 255, 255};
  std::string_view title{};
  bool visible = false;
  bool fullScreen = false;
  bool menuBarVisible = true;
  bool closeButton = false;
  bool resizeable = false;
  bool liveResize = false;
  bool maximizeButton = false;
  bool minimizeButton = false;
  int32_t macProcId = 0;
};

// The design property set of a window with that design.
std::string EncodeWindowDesign(const WindowDesign& design);
