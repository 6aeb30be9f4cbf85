#pragma once

#include <cstdint>
#include <vector>

class QWidget;

namespace fw {

// A control's widget as the keyboard focus order sees it.
struct FocusEntry {
  QWidget* widget = nullptr;
  int32_t tabIndex = 0;
  // The containers of its pages, in order (a tab panel's); their controls follow its own children.
  std::vector<QWidget*> pages;
};

// Orders the keyboard focus: the widgets that lie directly in the content area by tabIndex (their
// order in controls among equals), each followed by the widgets inside it and on its pages.
void OrderFocus(const QWidget* contentArea, const std::vector<FocusEntry>& controls);

}  // namespace fw
