#include "framework/control.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>

#include "framework/errors.h"
#include "framework/focus_order.h"
#include "framework/runtime.h"
#include "framework/widget_support.h"

namespace fw {

using widgets::ToQt;

namespace {

// Text without a size of its own is drawn at this many pixels (a point is a pixel, as on the
// 72-dpi grid the designs are drawn on).
constexpr int kDefaultTextPixels = 13;

// Sits on a control's widget: watches its events and is the context of its connections.
class ControlLink : public QObject {
 public:
  explicit ControlLink(std::function<bool(QObject*, QEvent*)> filter) : filter_(std::move(filter)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override { return filter_(watched, event); }

 private:
  std::function<bool(QObject*, QEvent*)> filter_;
};


// The origin of ancestor's coordinates in widget's, walking up the parents; (0,0) when
// ancestor is not above widget.
QPoint OffsetFrom(const QWidget* widget, const QWidget* ancestor) {
  QPoint offset;
  for (const QWidget* w = widget; w != nullptr && w != ancestor; w = w->parentWidget()) {
    if (w->isWindow()) {
      return QPoint();
    }
    offset -= w->pos();
  }
  return offset;
}

// Places the controls with a rectangle on their containers and orders the keyboard focus by TabIndex.
class RectControlArrangement final : public ControlArrangement {
 public:
  void Arrange(Window& window) override {
    for (size_t i = 0; i < window.ControlCount(); ++i) {
      if (auto* control = dynamic_cast<RectControl*>(window.ControlAt(i).get())) {
        control->Place();
      }
    }
    std::vector<FocusEntry> controls;
    for (size_t i = 0; i < window.ControlCount(); ++i) {
      auto* control = dynamic_cast<RectControl*>(window.ControlAt(i).get());
      if (control != nullptr && control->Widget() != nullptr) {
        controls.push_back({control->Widget(), control->TabIndex(), control->PageContainers()});
      }
    }
    OrderFocus(window.ContentArea(), controls);
  }
};

ControlArrangement& Arrangement() {
  static RectControlArrangement arrangement;
  return arrangement;
}

}  // namespace

// ---- Control ----

void Control::FromDesktop(const std::function<void()>& work) { Guarded(work); }

const ClassInfo& Control::ClassOf() {
  static const ClassInfo info{"Control",
                              &Object::ClassOf(),
                              {
                                  Prop<&Control::SetName>("Name"),
                                  Prop<&Control::SetIndex>("Index"),
                              }};
  return info;
}

// ---- RectControl ----

const ClassInfo& RectControl::ClassOf() {
  static const ClassInfo info{"RectControl",
                              &Control::ClassOf(),
                              {
                                  Prop<&RectControl::SetLeft>("Left"),
                                  Prop<&RectControl::SetTop>("Top"),
                                  Prop<&RectControl::SetWidth>("Width"),
                                  Prop<&RectControl::SetHeight>("Height"),
                                  // The windows cannot be resized: the locks have nothing to keep.
                                  Ignored("LockLeft", PropertyType::Boolean),
                                  Ignored("LockTop", PropertyType::Boolean),
                                  Ignored("LockRight", PropertyType::Boolean),
                                  Ignored("LockBottom", PropertyType::Boolean),
                                  Prop<&RectControl::SetTabPanelIndex>("TabPanelIndex"),
                                  Prop<&RectControl::SetTabIndex>("TabIndex"),
                                  Prop<&RectControl::SetTabStop>("TabStop"),
                                  Prop<&RectControl::SetEnabled>("Enabled"),
                                  Prop<&RectControl::SetVisible>("Visible"),
                                  Prop<&RectControl::SetHelpTag>("HelpTag"),
                                  // Qt already draws the controls of an inactive window inactive.
                                  Ignored("AutoDeactivate", PropertyType::Boolean),
                                  Prop<&RectControl::SetInitialParent>("InitialParent"),
                                  Prop<&RectControl::SetTextFont>("TextFont"),
                                  Prop<&RectControl::SetBold>("Bold"),
                                  Prop<&RectControl::SetItalic>("Italic"),
                                  Prop<&RectControl::SetUnderline>("Underline"),
                              }};
  return info;
}

struct RectControl::Widgets {
  QPointer<QWidget> widget;
  QPointer<QObject> link;
};

RectControl::RectControl() : widgets_(std::make_unique<Widgets>()) {}

RectControl::~RectControl() {
  // The link goes first: no signal or event reaches this half-destroyed control.
  delete widgets_->link.data();
  delete widgets_->widget.data();
}

void RectControl::Constructor() {
  if (widgets_->widget) {
    return;
  }
  Window* window = TrueWindow();
  if (window == nullptr) {
    throw NilObjectException("A control was constructed without its window");
  }
  window->ArrangeControlsWith(Arrangement());
  auto* link = new ControlLink([this](QObject* watched, QEvent* event) { return FilterEvent(watched, event); });
  widgets_->link = link;
  QWidget* widget = MakeWidget();
  widget->setParent(window->ContentArea());
  link->setParent(widget);
  widget->installEventFilter(link);
  widgets_->widget = widget;
  ApplyFont();
  ApplyFocusPolicy();
  widget->setEnabled(enabled_);
  widget->setToolTip(ToQt(helpTag_));
  // Shows with the window, or at once on a window already on screen.
  widget->setVisible(visible_);
  Place();
}

QObject* RectControl::Link() const { return widgets_->link.data(); }

QWidget* RectControl::Widget() const { return widgets_->widget.data(); }

bool RectControl::FilterEvent(QObject*, QEvent*) { return false; }

void RectControl::SetLeft(int32_t value) {
  left_ = value;
  Place();
}

void RectControl::SetTop(int32_t value) {
  top_ = value;
  Place();
}

void RectControl::SetWidth(int32_t value) {
  width_ = value;
  Place();
}

void RectControl::SetHeight(int32_t value) {
  height_ = value;
  Place();
}

void RectControl::SetEnabled(bool value) {
  if (value == enabled_) {
    return;
  }
  enabled_ = value;
  NoteChange();
  if (widgets_->widget) {
    widgets_->widget->setEnabled(value);
  }
}

void RectControl::SetVisible(bool value) {
  visible_ = value;
  if (widgets_->widget) {
    widgets_->widget->setVisible(value);
  }
}

void RectControl::SetHelpTag(const std::string& value) {
  if (value == helpTag_) {
    return;
  }
  helpTag_ = value;
  NoteChange();
  if (widgets_->widget) {
    widgets_->widget->setToolTip(ToQt(value));
  }
}

void RectControl::SetTabPanelIndex(int32_t value) {
  tabPanelIndex_ = value;
  Place();
}

void RectControl::SetTabStop(bool value) {
  tabStop_ = value;
  ApplyFocusPolicy();
}

void RectControl::ApplyFocusPolicy() {
  if (widgets_->widget) {
    widgets_->widget->setFocusPolicy(tabStop_ ? Qt::StrongFocus : Qt::NoFocus);
  }
}

void RectControl::SetInitialParent(const std::string& name) {
  initialParent_ = name;
  Place();
}

// The constructor has applied the font already, so a part set to what it holds changes nothing.
template <class T>
void RectControl::SetFontPart(T& part, const T& value) {
  if (value == part) {
    return;
  }
  part = value;
  ApplyFont();
}

void RectControl::SetTextFont(const std::string& name) { SetFontPart(fontName_, name); }
void RectControl::SetBold(bool value) { SetFontPart(bold_, value); }
void RectControl::SetItalic(bool value) { SetFontPart(italic_, value); }
void RectControl::SetUnderline(bool value) { SetFontPart(underline_, value); }
void RectControl::SetTextSize(float points) { SetFontPart(textSize_, points); }

void RectControl::ApplyFont() {
  if (!widgets_->widget) {
    return;
  }
  QFont font = QApplication::font();
  // "System" is the desktop's interface font.
  font.setFamily(fontName_.empty() || fontName_ == "System" ? QApplication::font().family() : ToQt(fontName_));
  const int pixels = textSize_ > 0 ? std::max(1, static_cast<int>(std::lround(textSize_))) : kDefaultTextPixels;
  font.setPixelSize(pixels);
  font.setBold(bold_);
  font.setItalic(italic_);
  font.setUnderline(underline_);
  widgets_->widget->setFont(font);
}

void RectControl::Refresh(bool immediately) {
  if (!widgets_->widget) {
    return;
  }
  if (immediately) {
    widgets_->widget->repaint();
  } else {
    widgets_->widget->update();
  }
}

QWidget* RectControl::ChildContainer(int32_t) const { return widgets_->widget.data(); }

QWidget* RectControl::Container() const {
  QWidget* content = TrueWindow()->ContentArea();
  if (initialParent_.empty()) {
    return content;
  }
  auto parent = std::dynamic_pointer_cast<RectControl>(TrueWindow()->ControlByName(initialParent_));
  if (!parent || parent.get() == this) {
    return content;
  }
  QWidget* container = parent->ChildContainer(tabPanelIndex_);
  // A container inside this very control would make a loop of parents.
  if (container == nullptr || container == widgets_->widget || widgets_->widget->isAncestorOf(container) ||
      !content->isAncestorOf(container)) {
    return content;
  }
  return container;
}

void RectControl::Place() {
  // Without its widget the window may be gone too: nothing to place.
  if (!widgets_->widget || TrueWindow() == nullptr) {
    return;
  }
  QWidget* content = TrueWindow()->ContentArea();
  QWidget* container = Container();
  if (widgets_->widget->parentWidget() != container) {
    widgets_->widget->setParent(container);
    // A widget given a new parent is hidden; it shows again as the control says.
    widgets_->widget->setVisible(visible_);
  }
  const QPoint origin = OffsetFrom(container, content);
  widgets_->widget->setGeometry(origin.x() + left_, origin.y() + top_, std::max(width_, 0), std::max(height_, 0));
}

}  // namespace fw
