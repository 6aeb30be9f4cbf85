#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillora {

// The framework kind an item is made as, named as its class.
enum class MenuKind { MenuItem, AppleMenuItem, PrefsMenuItem, QuitMenuItem };

// One item of the product's menu bar, in the order the items are made.
struct MenuRow {
  std::string name{};
  MenuKind kind = MenuKind::MenuItem;
  std::string text{};
  // Empty: no shortcut. Nothing at all: the item keeps the default of a new item.
  std::optional<std::string> shortcut{};
  bool autoEnable = true;
  // The top-level menu that holds the item; empty for a top-level menu.
  std::string parent{};
  // The sub-menu of `parent` that holds the item; empty for an item of the menu itself.
  std::string subParent{};
};

// The whole bar, one row per item of the bar's table (menu_items.h) in its order: each top-level
// menu followed by its items from top to bottom, a sub-menu head followed by its steps.
const std::vector<MenuRow>& MenuTree();

}  // namespace quillora
