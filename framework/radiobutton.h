#pragma once

#include <cstdint>
#include <string>

#include "framework/control.h"

class QWidget;

namespace fw {

class RadioButton : public RectControl {
 public:
  static constexpr Event<RadioButton> kAction{15};
  static const ClassInfo& ClassOf();  // Caption, Value
  const ClassInfo& Class() const override { return ClassOf(); }
  // A member of a control array: sets the index, then constructs.
  void Constructor(int32_t index);
  using RectControl::Constructor;
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  bool Value() const;
  // Raises Action every time; selecting a member deselects the other members of its array.
  void SetValue(bool value);

 protected:
  QWidget* MakeWidget() override;

 private:
  // The other members of this control array on the same window.
  void DeselectOthers();
};

}  // namespace fw
