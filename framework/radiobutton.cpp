/*
 * Radio buttons whose grouping is done by the framework rather than by Qt. Buttons on the same
 * window with the same Name form one array. A click or SetValue(true) unchecks the other members
 * with their signals blocked. A click raises Action through RaiseEventFromDesktop, and SetValue
 * raises it through RaiseEvent.
 */
#include "framework/radiobutton.h"

#include <QRadioButton>
#include <QSignalBlocker>

#include "framework/widget_support.h"

namespace fw {

using widgets::FromQt;
using widgets::Require;
using widgets::ToQt;

namespace {

// exclusive by the framework, which lets code deselect every member.
class RadioWidget : public QRadioButton {
 public:
  // With Qt's own exclusivity off, buttons that share a parent are not grouped behind the
  // framework's back.
  RadioWidget() { setAutoExclusive(false); }

 protected:
  // A click on a checked button leaves it checked instead of toggling it off.
  void nextCheckState() override { setChecked(true); }
};

}  // namespace

const ClassInfo& RadioButton::ClassOf() {
  static const ClassInfo info{"RadioButton",
                              &RectControl::ClassOf(),
                              {
                                  Prop<&RadioButton::SetCaption>("Caption"),
                                  Prop<&RadioButton::SetValue>("Value"),
                              }};
  return info;
}

void RadioButton::Constructor(int32_t index) {
  SetIndex(index);
  RectControl::Constructor();
}

QWidget* RadioButton::MakeWidget() {
  auto* button = new RadioWidget;
  // The lambda runs only while the context object from Link() lives, so a dead control gets no
  // call.
  QObject::connect(button, &QRadioButton::clicked, Link(), [this] {
    DeselectOthers();
    RaiseEventFromDesktop(kAction);
  });
  return button;
}

std::string RadioButton::Caption() const { return FromQt(Require<QRadioButton>(Widget())->text()); }

void RadioButton::SetCaption(const std::string& caption) {
  auto* button = Require<QRadioButton>(Widget());
  if (button->text() != ToQt(caption)) {
    button->setText(ToQt(caption));
  }
}

bool RadioButton::Value() const { return Require<QRadioButton>(Widget())->isChecked(); }

void RadioButton::SetValue(bool value) {
  auto* button = Require<QRadioButton>(Widget());
  {
    // The change is made with signals blocked, and Action is raised below by RaiseEvent instead.
    const QSignalBlocker blocker(button);
    button->setChecked(value);
  }
  if (value) {
    DeselectOthers();
  }
  // Raised even when the value is false or was already set.
  RaiseEvent(kAction);
}

void RadioButton::DeselectOthers() {
  Window* window = TrueWindow();
  // An unnamed button belongs to no array; without this check, every unnamed button would deselect
  // the others.
  if (window == nullptr || Name().empty()) {
    return;
  }
  for (size_t i = 0; i < window->ControlCount(); ++i) {
    auto* other = dynamic_cast<RadioButton*>(window->ControlAt(i).get());
    // Members that have no widget yet are passed over.
    if (other != nullptr && other != this && other->Name() == Name() && other->Widget() != nullptr) {
      auto* button = static_cast<QRadioButton*>(other->Widget());
      const QSignalBlocker blocker(button);
      button->setChecked(false);
    }
  }
}

}  // namespace fw
