/*
 * Builds the shared menu bar from MenuRow rows. Constructor calls one builder per top-level menu,
 * in the order of the bar. Each builder passes its menu's name to BuildMenu, which makes every
 * item of that menu and appends it to its parent, found by name. InstanceFrom keeps the first
 * completely built bar in a static pointer until ReleaseInstance drops it.
 */
#include "menus/menubar1.h"

namespace {

// Kinds without a case of their own fall through to a plain MenuItem.
std::shared_ptr<fw::MenuItem> NewItem(quillora::MenuKind kind) {
  switch (kind) {
    case quillora::MenuKind::AppleMenuItem:
      return std::make_shared<fw::AppleMenuItem>();
    case quillora::MenuKind::PrefsMenuItem:
      return std::make_shared<fw::PrefsMenuItem>();
    case quillora::MenuKind::QuitMenuItem:
      return std::make_shared<fw::QuitMenuItem>();
    case quillora::MenuKind::MenuItem:
      break;
  }
  return std::make_shared<fw::MenuItem>();
}

}  // namespace

const fw::ClassInfo& MenuBar1::ClassOf() {
  static const fw::ClassInfo info{"MenuBar1.MenuBar1", &fw::MenuBar::ClassOf(), {}};
  return info;
}

fw::Ref<MenuBar1> MenuBar1::Instance() { return InstanceFrom(quillora::MenuTree()); }

fw::Ref<MenuBar1> MenuBar1::InstanceFrom(std::span<const quillora::MenuRow> rows) {
  // While a bar exists, the given rows are ignored and that bar is returned.
  if (!implicitInstance) {
    auto bar = std::make_shared<MenuBar1>(rows);
    bar->Constructor();
    // Only a bar that was built completely becomes the shared one.
    implicitInstance = bar;
  }
  return implicitInstance;
}

void MenuBar1::ReleaseInstance() { implicitInstance.reset(); }

void MenuBar1::Constructor() {
  Untitled1();
  Untitled2();
  Untitled3();
  Untitled4();
  Untitled5();
  Untitled7();
  Untitled8();
  Untitled9();
  Untitled10();
  Untitled11();
  Untitled12();
}

void MenuBar1::Untitled1() { BuildMenu("FileMenu"); }
void MenuBar1::Untitled2() { BuildMenu("EditMenu"); }
void MenuBar1::Untitled3() { BuildMenu("ImageMenu"); }
void MenuBar1::Untitled4() { BuildMenu("TextMenu"); }
void MenuBar1::Untitled5() { BuildMenu("BackupMenu"); }
void MenuBar1::Untitled7() { BuildMenu("WindowMenu"); }
void MenuBar1::Untitled8() { BuildMenu("HelpMenu"); }
void MenuBar1::Untitled9() { BuildMenu("ViewMenu"); }
void MenuBar1::Untitled10() { BuildMenu("ReorderMenu"); }
void MenuBar1::Untitled11() { BuildMenu("AllMenu"); }
void MenuBar1::Untitled12() { BuildMenu("DeveloperMenu"); }

void MenuBar1::BuildMenu(std::string_view menuName) {
  // The menu's rows: its own row and every row after it up to the next top-level menu.
  auto row = rows_.begin();
  // Finds the menu's own row, which is a row with an empty parent and this name; an unknown name
  // leaves the iterator at end, so nothing is built.
  while (row != rows_.end() && !(row->parent.empty() && row->name == menuName)) {
    ++row;
  }
  // The first pass takes the menu row despite its empty parent. The loop then stops at the next
  // top-level row, so "EditMenu" yields its own row and its eight items.
  for (bool first = true; row != rows_.end() && (first || !row->parent.empty()); ++row, first = false) {
    const std::shared_ptr<fw::MenuItem> item = NewItem(row->kind);
    item->Constructor();
    item->SetName(row->name);
    item->SetAutoEnable(row->autoEnable);
    item->SetText(row->text);
    if (row->shortcut) {
      item->SetKeyboardShortcut(*row->shortcut);
    }
    if (row->parent.empty()) {
      Append(item);
    } else if (row->subParent.empty()) {
      Child(row->parent)->Append(item);
    } else {
      // A step's head comes earlier in the rows, so it has already been appended to the parent.
      Child(row->parent)->Child(row->subParent)->Append(item);
    }
  }
}
