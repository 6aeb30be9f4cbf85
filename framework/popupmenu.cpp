/*
 * Shows a popup list control as a combo box; the getters read straight from the box. MakeWidget
 * turns a person's pick into Change. The setters block the box's signals while they fill or select
 * rows, and SetListIndex raises Change itself afterwards.
 */
#include "framework/popupmenu.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <vector>

#include "framework/widget_support.h"

namespace fw {

using widgets::FromQt;
using widgets::Require;
using widgets::SplitList;

const ClassInfo& PopupMenu::ClassOf() {
  static const ClassInfo info{"PopupMenu",
                              &RectControl::ClassOf(),
                              {
                                  Prop<&PopupMenu::SetInitialValue>("InitialValue"),
                                  Prop<&PopupMenu::SetListIndex>("ListIndex"),
                                  Ignored("DataSource", PropertyType::String),
                                  Ignored("DataField", PropertyType::String),
                              }};
  return info;
}

QWidget* PopupMenu::MakeWidget() {
  auto* box = new QComboBox;
  // Qt's activated signal comes from a person's choice, not from setCurrentIndex.
  QObject::connect(box, &QComboBox::activated, Link(), [this] { RaiseEventFromDesktop(kChange); });
  return box;
}

void PopupMenu::SetInitialValue(const std::string& items) {
  auto* box = Require<QComboBox>(Widget());
  // The blocker holds the box's signals until the function returns, across clear, addItems and
  // setCurrentIndex.
  const QSignalBlocker blocker(box);
  box->clear();
  const std::vector<QString> rows = SplitList(items);
  box->addItems(QStringList(rows.begin(), rows.end()));
  // A new list has no row selected.
  box->setCurrentIndex(-1);
}

int32_t PopupMenu::ListCount() const { return Require<QComboBox>(Widget())->count(); }

std::string PopupMenu::List(int32_t row) const { return FromQt(Require<QComboBox>(Widget())->itemText(row)); }

int32_t PopupMenu::ListIndex() const { return Require<QComboBox>(Widget())->currentIndex(); }

void PopupMenu::SetListIndex(int32_t row) {
  auto* box = Require<QComboBox>(Widget());
  {
    const QSignalBlocker blocker(box);
    // A row of 5 in a three-row list, or any negative row, clears the selection.
    box->setCurrentIndex(row >= 0 && row < box->count() ? row : -1);
  }
  // Raised after the blocker's scope ends, even when the row did not change.
  RaiseEvent(kChange);
}

std::string PopupMenu::Text() const { return FromQt(Require<QComboBox>(Widget())->currentText()); }

}  // namespace fw
