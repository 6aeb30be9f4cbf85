#include "framework/menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <map>
#include <type_traits>

#include "framework/application.h"
#include "framework/desktop.h"
#include "framework/errors.h"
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

// ---- The standard edit commands, carried out on the focused text field ----

namespace {

struct EditCommand {
  std::string_view itemName;
  bool (*allowed)(const QLineEdit& field);
  void (*run)(QLineEdit& field);
};

// A password field never hands its text out.
bool CanCopy(const QLineEdit& field) { return field.hasSelectedText() && field.echoMode() == QLineEdit::Normal; }

const EditCommand kEditCommands[] = {
    {"EditUndo", [](const QLineEdit& f) { return !f.isReadOnly() && f.isUndoAvailable(); },
     [](QLineEdit& f) { f.undo(); }},
    {"EditRedo", [](const QLineEdit& f) { return !f.isReadOnly() && f.isRedoAvailable(); },
     [](QLineEdit& f) { f.redo(); }},
    {"EditCut", [](const QLineEdit& f) { return !f.isReadOnly() && CanCopy(f); }, [](QLineEdit& f) { f.cut(); }},
    {"EditCopy", [](const QLineEdit& f) { return CanCopy(f); }, [](QLineEdit& f) { f.copy(); }},
    {"EditPaste",
     [](const QLineEdit& f) { return !f.isReadOnly() && !QGuiApplication::clipboard()->text().isEmpty(); },
     [](QLineEdit& f) { f.paste(); }},
    {"EditClear", [](const QLineEdit& f) { return !f.isReadOnly() && f.hasSelectedText(); },
     [](QLineEdit& f) { f.del(); }},
    {"EditSelectAll", [](const QLineEdit& f) { return !f.text().isEmpty(); }, [](QLineEdit& f) { f.selectAll(); }},
};

// The text field the edit commands act on in that window (any window when null): the focused field,
// or, while a person works the menu bar from the keyboard and the bar holds the focus, the field the
// bar took it from.
QLineEdit* EditTarget(const QWidget* windowWidget);

// Carries a standard edit command out on the window's field; false when the item is no such command
// or there is no field.
bool RunEditCommand(std::string_view itemName, const QWidget* windowWidget) {
  QLineEdit* field = EditTarget(windowWidget);
  if (field == nullptr) {
    return false;
  }
  for (const EditCommand& command : kEditCommands) {
    if (command.itemName == itemName) {
      if (command.allowed(*field)) {
        command.run(*field);
      }
      return true;
    }
  }
  return false;
}

std::shared_ptr<MenuItem> Shared(MenuItem& item) {
  return std::static_pointer_cast<MenuItem>(item.weak_from_this().lock());
}

}  // namespace

// ---- Shortcut texts ----

QKeySequence ShortcutKeySequence(std::string_view shortcut) {
  if (shortcut.empty()) {
    return {};
  }
  // The key is the last character, whatever it is ("Cmd++" is Command with "+").
  size_t keyStart = shortcut.size() - 1;
  while (keyStart > 0 && (static_cast<unsigned char>(shortcut[keyStart]) & 0xC0) == 0x80) {
    --keyStart;
  }
  const QList<uint> key = QString::fromUtf8(shortcut.data() + keyStart, qsizetype(shortcut.size() - keyStart)).toUcs4();
  if (key.size() != 1) {
    return {};
  }
  Qt::KeyboardModifiers modifiers;
  std::string_view names = shortcut.substr(0, keyStart);
  if (!names.empty()) {
    if (names.back() != '+') {
      return {};
    }
    names.remove_suffix(1);
    while (true) {
      const size_t plus = names.find('+');
      const std::string_view name = names.substr(0, plus);
      if (name == "Cmd") {
        // Qt's Ctrl is the Command key on macOS.
        modifiers |= Qt::ControlModifier;
      } else if (name == "Shift") {
        modifiers |= Qt::ShiftModifier;
      } else {
        return {};
      }
      if (plus == std::string_view::npos) {
        break;
      }
      names.remove_prefix(plus + 1);
    }
  }
  return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(QChar::toUpper(char32_t(key.front())))));
}

// ---- The Qt views of a bar ----

namespace detail {

// Whether a key press is the shortcut: the key and every modifier alike. A symbol typed with Shift
// ("+" on many keyboards) also matches its shortcut without Shift, as Qt's shortcuts do.
bool IsShortcutPress(const QKeySequence& shortcut, const QKeyEvent& event) {
  if (shortcut.isEmpty()) {
    return false;
  }
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  const auto key = static_cast<Qt::Key>(event.key());
  if (shortcut[0] == QKeyCombination(modifiers, key)) {
    return true;
  }
  const bool isLetter = key >= Qt::Key_A && key <= Qt::Key_Z;
  return !isLetter && (modifiers & Qt::ShiftModifier) && shortcut[0] == QKeyCombination(modifiers & ~Qt::ShiftModifier, key);
}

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

}  // namespace detail

Ref<MenuBar> MenuBar::ShownBy(const Window& window) { return std::dynamic_pointer_cast<MenuBar>(window.Menus()); }

void MenuBar::ShowIn(Window& window) {
  detail::MenuBarView::Install(window, std::static_pointer_cast<MenuBar>(shared_from_this()));
  detail::WatchShortcuts();
}

void MenuBar::HideFrom(Window& window) { detail::MenuBarView::Remove(window); }

namespace {
QLineEdit* EditTarget(const QWidget* windowWidget) {
  QWidget* focus = QApplication::focusWidget();
  if (focus != nullptr && qobject_cast<QMenuBar*>(focus) != nullptr) {
    const detail::MenuBarView* view = detail::MenuBarView::Of(*focus->window());
    focus = view != nullptr ? view->LastFocus() : nullptr;
  }
  auto* field = qobject_cast<QLineEdit*>(focus);
  if (field == nullptr || (windowWidget != nullptr && field->window() != windowWidget)) {
    return nullptr;
  }
  return field;
}
}  // namespace

// ---- Menu items ----

const ClassInfo& MenuItem::ClassOf() {
  static const ClassInfo info{"MenuItem",
                              &Object::ClassOf(),
                              {
                                  Prop<&MenuItem::SetName>("Name"),
                                  Prop<&MenuItem::SetText>("Text"),
                                  Prop<&MenuItem::SetKeyboardShortcut>("KeyboardShortcut"),
                                  Prop<&MenuItem::SetAutoEnable>("AutoEnable"),
                                  Prop<&MenuItem::SetEnabled>("Enabled"),
                                  Prop<&MenuItem::SetVisible>("Visible"),
                              }};
  return info;
}

const ClassInfo& AppleMenuItem::ClassOf() {
  static const ClassInfo info{"AppleMenuItem", &MenuItem::ClassOf(), {}};
  return info;
}

const ClassInfo& PrefsMenuItem::ClassOf() {
  static const ClassInfo info{"PrefsMenuItem", &MenuItem::ClassOf(), {}};
  return info;
}

const ClassInfo& QuitMenuItem::ClassOf() {
  static const ClassInfo info{"QuitMenuItem", &MenuItem::ClassOf(), {}};
  return info;
}

const ClassInfo& MenuBar::ClassOf() {
  static const ClassInfo info{"MenuBar", &MenuItem::ClassOf(), {}};
  return info;
}

MenuItem::~MenuItem() {
  for (const std::shared_ptr<MenuItem>& child : children_) {
    child->parent_ = nullptr;
  }
}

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

void MenuItem::SetText(const std::string& text) {
  const bool wasSeparator = IsSeparator();
  text_ = text;
  if (wasSeparator != IsSeparator()) {
    RebuildBarViews();
    return;
  }
  UpdateViews([&](QAction& view) { view.setText(QString::fromStdString(text_)); });
}

void MenuItem::SetKeyboardShortcut(const std::string& shortcut) {
  shortcut_ = shortcut;
  UpdateViews([&](QAction& view) {
    if (view.menu<QMenu*>() == nullptr && !view.isSeparator()) {
      view.setShortcut(ShortcutKeySequence(shortcut_));
    }
  });
}

void MenuItem::SetEnabled(bool enabled) {
  enabled_ = enabled;
  ShowStateInViews();
}

void MenuItem::SetVisible(bool visible) {
  visible_ = visible;
  ShowStateInViews();
}

MenuBar* MenuItem::Bar() {
  MenuItem* root = this;
  while (root->parent_ != nullptr) {
    root = root->parent_;
  }
  return dynamic_cast<MenuBar*>(root);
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

MenuBar::HeldViews::HeldViews(const std::shared_ptr<MenuBar>& bar) : bar_(bar) {
  if (bar_) {
    ++bar_->held_;
  }
}

MenuBar::HeldViews::~HeldViews() {
  if (bar_ && --bar_->held_ == 0) {
    bar_->ForEachItem([](MenuItem& item) { item.ShowStateInViews(); });
  }
}

Ref<MenuItem> MenuItem::Child(std::string_view name) const {
  for (const std::shared_ptr<MenuItem>& child : children_) {
    if (child->name_ == name) {
      return child;
    }
  }
  return nullptr;
}

void MenuItem::Append(const std::shared_ptr<MenuItem>& item) {
  if (!item) {
    throw NilObjectException("A Nil menu item cannot be appended");
  }
  if (item->parent_ != nullptr) {
    throw RuntimeException("The menu item " + item->name_ + " is already in a menu");
  }
  for (const MenuItem* above = this; above != nullptr; above = above->parent_) {
    if (above == item.get()) {
      throw RuntimeException("The menu item " + item->name_ + " cannot hold itself");
    }
  }
  item->parent_ = this;
  children_.push_back(item);
  // A child added to a bar on screen shows at once.
  RebuildBarViews();
}

Ref<MenuItem> MenuItem::Item(int32_t index) const {
  if (index < 0 || index >= Count()) {
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

Ref<MenuItem> MenuItem::Lookup(std::string_view name) const {
  for (const std::shared_ptr<MenuItem>& child : children_) {
    if (child->name_ == name) {
      return child;
    }
    if (Ref<MenuItem> below = child->Lookup(name)) {
      return below;
    }
  }
  return nullptr;
}

void MenuItem::ForEachBelow(const std::function<void(MenuItem&)>& visit) {
  for (const std::shared_ptr<MenuItem>& child : children_) {
    visit(*child);
    child->ForEachBelow(visit);
  }
}

bool MenuItem::IsAvailable() const {
  for (const MenuItem* item = this; item != nullptr; item = item->parent_) {
    if (!item->enabled_ || !item->visible_) {
      return false;
    }
  }
  return true;
}

namespace {
// The window whose menus the person is using: the active window, when it shows a bar.
Window* ActiveMenuWindow() {
  if (QWidget* active = QApplication::activeWindow()) {
    if (detail::MenuBarView* view = detail::MenuBarView::Of(*active)) {
      return &view->OwnerWindow();
    }
  }
  return nullptr;
}
}  // namespace

void MenuItem::Choose() {
  if (!IsAvailable()) {
    return;
  }
  // The item stays alive while its handler runs, whatever the handler does to the tree.
  const std::shared_ptr<MenuItem> self = Shared(*this);
  Window* window = ActiveMenuWindow();
  if (RunEditCommand(name_, window != nullptr ? window->Widget() : nullptr)) {
    return;
  }
  if (window != nullptr && window->HandleMenuCommand(name_)) {
    return;
  }
  if (auto application = GetAppObject(); application && application->HandleMenuCommand(name_)) {
    return;
  }
  Action();
}

std::shared_ptr<MenuItem> MenuItem::PopUp() {
  if (Window* window = ActiveMenuWindow()) {
    window->UpdateMenus();
  }
  std::shared_ptr<MenuItem> chosen = Desktop::Current().PopUpMenu(Shared(*this));
  if (chosen) {
    chosen->Choose();
  }
  return chosen;
}

void MenuItem::RebuildBarViews() {
  if (MenuBar* bar = Bar()) {
    bar->RebuildWindowViews();
  }
}

void QuitMenuItem::Action() {
  if (auto application = GetAppObject()) {
    application->CloseRequested();
  }
}

void MenuBar::RebuildWindowViews() {
  std::erase_if(windowViews_->views, [](const QPointer<detail::MenuBarView>& view) { return view.isNull(); });
  for (const QPointer<detail::MenuBarView>& view : windowViews_->views) {
    view->Rebuild();
  }
}

// ---- Bringing a window's menus up to date ----

void MenuBar::UpdateFor(Window& window) {
  // Every item's final state is worked out in the tree first; the Qt menus see only that.
  const HeldViews held(std::static_pointer_cast<MenuBar>(shared_from_this()));
  ForEachItem([](MenuItem& item) {
    if (item.AutoEnable()) {
      item.SetEnabled(true);
    }
  });
  // The standard edit commands follow the window's text field.
  QLineEdit* field = window.Widget() != nullptr ? EditTarget(window.Widget()) : nullptr;
  for (const EditCommand& command : kEditCommands) {
    if (Ref<MenuItem> item = Lookup(command.itemName)) {
      item->SetEnabled(field != nullptr && command.allowed(*field));
    }
  }
  window.Event_EnableMenuItems();
  ForEachItem([&window](MenuItem& item) {
    if (window.HasMenuHandler(item.Name())) {
      item.SetEnabled(true);
    }
  });
}

// ---- Views for a pop-up menu ----

std::map<const QAction*, std::weak_ptr<MenuItem>> MenuItem::AddChildViews(QMenu& menu) {
  std::map<const QAction*, std::weak_ptr<MenuItem>> items;
  detail::MenuBarView::AddViews(menu, *this, [&](QAction& action, MenuItem& item) {
    items[&action] = std::static_pointer_cast<MenuItem>(item.shared_from_this());
  });
  return items;
}

}  // namespace fw
