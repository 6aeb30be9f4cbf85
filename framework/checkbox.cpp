/*
 * Wraps a QCheckBox as a control with Caption, State and Value properties. The accessors read and
 * write the widget itself and keep no copy of the state. Clicks raise Action on the desktop path,
 * and SetState raises it directly.
 */
#include "framework/checkbox.h"

#include <QCheckBox>
#include <QSignalBlocker>

#include "framework/widget_support.h"

namespace fw {

using widgets::FromQt;
using widgets::Require;
using widgets::ToQt;

const ClassInfo& CheckBox::ClassOf() {
  static const ClassInfo info{"CheckBox",
                              &RectControl::ClassOf(),
                              {
                                  Prop<&CheckBox::SetCaption>("Caption"),
                                  Prop<&CheckBox::SetState>("State"),
                                  Prop<&CheckBox::SetValue>("Value"),
                                  Ignored("DataSource", PropertyType::String),
                                  Ignored("DataField", PropertyType::String),
                              }};
  return info;
}

QWidget* CheckBox::MakeWidget() {
  auto* box = new QCheckBox;
  QObject::connect(box, &QCheckBox::clicked, Link(), [this, box] {
    // A click leaves the indeterminate state for good.
    box->setTristate(box->checkState() == Qt::PartiallyChecked);
    RaiseEventFromDesktop(kAction);
  });
  return box;
}

std::string CheckBox::Caption() const { return FromQt(Require<QCheckBox>(Widget())->text()); }

void CheckBox::SetCaption(const std::string& caption) {
  auto* box = Require<QCheckBox>(Widget());
  // Comparing the Qt strings skips setText when the caption is unchanged.
  if (box->text() != ToQt(caption)) {
    box->setText(ToQt(caption));
  }
}

// Only Checked counts as true; the indeterminate state reads as false.
bool CheckBox::Value() const { return Require<QCheckBox>(Widget())->checkState() == Qt::Checked; }

void CheckBox::SetValue(bool value) { SetState(value ? kChecked : kUnchecked); }

int32_t CheckBox::State() const {
  switch (Require<QCheckBox>(Widget())->checkState()) {
    case Qt::Checked:
      return kChecked;
    case Qt::PartiallyChecked:
      return kIndeterminate;
    case Qt::Unchecked:
      break;
  }
  return kUnchecked;
}

void CheckBox::SetState(int32_t state) {
  auto* box = Require<QCheckBox>(Widget());
  {
    // The blocker keeps the widget's own signals silent while the state changes, so Action is
    // raised just once, below.
    const QSignalBlocker blocker(box);
    box->setTristate(state == kIndeterminate);
    // Any value other than 1 or 2 becomes Unchecked with tristate off, so 5 gives Qt::Unchecked.
    box->setCheckState(state == kChecked ? Qt::Checked : state == kIndeterminate ? Qt::PartiallyChecked : Qt::Unchecked);
  }
  // Action is raised even when the state is unchanged, on the direct path rather than the desktop
  // one.
  RaiseEvent(kAction);
}

}  // namespace fw
