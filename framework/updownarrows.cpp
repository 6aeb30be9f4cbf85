/*
 * Builds the up and down arrows control. MakeWidget makes an ArrowsWidget whose two buttons split
 * its height, and connects their clicks to the Up and Down events with Link() as the connections'
 * context. SetAcceptFocus stores the flag, and ApplyFocusPolicy passes it on to both buttons,
 * which start out refusing focus.
 */
#include "framework/updownarrows.h"

#include <QToolButton>
#include <QWidget>

namespace fw {

namespace {

// Two small arrow buttons, one above the other.
class ArrowsWidget : public QWidget {
 public:
  ArrowsWidget() : up(new QToolButton(this)), down(new QToolButton(this)) {
    for (QToolButton* button : {up, down}) {
      // Held down, a button keeps emitting clicked, so Up or Down is raised repeatedly.
      button->setAutoRepeat(true);
      button->setFocusPolicy(Qt::NoFocus);
    }
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
  }

  QToolButton* up;
  QToolButton* down;

 protected:
  void resizeEvent(QResizeEvent*) override {
    // The upper button gets half the height rounded down and the lower one the rest: 15 px gives 7
    // and 8.
    const int upper = height() / 2;
    up->setGeometry(0, 0, width(), upper);
    down->setGeometry(0, upper, width(), height() - upper);
  }
};

}  // namespace

// ---- UpDownArrows ----

const ClassInfo& UpDownArrows::ClassOf() {
  static const ClassInfo info{
      "UpDownArrows", &RectControl::ClassOf(), {Prop<&UpDownArrows::SetAcceptFocus>("AcceptFocus")}};
  return info;
}

QWidget* UpDownArrows::MakeWidget() {
  auto* arrows = new ArrowsWidget;
  QObject::connect(arrows->up, &QToolButton::clicked, Link(), [this] { RaiseEventFromDesktop(kUp); });
  QObject::connect(arrows->down, &QToolButton::clicked, Link(), [this] { RaiseEventFromDesktop(kDown); });
  return arrows;
}

void UpDownArrows::SetAcceptFocus(bool value) {
  acceptFocus_ = value;
  ApplyFocusPolicy();
}

void UpDownArrows::ApplyFocusPolicy() {
  RectControl::ApplyFocusPolicy();
  // The cast holds because the widget is the one MakeWidget made; before that there is no widget
  // and nothing is applied.
  if (auto* arrows = static_cast<ArrowsWidget*>(Widget())) {
    const Qt::FocusPolicy policy = acceptFocus_ ? Qt::StrongFocus : Qt::NoFocus;
    arrows->up->setFocusPolicy(policy);
    arrows->down->setFocusPolicy(policy);
  }
}

}  // namespace fw
