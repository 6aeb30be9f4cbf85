#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/menu_shortcuts.h"
#include "framework/object.h"
#include "framework/ref.h"
#include "framework/window.h"

class QAction;
class QMenu;

namespace fw {

class MenuBar;

namespace detail {
class MenuBarView;
}

// One item of a menu tree: a menu (an item with children), a command or a separator.
// The tree is the model; every window that shows a bar holds Qt menus that mirror it (its views),
// so a change of an item shows at once in every window.
//
// Choosing an item (from a window's bar, by its shortcut or from a pop-up) does nothing while the
// item or one of its menus is disabled or hidden. Otherwise, in this order:
//  - the standard edit items, named "EditUndo", "EditRedo", "EditCut", "EditCopy", "EditPaste",
//    "EditClear" and "EditSelectAll", act on the text field that has the focus, if there is one (while
//    a person works the bar from the keyboard, the field the bar took the focus from, its selection
//    kept);
//  - the application's menu handler for the item's name runs (Application::AddMenuHandler);
//  - when there is none, or it returned false, the item's own Action runs.
class MenuItem : public Object {
 public:
  MenuItem();
  ~MenuItem() override;

  static const ClassInfo& ClassOf();
  const ClassInfo& Class() const override { return ClassOf(); }

  // The parameterless constructor, run once after the item is created.
  virtual void Constructor() {}

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  // The text shown; "-" makes the item a separator. An ampersand marks the mnemonic.
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  bool IsSeparator() const { return text_ == "-"; }
  // Modifier names, each followed by "+", then the key, which is always the last character:
  // "Cmd+N", "Cmd+Shift+S", "Cmd++". The empty text means no shortcut (ShortcutKeySequence).
  const std::string& KeyboardShortcut() const { return shortcut_; }
  void SetKeyboardShortcut(const std::string& shortcut);
  // Whether bringing the menus up to date enables the item by itself (Window::UpdateMenus).
  bool AutoEnable() const { return autoEnable_; }
  void SetAutoEnable(bool autoEnable) { autoEnable_ = autoEnable; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  // The direct child of that name, or Nil.
  Ref<MenuItem> Child(std::string_view name) const;
  // Appends a child at the end. Nil raises NilObjectException; an item that already has a
  // parent, or that would contain itself, raises RuntimeException.
  void Append(const std::shared_ptr<MenuItem>& item);
  int32_t Count() const { return static_cast<int32_t>(children_.size()); }
  // The child at that index, from 0; Nil outside the children.
  Ref<MenuItem> Item(int32_t index) const;
  // The item of that name anywhere below this one, or Nil.
  Ref<MenuItem> Lookup(std::string_view name) const;
  // The menu that holds this item, or nullptr.
  MenuItem* Parent() const { return parent_; }

  // Shows the children as a contextual menu at the mouse (through the desktop), after bringing
  // the menus of the active window up to date; the item chosen is then carried out as if chosen
  // from the bar. Returns the item chosen, or Nil.
  std::shared_ptr<MenuItem> PopUp();

  // Adds to a Qt menu a view of each child (a menu for each child with children) and gives each
  // action's item: what the desktop shows as a contextual menu.
  std::map<const QAction*, std::weak_ptr<MenuItem>> AddChildViews(QMenu& menu);
  // Carries the item out as if a person had chosen it (see above).
  void Choose();
  // The item and every menu above it are enabled and visible.
  bool IsAvailable() const;

 protected:
  // The item's own Action, when no handler took the choice.
  virtual void Action() {}
  // Every item below this one, depth first, in the order shown.
  void ForEachBelow(const std::function<void(MenuItem&)>& visit);

 private:
  friend class MenuBar;
  friend class detail::MenuBarView;

  // The Qt actions that show this item, in every window and pop-up.
  void AddView(QAction* view);
  template <class Apply>
  void UpdateViews(const Apply& apply);
  // The windows' views of the bar above this item are built anew.
  void RebuildBarViews();
  // The bar above this item, or nullptr.
  MenuBar* Bar();
  // The Qt actions take the item's enabled and visible states, each only when it differs.
  void ShowStateInViews();
  // The Qt actions take the item's text, and its shortcut.
  void ShowTextInViews();
  void ShowShortcutInViews();

  std::string name_;
  std::string text_;
  std::string shortcut_;
  bool autoEnable_ = true;
  bool enabled_ = true;
  bool visible_ = true;
  MenuItem* parent_ = nullptr;
  std::vector<std::shared_ptr<MenuItem>> children_;
  // The Qt actions, kept out of this header.
  struct Views;
  std::unique_ptr<Views> views_;
};

// An item the desktop may show in its application menu; it adds nothing of its own.
class AppleMenuItem : public MenuItem {
 public:
  static const ClassInfo& ClassOf();
  const ClassInfo& Class() const override { return ClassOf(); }
};

// The preferences item: its Action is the framework's preferences action (there is none yet).
class PrefsMenuItem : public MenuItem {
 public:
  static const ClassInfo& ClassOf();
  const ClassInfo& Class() const override { return ClassOf(); }
};

// The quit item: its Action hands the choice to the application's quit action.
class QuitMenuItem : public MenuItem {
 public:
  static const ClassInfo& ClassOf();
  const ClassInfo& Class() const override { return ClassOf(); }

 protected:
  void Action() override;
};

// A window's menu bar: its children are the top-level menus. One bar may be shown by many windows.
class MenuBar : public MenuItem, public WindowMenus {
 public:
  MenuBar();
  ~MenuBar() override;

  static const ClassInfo& ClassOf();
  const ClassInfo& Class() const override { return ClassOf(); }

  // The bar the window shows, or Nil.
  static Ref<MenuBar> ShownBy(const Window& window);
  void ShowIn(Window& window) override;
  void HideFrom(Window& window) override;
  // Every item with AutoEnable on is enabled, then the standard edit items follow the window's text
  // field (the focused one, or the one the bar took the focus from), then the window's
  // EnableMenuItems runs, then the items with a handler of the window are enabled. The Qt menus see
  // only the final states.
  void UpdateFor(Window& window) override;

  // Every item of the tree, depth first, in the order shown.
  void ForEachItem(const std::function<void(MenuItem&)>& visit) { ForEachBelow(visit); }

  // While one lives, changes of the items' enabled and visible states stay in the tree; when the last
  // one ends, every Qt action takes its item's final state at once. A menu title that is switched off
  // and on again while the bar is in use makes Qt's bar lose track of its open menu.
  class HeldViews {
   public:
    explicit HeldViews(const std::shared_ptr<MenuBar>& bar);
    ~HeldViews();
    HeldViews(const HeldViews&) = delete;
    HeldViews& operator=(const HeldViews&) = delete;

   private:
    std::shared_ptr<MenuBar> bar_;
  };

 private:
  friend class MenuItem;
  friend class detail::MenuBarView;

  int held_ = 0;

  // The windows' Qt menu bars that show this bar; built anew when the tree changes shape.
  void RebuildWindowViews();
  struct WindowViews;
  std::unique_ptr<WindowViews> windowViews_;
};

}  // namespace fw
