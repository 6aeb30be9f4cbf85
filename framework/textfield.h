#pragma once

#include <cstdint>
#include <string>

#include "framework/control.h"

class QEvent;
class QObject;
class QWidget;

namespace fw {

class TextField : public RectControl {
 public:
  static constexpr Event<TextField, bool(int32_t, int32_t)> kMouseDown{17};
  static constexpr Event<TextField> kSelChange{19};
  static const ClassInfo& ClassOf();  // Text, Border, Password, ..., Mask, ReadOnly, LimitText, Alignment
  const ClassInfo& Class() const override { return ClassOf(); }
  std::string Text() const;
  // Replaces the text: no selection, the caret at the end. The same text again, in a field with no
  // selection and the caret at the end, changes and repaints nothing.
  void SetText(const std::string& text);
  // Alignment's values, as the designs give them; the default is left.
  enum AlignmentValue : int32_t { kAlignDefault = 0, kAlignLeft = 1, kAlignCentre = 2, kAlignRight = 3 };
  int32_t Alignment() const;
  void SetAlignment(int32_t alignment);
  Color TextColor() const;
  void SetTextColor(Color color);
  void SetBackColor(Color color);
  const std::string& Mask() const;
  // "#" admits one digit: "###" lets typing and pasting put at most three digits into the field;
  // text set from code is not cut.
  void SetMask(const std::string& mask);
  void SetBorder(bool value);
  void SetPassword(bool value);
  void SetUseFocusRing(bool value);
  void SetFormat(const std::string& format);
  void SetCueText(const std::string& text);
  void SetReadOnly(bool value);
  void SetLimitText(int32_t count);
  void SetAcceptTabs(bool value);

 protected:
  QWidget* MakeWidget() override;
  void ApplyFocusPolicy() override;
  bool FilterEvent(QObject* watched, QEvent* event) override;

 private:
  int32_t alignment_ = kAlignDefault;
  Color textColor_;
  std::string mask_;
  bool acceptTabs_ = false;
  // Text set from code that is not UTF-8 (a path named in another encoding) and what the widget
  // shows of it: while the widget still shows that, Text() gives the bytes back as they were set.
  std::string setBytes_;
  std::string shownForBytes_;
};

// True while a mouse press that asks for a contextual menu is being handled
// (the right button; a Control-click on macOS).
bool IsContextualClick();

}  // namespace fw
