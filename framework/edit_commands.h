#pragma once

#include <string_view>

namespace fw {

class MenuItem;
class Window;

// The standard edit items, named "EditUndo", "EditRedo", "EditCut", "EditCopy", "EditPaste",
// "EditClear" and "EditSelectAll", act on a window's text field: the focused one, or, while a person
// works the menu bar from the keyboard and the bar holds the focus, the field the bar took it from.

// Carries the edit command of that item name out on the window's field (any window's when null);
// false when the name is no such command or there is no field.
bool RunEditCommand(std::string_view itemName, const Window* window);

// Enables each edit item below root that the window's field allows, and disables the others.
void EnableEditCommands(const MenuItem& root, const Window& window);

}  // namespace fw
