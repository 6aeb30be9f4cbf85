#include "app/placement.h"

#include "framework/desktop.h"
#include "framework/text.h"
#include "menus/window1.h"
#include "prefs_window/stored_values.h"
#include "prefs_window/windowp.h"

namespace {

fw::Ref<fw::Screen> MainScreen() { return fw::GetScreen(0); }

// The centre offset of one axis; the difference is taken wide so that no size can overflow.
int32_t Centred(int32_t availableStart, int32_t availableLength, int32_t windowLength) {
  const double difference = static_cast<double>(static_cast<int64_t>(availableLength) - windowLength);
  return fw::ToInt32(static_cast<double>(availableStart) + difference / 2.0);
}

}  // namespace

WindowPosition DefaultWindowPosition() {
  WindowPosition position;
  {
    const int32_t availableLeft = MainScreen()->AvailableLeft();
    const int32_t availableWidth = MainScreen()->AvailableWidth();
    const int32_t referenceWidth = Window1::Instance()->Width();
    position.left = Centred(availableLeft, availableWidth, referenceWidth);
  }
  {
    const int32_t availableTop = MainScreen()->AvailableTop();
    const int32_t availableHeight = MainScreen()->AvailableHeight();
    const int32_t referenceHeight = Window1::Instance()->Height();
    position.top = Centred(availableTop, availableHeight, referenceHeight);
  }
  const WindowPosition fallback{480, 360};
  if (Window1::Instance()->Left() < MainScreen()->AvailableLeft()) {
    return fallback;
  }
  if (Window1::Instance()->Top() < MainScreen()->AvailableTop()) {
    return fallback;
  }
  return position;
}

void PlaceWindows(const std::string& storedLeft, const std::string& storedTop) {
  if (IsUnset(storedLeft) || IsUnset(storedTop)) {
    const WindowPosition position = DefaultWindowPosition();
    Window1::Instance()->SetLeft(position.left);
    Window1::Instance()->SetTop(position.top);
    WindowP::Instance()->SetLeft(position.left);
    WindowP::Instance()->SetTop(position.top);
    WindowP::Instance()->ExFieldA1()->SetText(fw::Str(position.left));
    WindowP::Instance()->ExFieldA2()->SetText(fw::Str(position.top));
    return;
  }
  Window1::Instance()->SetLeft(fw::ToInt32(fw::Val(storedLeft)));
  Window1::Instance()->SetTop(fw::ToInt32(fw::Val(storedTop)));
  WindowP::Instance()->SetLeft(fw::ToInt32(fw::Val(storedLeft)));
  WindowP::Instance()->SetTop(fw::ToInt32(fw::Val(storedTop)));
  WindowP::Instance()->ExFieldA1()->SetText(storedLeft);
  WindowP::Instance()->ExFieldA2()->SetText(storedTop);
}
