#pragma once

#include <cstdint>
#include <string>

#include "framework/control.h"

class QWidget;

namespace fw {

class Label : public RectControl {
 public:
  static const ClassInfo& ClassOf();  // Text, TextAlign, TextColor, MultiLine, Selectable, Transparent, ...
  const ClassInfo& Class() const override { return ClassOf(); }
  std::string Text() const;
  void SetText(const std::string& text);  // the same text again repaints nothing
  // TextAlign's values, as the designs give them.
  enum TextAlignValue : int32_t { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };
  int32_t TextAlign() const;
  void SetTextAlign(int32_t alignment);
  Color TextColor() const;
  void SetTextColor(Color color);
  void SetMultiLine(bool value);
  void SetSelectable(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);

 protected:
  QWidget* MakeWidget() override;

 private:
  int32_t textAlign_ = kAlignLeft;
  Color textColor_;
  bool transparent_ = false;
};

}  // namespace fw
