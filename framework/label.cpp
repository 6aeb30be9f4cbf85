/*
 * Backs the Label control with a Qt label. The text, wrapping and selection live only in the
 * widget, while TextAlign, TextColor and Transparent are also kept in fields so they read back as
 * they were set. The class info maps each design property to its setter and accepts DataSource and
 * DataField without acting on them.
 */
#include "framework/label.h"

#include <QLabel>
#include <QPalette>

#include "framework/widget_support.h"

namespace fw {

using widgets::FromQt;
using widgets::Require;
using widgets::ToQt;

const ClassInfo& Label::ClassOf() {
  static const ClassInfo info{"Label",
                              &RectControl::ClassOf(),
                              {
                                  Prop<&Label::SetText>("Text"),
                                  Prop<&Label::SetTextAlign>("TextAlign"),
                                  Prop<&Label::SetTextColor>("TextColor"),
                                  Prop<&Label::SetMultiLine>("MultiLine"),
                                  Prop<&Label::SetSelectable>("Selectable"),
                                  Prop<&Label::SetTransparent>("Transparent"),
                                  Ignored("DataSource", PropertyType::String),
                                  Ignored("DataField", PropertyType::String),
                              }};
  return info;
}

QWidget* Label::MakeWidget() {
  auto* label = new QLabel;
  // Starts left-aligned and vertically centred, matching textAlign_'s kAlignLeft default, so the
  // widget and the field agree before any set.
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

namespace {
// A TextAlign value, vertically centred; a value outside the three is left.
Qt::Alignment QtAlignment(int32_t textAlign) {
  switch (textAlign) {
    case Label::kAlignCentre:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case Label::kAlignRight:
      return Qt::AlignRight | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}
}  // namespace

std::string Label::Text() const { return FromQt(Require<QLabel>(Widget())->text()); }

void Label::SetText(const std::string& text) {
  auto* label = Require<QLabel>(Widget());
  const QString value = ToQt(text);
  if (label->text() != value) {
    label->setText(value);
    // NoteChange runs only when the text really differs; setting the same text again neither
    // repaints nor reports a change.
    NoteChange();
  }
}

int32_t Label::TextAlign() const { return textAlign_; }

void Label::SetTextAlign(int32_t alignment) {
  // The raw value is stored even when it is none of the three, so TextAlign reads back 7 after
  // SetTextAlign(7) while the widget shows left.
  textAlign_ = alignment;
  Require<QLabel>(Widget())->setAlignment(QtAlignment(alignment));
}

Color Label::TextColor() const { return textColor_; }

void Label::SetTextColor(Color color) {
  textColor_ = color;
  widgets::SetColorRole(*Require<QLabel>(Widget()), QPalette::WindowText, color);
}

void Label::SetMultiLine(bool value) { Require<QLabel>(Widget())->setWordWrap(value); }

void Label::SetSelectable(bool value) {
  // True allows selecting with the mouse only; false turns off all text interaction.
  Require<QLabel>(Widget())->setTextInteractionFlags(value ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

void Label::SetTransparent(bool value) {
  // A label paints no background of its own either way; the value is kept for the code that asks.
  transparent_ = value;
}

}  // namespace fw
