/*
 * Expands the menu table into one MenuRow initialiser per MENU, ITEM or STEP row, kept in table
 * order in a vector built once.
 */
#include "menus/menu_tree.h"

#include "menus/menu_items.h"

namespace quillora {

namespace {

// Named so that the table's On, Off and Keep columns compile as values of the row fields.
constexpr bool On = true;
constexpr bool Off = false;
// The shortcut is not set at all.
constexpr std::nullopt_t Keep = std::nullopt;

}  // namespace

const std::vector<MenuRow>& MenuTree() {
#define MENU(Name, Text, AutoEnable) \
  {.name = #Name, .kind = MenuKind::MenuItem, .text = Text, .shortcut = "", .autoEnable = AutoEnable},
#define ITEM(Name, Kind, Text, Shortcut, AutoEnable, Menu)                                                 \
  {.name = #Name, .kind = MenuKind::Kind, .text = Text, .shortcut = Shortcut, .autoEnable = AutoEnable, \
   .parent = #Menu},
// String-literal pasting names and labels a step: STEP(ImageView, 10, ...) yields the name
// "ImageView10" and the text "10 %".
#define STEP(Prefix, Percent, Menu, Head)                                                                  \
  {.name = #Prefix #Percent, .kind = MenuKind::MenuItem, .text = #Percent " %", .shortcut = "",           \
   .autoEnable = On, .parent = #Menu, .subParent = #Head},
  static const std::vector<MenuRow> rows = {QUILLORA_MENU_ITEMS(MENU, ITEM, STEP)};
#undef MENU
#undef ITEM
#undef STEP
  return rows;
}

}  // namespace quillora
