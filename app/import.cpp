// Sets the Preferences window's controls from the values read, one setting after another, giving every
// unset or unusable value its built-in default. Setting a check box, the radio pair or a pop-up menu
// raises its handler, which fills the control's hidden companion field.
#include <initializer_list>

#include "app/app.h"
#include "app/placement.h"
#include "framework/text.h"
#include "prefs_window/stored_values.h"
#include "prefs_window/windowp.h"

namespace {

// On when the value reads as the number 1 ("1", "1.0", "01").
bool Flag(const std::string& value) { return fw::Val(value) == 1.0; }

bool IsOneOf(const std::string& value, std::initializer_list<int> numbers) {
  const double number = fw::Val(value);
  for (int candidate : numbers) {
    if (number == candidate) {
      return true;
    }
  }
  return false;
}

std::string OrDefault(const std::string& value, const std::string& fallback) {
  return IsUnset(value) ? fallback : value;
}

// The stored folder when it still exists, the Desktop otherwise; shown as text and as help tag.
void ImportFolder(const fw::Ref<fw::TextField>& field, const std::string& storedPath) {
  std::shared_ptr<fw::FolderItem> folder;
  if (!IsUnset(storedPath)) {
    folder = fw::GetFolderItem(storedPath, 0);
  }
  if (!folder || !folder->Exists()) {
    folder = fw::SpecialFolder::Desktop();
  }
  const std::string path = fw::Ref<fw::FolderItem>(folder)->AbsolutePath();
  field->SetText(path);
  field->SetHelpTag(path);
}

}  // namespace

void App::ImportIntoWindow() {
  // Each dependent pop-up menu's check box comes before the menu.
  WindowP::Instance()->CheckBoxA8()->SetValue(Flag(MyText22));
  if (Flag(MyText23)) {
    WindowP::Instance()->RadioButtonA1(1)->SetValue(true);
  } else {
    WindowP::Instance()->RadioButtonA1(0)->SetValue(true);
  }
  WindowP::Instance()->CheckBoxA7()->SetValue(Flag(MyText20));
  WindowP::Instance()->PopupMenuA7()->SetListIndex(
      IsOneOf(MyText21, {0, 1, 2, 3, 4}) ? fw::ToInt32(fw::Val(MyText21)) : 0);

  WindowP::Instance()->CheckBoxA5()->SetValue(Flag(MyText11));
  if (MyText12.empty() || fw::Val(MyText12) == 0.0 || fw::Val(MyText12) == 100.0) {
    WindowP::Instance()->TransFieldA1()->SetText("100");
    WindowP::Instance()->PopupMenuA1()->SetListIndex(11);
  } else {
    // A text that matches no row stays in the companion, and the menu keeps its row.
    WindowP::Instance()->TransFieldA1()->SetText(MyText12);
    if (const int32_t row = OpacityRowOfPercent(MyText12); row >= 0) {
      WindowP::Instance()->PopupMenuA1()->SetListIndex(row);
    }
  }

  WindowP::Instance()->MaxFieldA1()->SetText(OrDefault(MyText07, "10"));
  ImportFolder(WindowP::Instance()->DefaultFieldB1(), MyText04);
  ImportFolder(WindowP::Instance()->DefaultFieldD1(), MyText17);
  WindowP::Instance()->DefaultFieldB2()->SetText(OrDefault(MyText09, "My image"));
  WindowP::Instance()->PopupMenuB1()->SetListIndex(
      (MyText10.empty() || fw::Val(MyText10) == 0.0) ? 6 : fw::ToInt32(fw::Val(MyText10)));

  PlaceWindows(MyText01, MyText02);

  WindowP::Instance()->CheckBoxA1()->SetValue(Flag(MyText03));
  WindowP::Instance()->CheckBoxA2()->SetValue(Flag(MyText05));
  WindowP::Instance()->CheckBoxA3()->SetValue(Flag(MyText06));
  WindowP::Instance()->CheckBoxA4()->SetValue(Flag(MyText08));
  WindowP::Instance()->CheckBoxA6()->SetValue(true);

  WindowP::Instance()->MailFieldC1()->SetText(OrDefault(Mail01, ""));
  WindowP::Instance()->MailFieldC2()->SetText(OrDefault(Mail02, ""));
  WindowP::Instance()->MailFieldC3()->SetText(OrDefault(Mail03, ""));
  WindowP::Instance()->MailFieldC4()->SetText(OrDefault(Mail04, ""));
  WindowP::Instance()->NameFieldA1()->SetText(OrDefault(MyText14, "My text copy"));
  WindowP::Instance()->NameFieldA2()->SetText(OrDefault(MyText15, "My image copy"));
  WindowP::Instance()->PopupMenuA2()->SetListIndex(
      IsOneOf(MyText16, {1, 2, 3}) ? fw::ToInt32(fw::Val(MyText16)) : 3);
  WindowP::Instance()->LastFieldD1()->SetText(OrDefault(MyText18, "---"));
  WindowP::Instance()->LastFieldD2()->SetText(OrDefault(MyText19, "---"));
  WindowP::Instance()->CheckBoxA9()->SetValue(Flag(MyText24));
  WindowP::Instance()->CheckBoxA10()->SetValue(Flag(MyText25));
}
