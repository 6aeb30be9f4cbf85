#include "framework/focus_order.h"

#include <QWidget>

#include <algorithm>
#include <unordered_map>

namespace fw {

namespace {

// The controls by the widget that contains theirs, each list in the given order.
using ControlsByContainer = std::unordered_map<const QWidget*, std::vector<const FocusEntry*>>;

// The controls whose widgets lie directly in container, by tabIndex (the given order among
// equals), each followed by the controls inside it.
void AppendFocusOrder(const ControlsByContainer& controls, const QWidget* container, std::vector<QWidget*>& order) {
  auto found = controls.find(container);
  if (found == controls.end()) {
    return;
  }
  std::vector<const FocusEntry*> members = found->second;
  std::stable_sort(members.begin(), members.end(),
                   [](const FocusEntry* a, const FocusEntry* b) { return a->tabIndex < b->tabIndex; });
  for (const FocusEntry* control : members) {
    order.push_back(control->widget);
    AppendFocusOrder(controls, control->widget, order);
    for (const QWidget* page : control->pages) {
      AppendFocusOrder(controls, page, order);
    }
  }
}

}  // namespace

void OrderFocus(const QWidget* contentArea, const std::vector<FocusEntry>& controls) {
  ControlsByContainer byContainer;
  for (const FocusEntry& control : controls) {
    byContainer[control.widget->parentWidget()].push_back(&control);
  }
  std::vector<QWidget*> order;
  AppendFocusOrder(byContainer, contentArea, order);
  for (size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(order[i - 1], order[i]);
  }
}

}  // namespace fw
