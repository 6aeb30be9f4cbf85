/*
 * A tab panel built on a QTabWidget. Its page list is set from titles, and its pages are the
 * containers for child controls, numbered from 1. Move and resize events of the stack and pages go
 * to FilterEvent. That calls PlaceChildren, which re-places every control whose widget sits
 * directly on one of the pages.
 */
#include "framework/tabpanel.h"

#include <QEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include <vector>

#include "framework/widget_support.h"

namespace fw {

using widgets::Require;
using widgets::SplitList;

const ClassInfo& TabPanel::ClassOf() {
  static const ClassInfo info{"TabPanel",
                              &RectControl::ClassOf(),
                              {
                                  Prop<&TabPanel::SetTabDefinition>("TabDefinition"),
                                  Prop<&TabPanel::SetSmallTabs>("SmallTabs"),
                                  Prop<&TabPanel::SetValue>("Value"),
                              }};
  return info;
}

QWidget* TabPanel::MakeWidget() {
  auto* tabs = new QTabWidget;
  // The pages get their places from the tab widget's layout, which runs when it is shown.
  if (auto* stack = tabs->findChild<QStackedWidget*>()) {
    stack->installEventFilter(Link());
  }
  return tabs;
}

void TabPanel::SetTabDefinition(const std::string& pages) {
  auto* tabs = Require<QTabWidget>(Widget());
  // Existing tabs are retitled, extra titles add pages, and surplus tabs go from the end. With
  // three tabs, "A" CR "B" retitles tabs 0 and 1 and removes tab 2.
  const std::vector<QString> titles = SplitList(pages);
  const int count = static_cast<int>(titles.size());
  for (int i = 0; i < count; ++i) {
    if (i < tabs->count()) {
      tabs->setTabText(i, titles[i]);
    } else {
      auto* page = new QWidget;
      page->installEventFilter(Link());
      tabs->addTab(page, titles[i]);
    }
  }
  while (tabs->count() > count) {
    // QTabWidget::removeTab only takes the page out of the tab widget; it does not delete it.
    tabs->removeTab(tabs->count() - 1);
  }
  // Retitling or removing tabs can change page geometry, so the controls on the pages are placed
  // again.
  PlaceChildren();
}

// Zero before the widget exists, where Value would fail in Require.
int32_t TabPanel::PanelCount() const { return Widget() ? Require<QTabWidget>(Widget())->count() : 0; }

int32_t TabPanel::Value() const { return Require<QTabWidget>(Widget())->currentIndex(); }

void TabPanel::SetValue(int32_t page) {
  auto* tabs = Require<QTabWidget>(Widget());
  // An index outside 0 to count-1 is ignored without an error.
  if (page >= 0 && page < tabs->count()) {
    tabs->setCurrentIndex(page);
  }
}

void TabPanel::SetSmallTabs(bool value) {
  // The tabs take the size of the panel's text; the value is kept for the code that asks.
  smallTabs_ = value;
}

QWidget* TabPanel::ChildContainer(int32_t tabPanelIndex) const {
  auto* tabs = Require<QTabWidget>(Widget());
  // With three pages, index 3 gives widget(2), while 0 or 4 gives the tab widget itself.
  if (tabPanelIndex >= 1 && tabPanelIndex <= tabs->count()) {
    return tabs->widget(tabPanelIndex - 1);
  }
  return tabs;
}

std::vector<QWidget*> TabPanel::PageContainers() const {
  std::vector<QWidget*> pages;
  for (int32_t page = 1; page <= PanelCount(); ++page) {
    pages.push_back(ChildContainer(page));
  }
  return pages;
}

void TabPanel::ApplyFocusPolicy() {
  RectControl::ApplyFocusPolicy();
  if (Widget() != nullptr) {
    // The tab bar takes keyboard focus only when TabStop is set.
    Require<QTabWidget>(Widget())->tabBar()->setFocusPolicy(TabStop() ? Qt::StrongFocus : Qt::NoFocus);
  }
}

bool TabPanel::FilterEvent(QObject* watched, QEvent* event) {
  // Only the stack's and the pages' own events count, not the tab widget's. Returning false lets
  // the event go on as usual.
  if (watched != Widget() && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
    PlaceChildren();
  }
  return false;
}

void TabPanel::PlaceChildren() {
  // qobject_cast, not Require, so a call before the widget exists returns quietly.
  auto* tabs = qobject_cast<QTabWidget*>(Widget());
  if (tabs == nullptr) {
    return;
  }
  Window* window = TrueWindow();
  for (size_t i = 0; i < window->ControlCount(); ++i) {
    auto* control = dynamic_cast<RectControl*>(window->ControlAt(i).get());
    if (control != nullptr && control->Widget() != nullptr && control->Widget()->parentWidget() != nullptr &&
        tabs->indexOf(control->Widget()->parentWidget()) >= 0) {
      control->Place();
    }
  }
}

}  // namespace fw
