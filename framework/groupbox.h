/*
 * Declares GroupBox, a rectangular control with a caption, whose Qt widget the control itself
 * creates through MakeWidget.
 */
#pragma once

#include <string>

#include "framework/control.h"

class QWidget;

namespace fw {

class GroupBox : public RectControl {
 public:
  static const ClassInfo& ClassOf();  // Caption
  const ClassInfo& Class() const override { return ClassOf(); }
  std::string Caption() const;
  void SetCaption(const std::string& caption);

 protected:
  QWidget* MakeWidget() override;
};

}  // namespace fw
