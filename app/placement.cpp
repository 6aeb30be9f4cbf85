/*
 * Both windows always get one shared position, and the Preferences window's position fields show
 * it as text.
 */
#include "app/placement.h"

#include "framework/text.h"
#include "menus/window1.h"
#include "prefs_window/stored_values.h"
#include "prefs_window/windowp.h"

void PlaceWindows(const std::string& storedLeft, const std::string& storedTop) {
  // One unset text drops both, so a stored left is never paired with a default top.
  if (IsUnset(storedLeft) || IsUnset(storedTop)) {
    const fw::Rect position = DefaultWindowPosition();
    Window1::Instance()->SetLeft(position.left);
    Window1::Instance()->SetTop(position.top);
    WindowP::Instance()->SetLeft(position.left);
    WindowP::Instance()->SetTop(position.top);
    WindowP::Instance()->ExFieldA1()->SetText(fw::Str(position.left));
    WindowP::Instance()->ExFieldA2()->SetText(fw::Str(position.top));
    return;
  }
  // The windows take each text's number while the fields keep the text as typed, so "0120" shows
  // unchanged.
  Window1::Instance()->SetLeft(fw::ToInt32(fw::Val(storedLeft)));
  Window1::Instance()->SetTop(fw::ToInt32(fw::Val(storedTop)));
  WindowP::Instance()->SetLeft(fw::ToInt32(fw::Val(storedLeft)));
  WindowP::Instance()->SetTop(fw::ToInt32(fw::Val(storedTop)));
  WindowP::Instance()->ExFieldA1()->SetText(storedLeft);
  WindowP::Instance()->ExFieldA2()->SetText(storedTop);
}
