// Sets the Preferences window's controls from the values read, giving every unset or unusable value
// its built-in default. Setting a check box, the radio pair or a pop-up menu raises its handler, which
// fills the control's hidden companion field. The plain steps come from the rows of
// prefs_window/legacy_lines.def; the steps of their own are written out below.
#include <initializer_list>

#include "app/app.h"
#include "app/placement.h"
#include "framework/text.h"
#include "prefs_window/legacy_lines.h"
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

// The plain steps, one per kind of row; a row whose control is not of its step's kind does not compile.
void ImportStep(legacy::Text, fw::Ref<fw::TextField> (WindowP::*control)(), const std::string& value,
                const char* fallback) {
  (WindowP::Instance().get()->*control)()->SetText(OrDefault(value, fallback));
}

void ImportStep(legacy::Flag, fw::Ref<fw::CheckBox> (WindowP::*control)(), const std::string& value,
                const char* /*fallback*/) {
  (WindowP::Instance().get()->*control)()->SetValue(Flag(value));
}

// Written out in ImportIntoWindow.
template <class Accessor>
void ImportStep(legacy::Own, Accessor /*control*/, const std::string& /*value*/, const char* /*fallback*/) {}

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
  // The plain steps, in line order: the check boxes come before the pop-up menus they enable, and
  // "Window opacity" before the opacity that its unchecked state resets.
#define LINE(Line, Value, Step, Default, Control, Column, Field) \
  ImportStep(legacy::Step{}, &WindowP::Control, Value, Default);
#include "prefs_window/legacy_lines.def"

  // The steps of their own.
  if (Flag(MyText23)) {
    WindowP::Instance()->RadioButtonA1(1)->SetValue(true);
  } else {
    WindowP::Instance()->RadioButtonA1(0)->SetValue(true);
  }
  WindowP::Instance()->PopupMenuA7()->SetListIndex(
      IsOneOf(MyText21, {0, 1, 2, 3, 4}) ? fw::ToInt32(fw::Val(MyText21)) : 0);

  if (MyText12.empty() || fw::Val(MyText12) == 0.0 || fw::Val(MyText12) == 100.0) {
    WindowP::Instance()->TransFieldA1()->SetText("100");
    WindowP::Instance()->PopupMenuA1()->SetListIndex(kOpacityRowFull);
  } else {
    // A text that matches no row stays in the companion, and the menu keeps its row.
    WindowP::Instance()->TransFieldA1()->SetText(MyText12);
    if (const int32_t row = OpacityRowOfPercent(MyText12); row >= 0) {
      WindowP::Instance()->PopupMenuA1()->SetListIndex(row);
    }
  }

  ImportFolder(WindowP::Instance()->DefaultFieldB1(), MyText04);
  ImportFolder(WindowP::Instance()->DefaultFieldD1(), MyText17);
  WindowP::Instance()->PopupMenuB1()->SetListIndex(
      (MyText10.empty() || fw::Val(MyText10) == 0.0) ? kFormatRowPng : fw::ToInt32(fw::Val(MyText10)));

  PlaceWindows(MyText01, MyText02);

  // "This option is deprecated": always on, whatever line 13 holds.
  WindowP::Instance()->CheckBoxA6()->SetValue(true);

  WindowP::Instance()->PopupMenuA2()->SetListIndex(
      IsOneOf(MyText16, {1, 2, 3}) ? fw::ToInt32(fw::Val(MyText16)) : kImageTypeRowPng);
}
