// The "Window position" group: help tags that give the main screen's usable size, and "Default",
// which refills the two fields with the default window position.
#include "framework/desktop.h"
#include "framework/text.h"
#include "menus/window_position.h"
#include "prefs_window/windowp.h"

void WindowP::ExFieldA1_Open(fw::TextField& control) {
  control.SetHelpTag("The horizontal location must be at least 0 pixels with no more than " +
                     fw::Str(fw::Ref<fw::Screen>(fw::GetScreen(0))->AvailableWidth()));
}

void WindowP::ExFieldA2_Open(fw::TextField& control) {
  control.SetHelpTag("The vertical location must be at least 99 pixels with no more than " +
                     fw::Str(fw::Ref<fw::Screen>(fw::GetScreen(0))->AvailableHeight()));
}

void WindowP::DefaultButtonA1_Action(fw::PushButton& /*control*/) {
  const fw::Rect position = DefaultWindowPosition();
  ExFieldA1()->SetText(fw::Str(position.left));
  ExFieldA2()->SetText(fw::Str(position.top));
}
