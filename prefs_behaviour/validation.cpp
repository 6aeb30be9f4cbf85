// The entry checks: four timers check the two default names, the "Max display" number and the export
// format every 250 ms, and enable "Quit" only while every check passes. The stages talk only through
// the hidden validation flags.
#include "framework/text.h"
#include "prefs_window/stored_values.h"
#include "prefs_window/windowp.h"

namespace {

// The message of the first rule that a default name fails, or nullptr when it passes.
const char* DefaultNameProblem(const std::string& name) {
  if (name.empty()) {
    return "Please set a name of the drag item";
  }
  const int32_t length = fw::Len(name);
  if (length < 4 || length >= 100) {
    return "Too short or too long";
  }
  if (name.front() == ' ') {
    return "No space as the first letter";
  }
  // "*", ".", the double quotation mark, "&", "(", ")", "+", "<", ">", "/", the vertical bar, "?".
  // Each is one byte that is never part of another UTF-8 character, so a byte search finds it; it
  // runs four times a second for each name.
  if (name.find_first_of("*.\"&()+<>/|?") != std::string::npos) {
    return "At least one illegal character is used";
  }
  return nullptr;
}

void CheckDefaultName(const fw::Ref<fw::TextField>& name, const fw::Ref<fw::Label>& mark,
                      const fw::Ref<fw::TextField>& flag) {
  if (const char* problem = DefaultNameProblem(name->Text())) {
    mark->SetText("x");
    mark->SetHelpTag(problem);
    flag->SetText("0");
    return;
  }
  flag->SetText("1");
  mark->SetText("");
  mark->SetHelpTag("");
}

// A whole number of at least 1, written without a leading zero.
bool MaxDisplayPasses(const std::string& text) {
  return fw::IsNumeric(text) && fw::Val(text) >= 1.0 && fw::InStr(text, ".") == 0 && fw::InStr(text, "/") == 0 &&
         fw::InStr(text, ",") == 0 && !(fw::Len(text) >= 2 && fw::Left(text, 1) == "0");
}

}  // namespace

template <class Check>
void WindowP::RunEntryCheck(EntryCheck check, Check run) {
  if (ControlChanges() == entryChecksRan_[check]) {
    return;
  }
  run();
  entryChecksRan_[check] = ControlChanges();
}

void WindowP::Timer3_Action(fw::Timer& /*control*/) {
  RunEntryCheck(kTextCopyName, [this] { CheckDefaultName(NameFieldA1(), StaticText0a(), ValidFieldA2()); });
}

void WindowP::Timer4_Action(fw::Timer& /*control*/) {
  RunEntryCheck(kImageCopyName, [this] { CheckDefaultName(NameFieldA2(), StaticText0b(), ValidFieldA3()); });
}

void WindowP::Timer2_Action(fw::Timer& /*control*/) {
  RunEntryCheck(kAllChecks, [this] {
    const int maxDisplay = MaxDisplayPasses(MaxFieldA1()->Text()) ? 1 : 0;
    const int exportFormat = IsUnset(FormatFieldB1()->Text()) ? 0 : 1;
    const int textCopyName = ValidFieldA2()->Text() == "1" ? 1 : 0;
    const int imageCopyName = ValidFieldA3()->Text() == "1" ? 1 : 0;
    const bool allPass = maxDisplay == 1 && exportFormat == 1 && textCopyName == 1 && imageCopyName == 1;
    OkayField0()->SetText(allPass ? "1" : "0");
  });
}

void WindowP::Timer1_Action(fw::Timer& /*control*/) {
  RunEntryCheck(kQuitGate, [this] {
    CloseButton1()->SetEnabled(!IsUnset(OkayField0()->Text()));
  });
}
