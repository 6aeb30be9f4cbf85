/*
 * Places a window by centring the reference window's size in the available area of screen 0,
 * falling back to a fixed origin.
 */
#include "menus/window_position.h"

#include "framework/desktop.h"
#include "framework/text.h"
#include "menus/window1.h"

namespace {

// The centre offset of one axis; the difference is taken wide so that no size can overflow.
int32_t Centred(int32_t availableStart, int32_t availableLength, int32_t windowLength) {
  // With an available start of 0, a length of 1440 and a window of 600, the spare 840 halves to an
  // offset of 420.
  const double difference = static_cast<double>(static_cast<int64_t>(availableLength) - windowLength);
  return fw::ToInt32(static_cast<double>(availableStart) + difference / 2.0);
}

}  // namespace

fw::Rect DefaultWindowPosition() {
  const fw::Ref<fw::Screen> screen = fw::GetScreen(0);
  const fw::Ref<Window1> reference = Window1::Instance();
  if (reference->Left() < screen->AvailableLeft() || reference->Top() < screen->AvailableTop()) {
    // Only the origin is fixed here; the reference window's width and height are kept.
    return {480, 360, reference->Width(), reference->Height()};
  }
  return {Centred(screen->AvailableLeft(), screen->AvailableWidth(), reference->Width()),
          Centred(screen->AvailableTop(), screen->AvailableHeight(), reference->Height()), reference->Width(),
          reference->Height()};
}
