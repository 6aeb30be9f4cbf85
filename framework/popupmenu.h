#pragma once

#include <cstdint>
#include <string>

#include "framework/control.h"

class QWidget;

namespace fw {

class PopupMenu : public RectControl {
 public:
  static constexpr Event<PopupMenu> kChange{15};
  static const ClassInfo& ClassOf();  // InitialValue, ListIndex
  const ClassInfo& Class() const override { return ClassOf(); }
  void SetInitialValue(const std::string& items);  // rows separated by carriage returns
  int32_t ListCount() const;
  std::string List(int32_t row) const;
  // The selected row, from 0; -1 while none is selected.
  int32_t ListIndex() const;
  // Raises Change every time; a row outside the list selects none.
  void SetListIndex(int32_t row);
  std::string Text() const;

 protected:
  QWidget* MakeWidget() override;
};

}  // namespace fw
