#pragma once

#include <cstdint>

namespace fw {

// A rectangle in pixels: its top-left corner and its size.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

}  // namespace fw
