/*
 * Declares a rectangle control of two arrow buttons that raises Up or Down when one is clicked,
 * with an AcceptFocus design value deciding whether the buttons take keyboard focus.
 */
#pragma once

#include "framework/control.h"

class QWidget;

namespace fw {

class UpDownArrows : public RectControl {
 public:
  static constexpr Event<UpDownArrows> kUp{15};
  static constexpr Event<UpDownArrows> kDown{16};
  static const ClassInfo& ClassOf();  // AcceptFocus
  const ClassInfo& Class() const override { return ClassOf(); }
  bool AcceptFocus() const { return acceptFocus_; }
  void SetAcceptFocus(bool value);

 protected:
  QWidget* MakeWidget() override;
  void ApplyFocusPolicy() override;

 private:
  bool acceptFocus_ = false;
};

}  // namespace fw
