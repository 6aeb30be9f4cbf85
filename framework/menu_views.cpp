#include "framework/menu_views.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <map>
#include <type_traits>

#include "framework/desktop.h"
#include "framework/menu.h"
#include "framework/menu_shortcuts.h"
#include "framework/runtime.h"
#include "framework/window.h"

namespace fw {

struct MenuItem::Views {
  std::vector<QPointer<QAction>> actions;
};

struct MenuBar::WindowViews {
  std::vector<QPointer<detail::MenuBarView>> views;
};

MenuItem::MenuItem() : views_(std::make_unique<Views>()) {}

MenuBar::MenuBar() : windowViews_(std::make_unique<WindowViews>()) {}

MenuBar::~MenuBar() = default;

MenuItem::~MenuItem() {
  for (const std::shared_ptr<MenuItem>& child : children_) {
    child->parent_ = nullptr;
  }
}

namespace detail {

// A window's Qt menu bar showing one model bar. Lives as a child of the window's Qt window.
class MenuBarView : public QObject {
 public:
  MenuBarView(Window& window, const std::shared_ptr<MenuBar>& bar)
      : QObject(window.Widget()), window_(window), bar_(bar) {}

  // The view shown by that Qt window, or nullptr.
  static MenuBarView* Of(const QWidget& windowWidget) {
    for (QObject* child : windowWidget.children()) {
      if (auto* view = dynamic_cast<MenuBarView*>(child)) {
        return view;
      }
    }
    return nullptr;
  }

  // Takes the view out of the window.
  static void Remove(Window& window) {
    if (QMainWindow* widget = window.Widget()) {
      if (MenuBarView* old = Of(*widget)) {
        old->Clear();
        delete old;
      }
    }
  }

  // Makes the window show that bar, in place of what it showed.
  static void Install(Window& window, const std::shared_ptr<MenuBar>& bar) {
    QMainWindow* widget = window.Widget();
    if (widget == nullptr) {
      return;
    }
    Remove(window);
    auto* view = new MenuBarView(window, bar);
    widget->installEventFilter(view);
    bar->windowViews_->views.emplace_back(view);
    view->Rebuild();
  }

  // Adds to a Qt menu (or menu bar) a view of each child of the item; `made` sees every action.
  // The children of a bar, and items with children, become menus.
  template <class QtMenu>
  static void AddViews(QtMenu& menu, MenuItem& item, const std::function<void(QAction&, MenuItem&)>& made) {
    constexpr bool topLevel = std::is_same_v<QtMenu, QMenuBar>;
    for (const std::shared_ptr<MenuItem>& child : item.children_) {
      QAction* action = nullptr;
      const QString text = QString::fromStdString(child->Text());
      if (child->IsSeparator()) {
        action = menu.addSeparator();
      } else if (topLevel || !child->children_.empty()) {
        QMenu* sub = menu.addMenu(text);
        AddViews(*sub, *child, made);
        action = sub->menuAction();
      } else {
        action = menu.addAction(text);
        action->setShortcut(ShortcutKeySequence(child->KeyboardShortcut()));
      }
      action->setEnabled(child->Enabled());
      action->setVisible(child->Visible());
      child->AddView(action);
      made(*action, *child);
    }
  }

  void Rebuild() {
    Clear();
    std::shared_ptr<MenuBar> bar = bar_.lock();
    if (!bar) {
      return;
    }
    qtBar_ = window_.Widget()->menuBar();
    AddViews(*qtBar_, *bar, [this](QAction& action, MenuItem& item) {
      if (auto* menu = action.menu<QMenu*>()) {
        if (menu->parent() == qtBar_) {
          menus_.emplace_back(menu);
        }
        // A menu about to open shows the window's current state.
        connect(menu, &QMenu::aboutToShow, this, [this] { Guarded([this] { window_.UpdateMenus(); }); });
      } else if (!item.IsSeparator()) {
        std::weak_ptr<Object> weak = item.weak_from_this();
        connect(&action, &QAction::triggered, this, [weak] {
          if (auto chosen = std::static_pointer_cast<MenuItem>(weak.lock())) {
            Guarded([&] { chosen->Choose(); });
          }
        });
      }
    });
  }

  void Clear() {
    for (const QPointer<QMenu>& menu : menus_) {
      delete menu.data();
    }
    menus_.clear();
    if (qtBar_) {
      qtBar_->clear();
    }
  }

  Window& OwnerWindow() const { return window_; }

  // Brings the menus up to date before a key press that is one of the bar's shortcuts; any other key,
  // such as a letter typed into a field, leaves the menus alone.
  void BeforeShortcut(const QKeyEvent& event) {
    std::shared_ptr<MenuBar> bar = bar_.lock();
    if (!bar) {
      return;
    }
    bool isShortcut = false;
    bar->ForEachItem([&](MenuItem& item) {
      isShortcut = isShortcut || IsShortcutPress(ShortcutKeySequence(item.KeyboardShortcut()), event);
    });
    if (isShortcut) {
      Guarded([this] { window_.UpdateMenus(); });
    }
  }

  // The widget that last had the focus in this window, other than the menu bar.
  QWidget* LastFocus() const { return lastFocus_; }
  void SetLastFocus(QWidget* widget) { lastFocus_ = widget; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::WindowActivate) {
      Guarded([this] { window_.UpdateMenus(); });
    }
    return false;
  }

 private:
  Window& window_;
  std::weak_ptr<MenuBar> bar_;
  QPointer<QMenuBar> qtBar_;
  std::vector<QPointer<QMenu>> menus_;
  QPointer<QWidget> lastFocus_;
};

namespace {

// Sees every key press that may become a shortcut, in any window that shows a bar; and follows the
// focus, which the bar takes while a person works it from the keyboard and hands back after.
class ShortcutWatcher : public QObject {
 public:
  using QObject::QObject;

  void FocusChanged(QWidget* old, QWidget* now) {
    if (now == nullptr) {
      return;
    }
    if (qobject_cast<QMenuBar*>(now) == nullptr) {
      if (MenuBarView* view = MenuBarView::Of(*now->window())) {
        view->SetLastFocus(now);
      }
      return;
    }
    // A field deselects its text when the bar takes the focus; the edit commands chosen from the
    // bar need the selection, as they have it when the menu is opened with the mouse.
    if (kept_.field && kept_.field == old) {
      if (kept_.cursorAtStart) {
        kept_.field->setSelection(kept_.start + kept_.length, -kept_.length);
      } else {
        kept_.field->setSelection(kept_.start, kept_.length);
      }
    }
    kept_ = {};
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) {
      KeepSelection(watched, static_cast<const QFocusEvent&>(*event));
      return false;
    }
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()) {
      return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* top = widget->window();
    // The event travels up from the focus widget; act on its first stop only.
    QWidget* first = top->focusWidget() != nullptr ? top->focusWidget() : top;
    if (widget != first) {
      return false;
    }
    if (MenuBarView* view = MenuBarView::Of(*top)) {
      view->BeforeShortcut(static_cast<const QKeyEvent&>(*event));
    }
    return false;
  }

 private:
  void KeepSelection(QObject* watched, const QFocusEvent& event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field == nullptr || event.reason() != Qt::MenuBarFocusReason || !field->hasSelectedText()) {
      return;
    }
    kept_.field = field;
    kept_.start = field->selectionStart();
    kept_.length = static_cast<int>(field->selectedText().size());
    kept_.cursorAtStart = field->cursorPosition() == kept_.start;
  }

  struct KeptSelection {
    QPointer<QLineEdit> field;
    int start = 0;
    int length = 0;
    bool cursorAtStart = false;
  };
  KeptSelection kept_;
};

void WatchShortcuts() {
  static QPointer<ShortcutWatcher> watcher;
  if (!watcher && qApp != nullptr) {
    watcher = new ShortcutWatcher(qApp);
    qApp->installEventFilter(watcher);
    QObject::connect(qApp, &QApplication::focusChanged, watcher, &ShortcutWatcher::FocusChanged);
  }
}

}  // namespace

Window* ActiveMenuWindow() {
  if (QWidget* active = QApplication::activeWindow()) {
    if (MenuBarView* view = MenuBarView::Of(*active)) {
      return &view->OwnerWindow();
    }
  }
  return nullptr;
}

QWidget* LastFocusIn(const QWidget& windowWidget) {
  const MenuBarView* view = MenuBarView::Of(windowWidget);
  return view != nullptr ? view->LastFocus() : nullptr;
}

}  // namespace detail

void MenuBar::ShowIn(Window& window) {
  detail::MenuBarView::Install(window, std::static_pointer_cast<MenuBar>(shared_from_this()));
  detail::WatchShortcuts();
}

void MenuBar::HideFrom(Window& window) { detail::MenuBarView::Remove(window); }

template <class Apply>
void MenuItem::UpdateViews(const Apply& apply) {
  for (const QPointer<QAction>& view : views_->actions) {
    if (view) {
      apply(*view);
    }
  }
}

void MenuItem::AddView(QAction* view) {
  std::erase_if(views_->actions, [](const QPointer<QAction>& old) { return old.isNull(); });
  views_->actions.emplace_back(view);
}

void MenuItem::ShowTextInViews() {
  UpdateViews([&](QAction& view) { view.setText(QString::fromStdString(text_)); });
}

void MenuItem::ShowShortcutInViews() {
  UpdateViews([&](QAction& view) {
    if (view.menu<QMenu*>() == nullptr && !view.isSeparator()) {
      view.setShortcut(ShortcutKeySequence(shortcut_));
    }
  });
}

void MenuItem::ShowStateInViews() {
  if (const MenuBar* bar = Bar(); bar != nullptr && bar->held_ > 0) {
    return;
  }
  UpdateViews([&](QAction& view) {
    if (view.isEnabled() != enabled_) {
      view.setEnabled(enabled_);
    }
    if (view.isVisible() != visible_) {
      view.setVisible(visible_);
    }
  });
}

void MenuItem::RebuildBarViews() {
  if (MenuBar* bar = Bar()) {
    bar->RebuildWindowViews();
  }
}

void MenuBar::RebuildWindowViews() {
  std::erase_if(windowViews_->views, [](const QPointer<detail::MenuBarView>& view) { return view.isNull(); });
  for (const QPointer<detail::MenuBarView>& view : windowViews_->views) {
    view->Rebuild();
  }
}

// ---- Pop-up menus ----

std::map<const QAction*, std::weak_ptr<MenuItem>> MenuItem::AddChildViews(QMenu& menu) {
  std::map<const QAction*, std::weak_ptr<MenuItem>> items;
  detail::MenuBarView::AddViews(menu, *this, [&](QAction& action, MenuItem& item) {
    items[&action] = std::static_pointer_cast<MenuItem>(item.shared_from_this());
  });
  return items;
}


std::shared_ptr<MenuItem> MenuItem::PopUp() {
  if (Window* window = detail::ActiveMenuWindow()) {
    window->UpdateMenus();
  }
  QMenu popUp(QString::fromStdString(text_));
  const std::map<const QAction*, std::weak_ptr<MenuItem>> items = AddChildViews(popUp);
  const auto found = items.find(Desktop::Current().PopUpMenu(popUp));
  std::shared_ptr<MenuItem> chosen = found != items.end() ? found->second.lock() : nullptr;
  if (chosen) {
    chosen->Choose();
  }
  return chosen;
}

}  // namespace fw
