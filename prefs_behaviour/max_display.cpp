// "Max display": at most three digits typed, and arrows that step the number by one, never below 1.
#include "framework/text.h"
#include "prefs_window/windowp.h"

void WindowP::MaxFieldA1_SelChange(fw::TextField& control) { control.SetMask("###"); }

void WindowP::UpDownArrowsA1_Down(fw::UpDownArrows& /*control*/) {
  int32_t number = fw::ToInt32(fw::Val(MaxFieldA1()->Text()) - 1.0);
  if (number < 1) {
    number = 1;
  }
  MaxFieldA1()->SetText(fw::Str(number));
  MaxFieldA1()->Refresh(true);
}

void WindowP::UpDownArrowsA1_Up(fw::UpDownArrows& /*control*/) {
  const int32_t number = fw::ToInt32(fw::Val(MaxFieldA1()->Text()) + 1.0);
  MaxFieldA1()->SetText(fw::Str(number));
  MaxFieldA1()->Refresh(true);
}
