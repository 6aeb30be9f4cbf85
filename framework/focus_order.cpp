#include "framework/focus_order.h"

#include <QWidget>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "framework/control.h"
#include "framework/tabpanel.h"
#include "framework/window.h"

namespace fw {

namespace {

// The controls of a window by the widget that contains theirs, each list in creation order.
using ControlsByContainer = std::unordered_map<const QWidget*, std::vector<RectControl*>>;

// The controls whose widgets lie directly in container, by TabIndex (creation order among
// equals), each followed by the controls inside it.
void AppendFocusOrder(const ControlsByContainer& controls, const QWidget* container, std::vector<QWidget*>& order) {
  auto found = controls.find(container);
  if (found == controls.end()) {
    return;
  }
  std::vector<RectControl*> members = found->second;
  std::stable_sort(members.begin(), members.end(),
                   [](const RectControl* a, const RectControl* b) { return a->TabIndex() < b->TabIndex(); });
  for (RectControl* control : members) {
    order.push_back(control->Widget());
    AppendFocusOrder(controls, control->Widget(), order);
    if (auto* panel = dynamic_cast<TabPanel*>(control)) {
      for (int32_t page = 1; page <= panel->PanelCount(); ++page) {
        AppendFocusOrder(controls, panel->ChildContainer(page), order);
      }
    }
  }
}

// Places the controls with a rectangle on their containers and orders the keyboard focus by TabIndex.
class Arrangement final : public ControlArrangement {
 public:
  void Arrange(Window& window) override;
};

void Arrangement::Arrange(Window& window) {
  for (size_t i = 0; i < window.ControlCount(); ++i) {
    if (auto* control = dynamic_cast<RectControl*>(window.ControlAt(i).get())) {
      control->Place();
    }
  }
  ControlsByContainer controls;
  for (size_t i = 0; i < window.ControlCount(); ++i) {
    auto* control = dynamic_cast<RectControl*>(window.ControlAt(i).get());
    if (control != nullptr && control->Widget() != nullptr) {
      controls[control->Widget()->parentWidget()].push_back(control);
    }
  }
  std::vector<QWidget*> order;
  AppendFocusOrder(controls, window.ContentArea(), order);
  for (size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(order[i - 1], order[i]);
  }
}

}  // namespace

ControlArrangement& RectControlArrangement() {
  static Arrangement arrangement;
  return arrangement;
}

}  // namespace fw
