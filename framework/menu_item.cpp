/*
 * Keeps the tree and its Qt views in step. Each setter stores its field, then passes just that
 * change to the views, while a change of shape (a new child, or an item turning into or out of a
 * separator) rebuilds the bar's window views instead. Choose tries each taker of a choice in a
 * fixed order and stops at the first that accepts it. UpdateFor wraps its many SetEnabled calls in
 * a HeldViews, so the Qt actions change only once, when the hold ends.
 */
#include "framework/menu.h"

#include "framework/application.h"
#include "framework/edit_commands.h"
#include "framework/errors.h"
#include "framework/menu_views.h"
#include "framework/runtime.h"
#include "framework/window.h"

// The menu tree: its items and their states, choosing an item, and bringing a window's menus up to
// date. What shows the tree on screen is in menu_views.cpp.

namespace fw {

// ---- Menu items ----

const ClassInfo& MenuItem::ClassOf() {
  // Each property is registered through its setter, so setting it by name reaches the views just
  // as a direct call does.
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

void MenuItem::SetText(const std::string& text) {
  const bool wasSeparator = IsSeparator();
  text_ = text;
  // Turning into or out of a separator changes the kind of entry the views need, so they are
  // rebuilt rather than retitled: "-" to "Open" rebuilds, while "Open" to "Close" only retitles.
  if (wasSeparator != IsSeparator()) {
    RebuildBarViews();
    return;
  }
  ShowTextInViews();
}

void MenuItem::SetKeyboardShortcut(const std::string& shortcut) {
  shortcut_ = shortcut;
  ShowShortcutInViews();
}

void MenuItem::SetEnabled(bool enabled) {
  enabled_ = enabled;
  ShowStateInViews();
}

void MenuItem::SetVisible(bool visible) {
  visible_ = visible;
  ShowStateInViews();
}

// A tree whose root is not a MenuBar, such as one built only for a pop-up, has no bar and gives
// nullptr.
MenuBar* MenuItem::Bar() {
  MenuItem* root = this;
  while (root->parent_ != nullptr) {
    root = root->parent_;
  }
  return dynamic_cast<MenuBar*>(root);
}

MenuBar::HeldViews::HeldViews(const std::shared_ptr<MenuBar>& bar) : bar_(bar) {
  // Holds nest by counting, and a Nil bar is neither counted nor flushed.
  if (bar_) {
    ++bar_->held_;
  }
}

MenuBar::HeldViews::~HeldViews() {
  // Only the outermost hold to end pushes the states. ForEachItem visits the items below the bar,
  // not the bar itself.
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
  // Because item has no parent, it could only be this item or one of its ancestors. Appending a
  // menu under its own child would form a loop, and Lookup and ForEachBelow would then recurse
  // without end.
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

// The search is depth first and the first match wins: an earlier child's whole subtree is searched
// before later siblings, so a deeper duplicate name hides a later direct child.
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
  // The walk includes the bar itself, so a disabled bar blocks every item.
  for (const MenuItem* item = this; item != nullptr; item = item->parent_) {
    if (!item->enabled_ || !item->visible_) {
      return false;
    }
  }
  return true;
}

void MenuItem::Choose() {
  if (!IsAvailable()) {
    return;
  }
  // The item stays alive while its handler runs, whatever the handler does to the tree.
  const std::shared_ptr<MenuItem> self = std::static_pointer_cast<MenuItem>(weak_from_this().lock());
  // Used both by the edit command and by the window's handlers; nullptr skips the window's step.
  Window* window = detail::ActiveMenuWindow();
  if (RunEditCommand(name_, window)) {
    return;
  }
  // The window's handler is tried before the application's, so a window can take a choice for
  // itself.
  if (window != nullptr && window->HandleMenuCommand(name_)) {
    return;
  }
  if (auto application = GetAppObject(); application && application->HandleMenuCommand(name_)) {
    return;
  }
  Action();
}

void QuitMenuItem::Action() {
  // Nothing happens when there is no application object.
  if (auto application = GetAppObject()) {
    application->CloseRequested();
  }
}

// Nil when the window shows no menus, or menus that are not a MenuBar.
Ref<MenuBar> MenuBar::ShownBy(const Window& window) { return std::dynamic_pointer_cast<MenuBar>(window.Menus()); }

// ---- Bringing a window's menus up to date ----

void MenuBar::UpdateFor(Window& window) {
  // Every item's final state is worked out in the tree first; the Qt menus see only that.
  const HeldViews held(std::static_pointer_cast<MenuBar>(shared_from_this()));
  // Auto-enabling comes first so that the later steps can switch items back off.
  ForEachItem([](MenuItem& item) {
    if (item.AutoEnable()) {
      item.SetEnabled(true);
    }
  });
  // The standard edit commands follow the window's text field.
  EnableEditCommands(*this, window);
  window.Event_EnableMenuItems();
  // Runs last, so an item with a window handler ends enabled even if EnableMenuItems disabled it.
  ForEachItem([&window](MenuItem& item) {
    if (window.HasMenuHandler(item.Name())) {
      item.SetEnabled(true);
    }
  });
}

}  // namespace fw
