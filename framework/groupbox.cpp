/*
 * Backs the GroupBox control with a Qt group box whose title holds the caption; the class info
 * lets a design set Caption through SetCaption.
 */
#include "framework/groupbox.h"

#include <QGroupBox>

#include "framework/widget_support.h"

namespace fw {

using widgets::FromQt;
using widgets::Require;
using widgets::ToQt;

const ClassInfo& GroupBox::ClassOf() {
  static const ClassInfo info{"GroupBox", &RectControl::ClassOf(), {Prop<&GroupBox::SetCaption>("Caption")}};
  return info;
}

QWidget* GroupBox::MakeWidget() { return new QGroupBox; }

std::string GroupBox::Caption() const { return FromQt(Require<QGroupBox>(Widget())->title()); }

void GroupBox::SetCaption(const std::string& caption) {
  auto* box = Require<QGroupBox>(Widget());
  // A caption equal to the current title is skipped, so setting it again leaves the widget
  // untouched.
  if (box->title() != ToQt(caption)) {
    box->setTitle(ToQt(caption));
  }
}

}  // namespace fw
