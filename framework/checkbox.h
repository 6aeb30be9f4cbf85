#pragma once

#include <cstdint>
#include <string>

#include "framework/control.h"

class QWidget;

namespace fw {

class CheckBox : public RectControl {
 public:
  static constexpr Event<CheckBox> kAction{15};
  static const ClassInfo& ClassOf();  // Caption, State, Value
  const ClassInfo& Class() const override { return ClassOf(); }
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  bool Value() const;
  // Raises Action every time, also when the state does not change.
  void SetValue(bool value);
  // State's values, as the designs give them.
  enum StateValue : int32_t { kUnchecked = 0, kChecked = 1, kIndeterminate = 2 };
  int32_t State() const;
  void SetState(int32_t state);

 protected:
  QWidget* MakeWidget() override;
};

}  // namespace fw
