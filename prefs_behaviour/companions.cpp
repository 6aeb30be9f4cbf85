// The hidden companion fields: each check box, the radio pair and each pop-up menu writes its state
// as text into its field, which the settings writer stores and the entry checks read.
#include "framework/text.h"
#include "prefs_window/stored_values.h"
#include "prefs_window/windowp.h"

namespace {
std::string Flag(const fw::CheckBox& box) { return box.Value() ? "1" : "0"; }
}  // namespace

void WindowP::CheckBoxA1_Action(fw::CheckBox& control) { EditFieldA1()->SetText(Flag(control)); }
void WindowP::CheckBoxA2_Action(fw::CheckBox& control) { EditFieldA2()->SetText(Flag(control)); }
void WindowP::CheckBoxA3_Action(fw::CheckBox& control) { EditFieldA3()->SetText(Flag(control)); }
void WindowP::CheckBoxA4_Action(fw::CheckBox& control) { EditFieldA4()->SetText(Flag(control)); }
void WindowP::CheckBoxA6_Action(fw::CheckBox& control) { EditFieldA6()->SetText(Flag(control)); }
void WindowP::CheckBoxA8_Action(fw::CheckBox& control) { EditFieldA8()->SetText(Flag(control)); }
void WindowP::CheckBoxA9_Action(fw::CheckBox& control) { EditFieldA9()->SetText(Flag(control)); }
void WindowP::CheckBoxA10_Action(fw::CheckBox& control) { EditFieldA10()->SetText(Flag(control)); }

// "Window opacity" also enables its pop-up menu; unchecked, the opacity goes back to full.
void WindowP::CheckBoxA5_Action(fw::CheckBox& control) {
  const bool checked = control.Value();
  EditFieldA5()->SetText(Flag(control));
  PopupMenuA1()->SetEnabled(checked);
  if (!checked) {
    TransFieldA1()->SetText("100");
  }
}

// "Reordering copy items" also enables its order menu; the chosen order stays.
void WindowP::CheckBoxA7_Action(fw::CheckBox& control) {
  EditFieldA7()->SetText(Flag(control));
  PopupMenuA7()->SetEnabled(control.Value());
}

// One handler for both members: "0" for "Stretch", "1" for "Resize", unchanged while neither is selected.
void WindowP::RadioButtonA1_Action(fw::RadioButton& /*control*/) {
  if (RadioButtonA1(0)->Value()) {
    EditFieldA8a()->SetText("0");
  } else if (RadioButtonA1(1)->Value()) {
    EditFieldA8a()->SetText("1");
  }
}

void WindowP::PopupMenuB1_Change(fw::PopupMenu& control) {
  const int32_t row = control.ListIndex();
  if (row >= 0 && row <= kFormatRowLast) {
    FormatFieldB1()->SetText(fw::Str(row));
  }
}

// The opacity is held as the percentage itself; "- Choose one -" means full opacity.
void WindowP::PopupMenuA1_Change(fw::PopupMenu& control) {
  const int32_t row = control.ListIndex();
  if (row == 0) {
    TransFieldA1()->SetText("100");
  } else if (row == 1) {
    TransFieldA1()->SetText("0");
  } else if (IsOpacityStepRow(row)) {
    TransFieldA1()->SetText(OpacityPercentOfRow(row));
  }
}

void WindowP::PopupMenuA2_Change(fw::PopupMenu& control) { TypeFieldA1()->SetText(fw::Str(control.ListIndex())); }

void WindowP::PopupMenuA7_Change(fw::PopupMenu& control) { EditFieldA7b()->SetText(fw::Str(control.ListIndex())); }
