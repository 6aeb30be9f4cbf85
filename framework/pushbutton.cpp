/*
 * Shows a push button control as a QPushButton. ClassOf lists the four design properties that
 * SetProperties applies through their setters. MakeWidget makes the button and turns its clicks
 * into Action. Push raises Action only while the control is enabled.
 */
#include "framework/pushbutton.h"

#include <QPushButton>

#include "framework/widget_support.h"

namespace fw {

using widgets::FromQt;
using widgets::Require;
using widgets::ToQt;

const ClassInfo& PushButton::ClassOf() {
  static const ClassInfo info{"PushButton",
                              &RectControl::ClassOf(),
                              {
                                  Prop<&PushButton::SetCaption>("Caption"),
                                  Prop<&PushButton::SetDefault>("Default"),
                                  Prop<&PushButton::SetCancel>("Cancel"),
                                  Prop<&PushButton::SetButtonStyle>("ButtonStyle"),
                              }};
  return info;
}

QWidget* PushButton::MakeWidget() {
  auto* button = new QPushButton;
  // With autoDefault off, a focused button is not made a dialog's default by Qt, so only
  // SetDefault decides that.
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, Link(), [this] { RaiseEventFromDesktop(kAction); });
  return button;
}

std::string PushButton::Caption() const { return FromQt(Require<QPushButton>(Widget())->text()); }

void PushButton::SetCaption(const std::string& caption) {
  auto* button = Require<QPushButton>(Widget());
  if (button->text() != ToQt(caption)) {
    button->setText(ToQt(caption));
  }
}

void PushButton::SetDefault(bool value) { Require<QPushButton>(Widget())->setDefault(value); }

// Only stored; the Qt button is not changed.
void PushButton::SetCancel(bool value) { cancel_ = value; }

void PushButton::SetButtonStyle(int32_t style) {
  // Every style draws as the desktop's ordinary push button.
  buttonStyle_ = style;
}

void PushButton::Push() {
  // A disabled button ignores Push and raises nothing.
  if (Enabled()) {
    RaiseEvent(kAction);
  }
}

}  // namespace fw
