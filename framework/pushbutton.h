#pragma once

#include <cstdint>
#include <string>

#include "framework/control.h"

class QWidget;

namespace fw {

class PushButton : public RectControl {
 public:
  static constexpr Event<PushButton> kAction{15};
  static const ClassInfo& ClassOf();  // Caption, Default, Cancel, ButtonStyle
  const ClassInfo& Class() const override { return ClassOf(); }
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  void SetDefault(bool value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value);
  int32_t ButtonStyle() const { return buttonStyle_; }
  void SetButtonStyle(int32_t style);
  // As if the person clicked it: raises Action when enabled.
  void Push();

 protected:
  QWidget* MakeWidget() override;

 private:
  bool cancel_ = false;
  int32_t buttonStyle_ = 0;
};

}  // namespace fw
