#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/control.h"

class QEvent;
class QObject;
class QWidget;

namespace fw {

class TabPanel : public RectControl {
 public:
  static const ClassInfo& ClassOf();  // TabDefinition, SmallTabs, Value
  const ClassInfo& Class() const override { return ClassOf(); }
  void SetTabDefinition(const std::string& pages);  // page titles separated by carriage returns
  int32_t PanelCount() const;
  int32_t Value() const;  // the selected page, from 0
  void SetValue(int32_t page);
  bool SmallTabs() const { return smallTabs_; }
  void SetSmallTabs(bool value);
  QWidget* ChildContainer(int32_t tabPanelIndex) const override;  // page tabPanelIndex, from 1
  std::vector<QWidget*> PageContainers() const override;

 protected:
  QWidget* MakeWidget() override;
  void ApplyFocusPolicy() override;
  bool FilterEvent(QObject* watched, QEvent* event) override;

 private:
  // The pages get their geometry from the tab widget's layout: keeps the controls on them
  // at their window coordinates whenever it changes.
  void PlaceChildren();

  bool smallTabs_ = false;
};

}  // namespace fw
