/*
 * Builds top-level windows on a QMainWindow whose central widget is the content area holding the
 * controls. Constructor raises Layout and CreateControls, marks the window constructed, and
 * registers it as its class's default instance and in the window list. It then shows the window if
 * Visible was set. Show runs the arrangement and the controls' Open events once, places the window
 * on the main screen the first time, applies a pending size and keeps the window inside its
 * screen. Size setters reapply the content's limits at once and leave the window's own size for
 * the next Show.
 */
#include "framework/window.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <map>

#include "framework/application.h"
#include "framework/desktop.h"
#include "framework/runtime.h"

namespace fw {

namespace {

// Moves a window, frame included, into the available area of its screen: left and up just enough,
// and to the area's top-left corner on an axis where the window is larger than the area.
void KeepInsideAvailableArea(QWidget& widget) {
  const QRect frame = widget.frameGeometry();
  const ScreenArea area = Desktop::Current().AvailableAreaAt(frame.left(), frame.top());
  if (area.width <= 0 || area.height <= 0) {
    return;  // no screen to keep it on
  }
  // Example with area left 0 and width 1920: a 300-wide frame at 1800 gives min(1800, 1620) =
  // 1620. A 2000-wide frame gives min(1800, -80) = -80, raised to 0 by max.
  const int left = std::max(area.left, std::min(frame.left(), area.left + area.width - frame.width()));
  const int top = std::max(area.top, std::min(frame.top(), area.top + area.height - frame.height()));
  if (left != frame.left() || top != frame.top()) {
    widget.move(left, top);
  }
}

// The Qt window: a close request from the desktop is the application's quit action.
class WindowWidget : public QMainWindow {
 public:
  using QMainWindow::QMainWindow;

  // Keeps the window inside its screen's available area now, and again once the window manager
  // has framed it: the frame's size is known only then.
  void ShowInsideAvailableArea() {
    KeepInsideAvailableArea(*this);
    awaitingFrame_ = true;
    show();
  }

 protected:
  bool event(QEvent* event) override {
    // The base class handles the event first, so the geometry read below already reflects the move
    // or resize.
    const bool handled = QMainWindow::event(event);
    if (awaitingFrame_ && isVisible() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::WindowActivate)) {
      KeepInsideAvailableArea(*this);
      // Once framed (or once active, where there is no frame), later moves are the person's own.
      awaitingFrame_ = frameGeometry() == geometry() && event->type() != QEvent::WindowActivate;
    }
    return handled;
  }

  void closeEvent(QCloseEvent* event) override {
    // Ignored so Qt never closes the window itself; the application object decides, and without
    // one the close is refused.
    event->ignore();
    if (auto application = GetAppObject()) {
      Guarded([&] { application->CloseRequested(); });
    }
  }

 private:
  bool awaitingFrame_ = false;
};

struct WindowRegistry {
  // The first window built of each class, keyed by class name; std::less<> lets a string_view look
  // a name up.
  std::map<std::string, std::shared_ptr<Window>, std::less<>> defaults;
  // These shared pointers keep every built window alive until ReleaseWindowList.
  std::vector<std::shared_ptr<Window>> all;
};

WindowRegistry& Registry() {
  static WindowRegistry registry;
  return registry;
}

}  // namespace

const ClassInfo& Window::ClassOf() {
  // The Ignored entries name only a type and no setter of this class.
  static const ClassInfo info{"Window",
                              &Object::ClassOf(),
                              {
                                  Ignored("Placement", PropertyType::Int32),
                                  Prop<&Window::SetWidth>("Width"),
                                  Prop<&Window::SetHeight>("Height"),
                                  Prop<&Window::SetMinWidth>("MinWidth"),
                                  Prop<&Window::SetMinHeight>("MinHeight"),
                                  Prop<&Window::SetMaxWidth>("MaxWidth"),
                                  Prop<&Window::SetMaxHeight>("MaxHeight"),
                                  Ignored("Frame", PropertyType::Int32),
                                  Ignored("Composite", PropertyType::Boolean),
                                  Ignored("HasBackColor", PropertyType::Boolean),
                                  Ignored("BackColor", PropertyType::Color),
                                  Prop<&Window::SetTitle>("Title"),
                                  Prop<&Window::SetVisible>("Visible"),
                                  Ignored("FullScreen", PropertyType::Boolean),
                                  Ignored("MenuBarVisible", PropertyType::Boolean),
                                  Prop<&Window::SetCloseButton>("CloseButton"),
                                  Prop<&Window::SetResizeable>("Resizeable"),
                                  Ignored("LiveResize", PropertyType::Boolean),
                                  Prop<&Window::SetMaximizeButton>("MaximizeButton"),
                                  Prop<&Window::SetMinimizeButton>("MinimizeButton"),
                                  Ignored("MacProcId", PropertyType::Int32),
                              }};
  return info;
}

void Window::SetMinWidth(int32_t value) {
  minWidth_ = value;
  ApplySize();
}

void Window::SetMinHeight(int32_t value) {
  minHeight_ = value;
  ApplySize();
}

void Window::SetMaxWidth(int32_t value) {
  maxWidth_ = value;
  ApplySize();
}

void Window::SetMaxHeight(int32_t value) {
  maxHeight_ = value;
  ApplySize();
}

void Window::SetCloseButton(bool value) {
  closeButton_ = value;
  ApplyFlags();
}

void Window::SetResizeable(bool value) {
  resizeable_ = value;
  // Both are reapplied: resizing changes the content's size limits and also whether the maximize
  // button is offered.
  ApplySize();
  ApplyFlags();
}

void Window::SetMaximizeButton(bool value) {
  maximizeButton_ = value;
  ApplyFlags();
}

void Window::SetMinimizeButton(bool value) {
  minimizeButton_ = value;
  ApplyFlags();
}

struct Window::Widgets {
  QPointer<QMainWindow> window;
  QWidget* content = nullptr;
};

Window::Window() : widgets_(std::make_unique<Widgets>()) {
  // The Qt window has no parent; the QPointer turns null if it is deleted elsewhere, which every
  // setter checks. The content area is its child and goes with it.
  widgets_->window = new WindowWidget;
  widgets_->content = new QWidget(widgets_->window);
  widgets_->window->setCentralWidget(widgets_->content);
  // Applied at once so the default buttons hold before any design value is set.
  ApplyFlags();
}

Window::~Window() {
  // The controls let go of their widgets before the Qt window deletes what is left.
  positionsByName_.clear();
  controls_.clear();
  menus_.reset();
  // data() is null when the Qt window is already gone, and deleting null does nothing.
  delete widgets_->window.data();
}

void Window::Constructor() {
  Layout();
  CreateControls();
  // Set only after CreateControls, so a SetVisible(true) made during building only records
  // Visible; the window is shown below.
  constructed_ = true;
  // Requires the window to be owned by a shared pointer already, as DefaultInstance arranges.
  auto self = std::static_pointer_cast<Window>(shared_from_this());
  WindowRegistry& registry = Registry();
  // emplace leaves an existing entry alone, so a later window of the same class joins the list but
  // never becomes the default.
  registry.defaults.emplace(std::string(Class().name), self);
  registry.all.push_back(self);
  if (visible_) {
    Show();
  }
}

void Window::Show() {
  visible_ = true;
  // Visible is recorded first, so a window of width 0 still reads as Visible although nothing is
  // shown.
  if (QuitRequested() || width_ <= 0 || height_ <= 0 || !widgets_->window) {
    return;
  }
  if (!opened_) {
    // Set before the Open events, so a handler that calls Show again does not run them a second
    // time.
    opened_ = true;
    if (arrangement_ != nullptr) {
      arrangement_->Arrange(*this);
    }
    // The controls' Open events run once, just before the window first appears.
    for (const Registered& control : controls_) {
      control.object->RaiseOpen();
      // A quit requested by one Open handler skips the remaining Open events, and the window never
      // appears.
      if (QuitRequested()) {
        return;
      }
    }
  }
  // Skipped when SetLeft or SetTop has already placed the window.
  if (!positioned_) {
    const ScreenArea area = Desktop::Current().MainScreenAvailableArea();
    widgets_->window->move(area.left, area.top);
    positioned_ = true;
  }
  UpdateMenus();
  if (sizePending_) {
    sizePending_ = false;
    if (resizeable_) {
      // A content area without a layout has no size hint: the window is sized to hold it.
      const QWidget* bar = widgets_->window->menuWidget();
      // The window grows by the menu bar's height: a 400x300 content with a 24 px bar gives a
      // 400x324 window.
      widgets_->window->resize(std::max(width_, 0), std::max(height_, 0) + (bar != nullptr ? bar->sizeHint().height() : 0));
    } else {
      // A fixed window takes its size from the layout, which ApplySize set to the content's fixed
      // size.
      widgets_->window->adjustSize();
    }
  }
  // The cast holds because the constructor made the window as a WindowWidget.
  static_cast<WindowWidget*>(widgets_->window.data())->ShowInsideAvailableArea();
  widgets_->window->raise();
  widgets_->window->activateWindow();
}

int32_t Window::Left() const {
  if (!positioned_) {
    // Until the window is placed, it reports where Show will put it.
    return Desktop::Current().MainScreenAvailableArea().left;
  }
  return widgets_->window ? widgets_->window->x() : 0;
}

void Window::SetLeft(int32_t left) {
  // Read before positioned_ is set, so SetLeft(100) on an unplaced window moves it to 100 and the
  // main screen's available top.
  const int32_t top = Top();
  positioned_ = true;
  if (widgets_->window) {
    widgets_->window->move(left, top);
  }
}

int32_t Window::Top() const {
  if (!positioned_) {
    return Desktop::Current().MainScreenAvailableArea().top;
  }
  return widgets_->window ? widgets_->window->y() : 0;
}

void Window::SetTop(int32_t top) {
  const int32_t left = Left();
  positioned_ = true;
  if (widgets_->window) {
    widgets_->window->move(left, top);
  }
}

void Window::SetWidth(int32_t width) {
  width_ = width;
  ApplySize();
}

void Window::SetHeight(int32_t height) {
  height_ = height;
  ApplySize();
}

void Window::SetTitle(const std::string& title) {
  title_ = title;
  if (widgets_->window) {
    widgets_->window->setWindowTitle(QString::fromStdString(title));
  }
}

void Window::SetVisible(bool visible) {
  // Before construction only the flag is stored; Constructor shows the window later.
  if (visible && constructed_) {
    Show();
    return;
  }
  visible_ = visible;
  if (!visible && widgets_->window) {
    widgets_->window->hide();
  }
}

void Window::ApplyFlags() {
  if (!widgets_->window) {
    return;
  }
  // CustomizeWindowHint drops the platform's default title-bar buttons, so only the hints added
  // below appear.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (closeButton_) flags |= Qt::WindowCloseButtonHint;
  if (minimizeButton_) flags |= Qt::WindowMinimizeButtonHint;
  if (maximizeButton_ && resizeable_) flags |= Qt::WindowMaximizeButtonHint;
  widgets_->window->setWindowFlags(flags);
}

void Window::ApplySize() {
  if (!widgets_->window) {
    return;
  }
  // Negative design sizes count as 0.
  const int w = std::max(width_, 0);
  const int h = std::max(height_, 0);
  if (resizeable_) {
    // The person may resize the content area between its smallest and largest size.
    widgets_->content->setMinimumSize(std::max(minWidth_, 0), std::max(minHeight_, 0));
    widgets_->content->setMaximumSize(std::max(maxWidth_, 0), std::max(maxHeight_, 0));
    widgets_->content->resize(w, h);
    // Lets the person resize the window within the content's limits.
    widgets_->window->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
  } else {
    widgets_->content->setFixedSize(w, h);
    // Keeps the window at its layout's size hint, so the person cannot resize it.
    widgets_->window->layout()->setSizeConstraint(QLayout::SetFixedSize);
  }
  // The window takes its size from the content when it is shown: working out the menu bar's size
  // for every design value would cost more than building the whole window.
  sizePending_ = true;
}

void Window::SetMenuBar(std::shared_ptr<WindowMenus> bar) {
  if (menus_) {
    // The old bar leaves the window before the new one is shown; with no new bar the Qt menu bar
    // is removed.
    menus_->HideFrom(*this);
  }
  menus_ = std::move(bar);
  if (menus_) {
    menus_->ShowIn(*this);
  } else if (widgets_->window) {
    widgets_->window->setMenuWidget(nullptr);
  }
}

void Window::UpdateMenus() {
  // Kept while it works: a handler may give the window another bar.
  if (const std::shared_ptr<WindowMenus> menus = menus_) {
    menus->UpdateFor(*this);
  }
}

void Window::AddControl(const std::string& name, std::shared_ptr<Object> control, int32_t index) {
  // The position is taken before the push, so it is the index the new entry receives. Repeated
  // names collect all their positions.
  positionsByName_[name].push_back(controls_.size());
  controls_.push_back(Registered{name, index, std::move(control)});
}

std::shared_ptr<Object> Window::ControlByName(std::string_view name) const {
  const auto found = positionsByName_.find(name);
  // front() is the first control registered under that name; each list has at least one entry,
  // since it is created together with its first position.
  return found == positionsByName_.end() ? nullptr : controls_[found->second.front()].object;
}

std::shared_ptr<Object> Window::ControlByNameIndex(std::string_view name, int32_t index) const {
  const auto found = positionsByName_.find(name);
  if (found != positionsByName_.end()) {
    // Searched in creation order; the first control with the asked index wins, and kNoArrayIndex
    // finds one that is not in an array.
    for (const size_t position : found->second) {
      if (controls_[position].index == index) {
        return controls_[position].object;
      }
    }
  }
  return nullptr;
}

QMainWindow* Window::Widget() const { return widgets_->window.data(); }

QWidget* Window::ContentArea() const { return widgets_->content; }

std::shared_ptr<Window> GetImplicitWindow(std::string_view className) {
  WindowRegistry& registry = Registry();
  auto found = registry.defaults.find(className);
  return found == registry.defaults.end() ? nullptr : found->second;
}

const std::vector<std::shared_ptr<Window>>& WindowList() { return Registry().all; }

void ReleaseWindowList() {
  WindowRegistry& registry = Registry();
  registry.defaults.clear();
  // The registry is left empty before the windows are released, so a window's destructor that
  // reads WindowList finds none. The clear makes the moved-from vector certainly empty.
  auto windows = std::move(registry.all);
  registry.all.clear();
  windows.clear();
}

}  // namespace fw
