#include "prefs_window/construction_records.h"

#include "prefs_window/design_sets.h"

namespace {

constexpr int32_t kOpen = fw::RectControl::kOpen;
constexpr int32_t kCheckBoxAction = fw::CheckBox::kAction;
constexpr int32_t kMouseDown = fw::TextField::kMouseDown;
constexpr int32_t kSelChange = fw::TextField::kSelChange;
constexpr int32_t kUp = fw::UpDownArrows::kUp;
constexpr int32_t kDown = fw::UpDownArrows::kDown;
constexpr int32_t kPushButtonAction = fw::PushButton::kAction;
constexpr int32_t kChange = fw::PopupMenu::kChange;
constexpr int32_t kRadioButtonAction = fw::RadioButton::kAction;
constexpr int32_t kTimerAction = fw::Timer::kAction;

std::vector<ConstructionRecord> Records() {
  using enum ObjectClass;
  // In creation order; the number in front of each is its place in it. A record without a
  // text size keeps the framework's default size.
  std::vector<ConstructionRecord> records = {
      /* 1 */ {.name = "TabPanel1", .objectClass = TabPanel, .textSize = 12.0f},
      /* 2 */ {.name = "CheckBoxA1", .objectClass = CheckBox, .textSize = 12.0f,
               .handlers = {{kCheckBoxAction, &WindowP::CheckBoxA1_Action}, {kOpen, &WindowP::CheckBoxA1_Open}}},
      /* 3 */ {.name = "CheckBoxA2", .objectClass = CheckBox, .textSize = 12.0f,
               .handlers = {{kCheckBoxAction, &WindowP::CheckBoxA2_Action}, {kOpen, &WindowP::CheckBoxA2_Open}}},
      /* 4 */ {.name = "MaxFieldA1", .objectClass = TextField, .textSize = 12.0f,
               .handlers = {{kSelChange, &WindowP::MaxFieldA1_SelChange}}},
      /* 5 */ {.name = "UpDownArrowsA1", .objectClass = UpDownArrows, .textUnit = std::nullopt,
               .handlers = {{kDown, &WindowP::UpDownArrowsA1_Down}, {kUp, &WindowP::UpDownArrowsA1_Up}}},
      /* 6 */ {.name = "CheckBoxA3", .objectClass = CheckBox, .textSize = 12.0f,
               .handlers = {{kOpen, &WindowP::CheckBoxA3_Open}, {kCheckBoxAction, &WindowP::CheckBoxA3_Action}}},
      /* 7 */ {.name = "StaticTextA1", .objectClass = Label, .textSize = 12.0f},
      /* 8 */ {.name = "CheckBoxA4", .objectClass = CheckBox, .textSize = 12.0f,
               .handlers = {{kOpen, &WindowP::CheckBoxA4_Open}, {kCheckBoxAction, &WindowP::CheckBoxA4_Action}}},
      /* 9 */ {.name = "GroupBoxB1", .objectClass = GroupBox, .textSize = 12.0f},
      /* 10 */ {.name = "DefaultFieldB1", .objectClass = TextField},
      /* 11 */ {.name = "StaticTextB1", .objectClass = Label, .textSize = 12.0f},
      /* 12 */ {.name = "OpenButtonA1", .objectClass = PushButton,
                .handlers = {{kPushButtonAction, &WindowP::OpenButtonA1_Action}}},
      /* 13 */ {.name = "SetButtonA1", .objectClass = PushButton,
                .handlers = {{kPushButtonAction, &WindowP::SetButtonA1_Action}}},
      /* 14 */ {.name = "DefaultFieldB2", .objectClass = TextField},
      /* 15 */ {.name = "StaticTextB2", .objectClass = Label, .textSize = 12.0f},
      /* 16 */ {.name = "StaticTextB3", .objectClass = Label, .textSize = 12.0f},
      /* 17 */ {.name = "PopupMenuB1", .objectClass = PopupMenu, .textSize = 12.0f,
                .handlers = {{kChange, &WindowP::PopupMenuB1_Change}}},
      /* 18 */ {.name = "EditFieldA1", .objectClass = TextField},
      /* 19 */ {.name = "EditFieldA2", .objectClass = TextField},
      /* 20 */ {.name = "EditFieldA3", .objectClass = TextField},
      /* 21 */ {.name = "EditFieldA4", .objectClass = TextField},
      /* 22 */ {.name = "FormatFieldB1", .objectClass = TextField, .textSize = 12.0f},
      /* 23 */ {.name = "CheckBoxA5", .objectClass = CheckBox, .textSize = 12.0f,
                .handlers = {{kCheckBoxAction, &WindowP::CheckBoxA5_Action}, {kOpen, &WindowP::CheckBoxA5_Open}}},
      /* 24 */ {.name = "EditFieldA5", .objectClass = TextField},
      /* 25 */ {.name = "PopupMenuA1", .objectClass = PopupMenu, .textSize = 12.0f,
                .handlers = {{kChange, &WindowP::PopupMenuA1_Change}}},
      /* 26 */ {.name = "TransFieldA1", .objectClass = TextField, .textSize = 12.0f},
      /* 27 */ {.name = "EditFieldA6", .objectClass = TextField},
      /* 28 */ {.name = "CheckBoxA6", .objectClass = CheckBox, .textSize = 12.0f,
                .handlers = {{kCheckBoxAction, &WindowP::CheckBoxA6_Action}, {kOpen, &WindowP::CheckBoxA6_Open}}},
      /* 29 */ {.name = "MailFieldC2", .objectClass = TextField, .textSize = 12.0f,
                .handlers = {{kMouseDown, &WindowP::MailFieldC2_MouseDown}}},
      /* 30 */ {.name = "StaticTextC2", .objectClass = Label, .textSize = 12.0f},
      /* 31 */ {.name = "MailFieldC1", .objectClass = TextField, .textSize = 12.0f,
                .handlers = {{kMouseDown, &WindowP::MailFieldC1_MouseDown}}},
      /* 32 */ {.name = "StaticTextC1", .objectClass = Label, .textSize = 12.0f},
      /* 33 */ {.name = "StaticText7", .objectClass = Label, .textSize = 12.0f},
      /* 34 */ {.name = "MailFieldC3", .objectClass = TextField, .textSize = 12.0f,
                .handlers = {{kMouseDown, &WindowP::MailFieldC3_MouseDown}}},
      /* 35 */ {.name = "StaticTextC3", .objectClass = Label, .textSize = 12.0f},
      /* 36 */ {.name = "MailFieldC4", .objectClass = TextField, .textSize = 12.0f,
                .handlers = {{kMouseDown, &WindowP::MailFieldC4_MouseDown}}},
      /* 37 */ {.name = "StaticTextC4", .objectClass = Label, .textSize = 12.0f},
      /* 38 */ {.name = "GroupBox3", .objectClass = GroupBox, .textSize = 12.0f},
      /* 39 */ {.name = "NameFieldA1", .objectClass = TextField, .textSize = 12.0f},
      /* 40 */ {.name = "StaticText0a", .objectClass = Label, .textSize = 10.0f},
      /* 41 */ {.name = "StaticTextA2", .objectClass = Label, .textSize = 12.0f},
      /* 42 */ {.name = "GroupBox4", .objectClass = GroupBox, .textSize = 12.0f},
      /* 43 */ {.name = "NameFieldA2", .objectClass = TextField, .textSize = 12.0f},
      /* 44 */ {.name = "StaticText0b", .objectClass = Label, .textSize = 10.0f},
      /* 45 */ {.name = "StaticTextA3", .objectClass = Label, .textSize = 12.0f},
      /* 46 */ {.name = "StaticTextA4", .objectClass = Label, .textSize = 12.0f},
      /* 47 */ {.name = "PopupMenuA2", .objectClass = PopupMenu, .textSize = 12.0f,
                .handlers = {{kChange, &WindowP::PopupMenuA2_Change}}},
      /* 48 */ {.name = "ValidFieldA2", .objectClass = TextField, .textSize = 12.0f},
      /* 49 */ {.name = "ValidFieldA3", .objectClass = TextField, .textSize = 12.0f},
      /* 50 */ {.name = "TypeFieldA1", .objectClass = TextField, .textSize = 12.0f},
      /* 51 */ {.name = "CheckBoxA7", .objectClass = CheckBox, .textSize = 12.0f,
                .handlers = {{kCheckBoxAction, &WindowP::CheckBoxA7_Action}, {kOpen, &WindowP::CheckBoxA7_Open}}},
      /* 52 */ {.name = "EditFieldA7", .objectClass = TextField},
      /* 53 */ {.name = "PopupMenuA7", .objectClass = PopupMenu, .textSize = 12.0f,
                .handlers = {{kChange, &WindowP::PopupMenuA7_Change}}},
      /* 54 */ {.name = "EditFieldA7b", .objectClass = TextField},
      /* 55 */ {.name = "GroupBox5", .objectClass = GroupBox, .textSize = 12.0f},
      /* 56 */ {.name = "CheckBoxA8", .objectClass = CheckBox, .textSize = 12.0f,
                .handlers = {{kCheckBoxAction, &WindowP::CheckBoxA8_Action}, {kOpen, &WindowP::CheckBoxA8_Open}}},
      /* 57 */ {.name = "RadioButtonA1", .index = 0, .objectClass = RadioButtonA1Member, .textSize = 12.0f,
                .handlers = {{kRadioButtonAction, &WindowP::RadioButtonA1_Action}}},
      /* 58 */ {.name = "RadioButtonA1", .index = 1, .objectClass = RadioButtonA1Member, .textSize = 12.0f,
                .handlers = {{kRadioButtonAction, &WindowP::RadioButtonA1_Action}}},
      /* 59 */ {.name = "EditFieldA8", .objectClass = TextField},
      /* 60 */ {.name = "EditFieldA8a", .objectClass = TextField},
      /* 61 */ {.name = "EditFieldA9", .objectClass = TextField},
      /* 62 */ {.name = "CheckBoxA9", .objectClass = CheckBox, .textSize = 12.0f,
                .handlers = {{kCheckBoxAction, &WindowP::CheckBoxA9_Action}, {kOpen, &WindowP::CheckBoxA9_Open}}},
      /* 63 */ {.name = "CheckBoxA10", .objectClass = CheckBox, .textSize = 12.0f,
                .handlers = {{kCheckBoxAction, &WindowP::CheckBoxA10_Action}, {kOpen, &WindowP::CheckBoxA10_Open}}},
      /* 64 */ {.name = "EditFieldA10", .objectClass = TextField},
      /* 65 */ {.name = "GroupBoxD1", .objectClass = GroupBox, .textSize = 12.0f},
      /* 66 */ {.name = "DefaultFieldD1", .objectClass = TextField},
      /* 67 */ {.name = "StaticTextD1", .objectClass = Label, .textSize = 12.0f},
      /* 68 */ {.name = "OpenButtonD1", .objectClass = PushButton,
                .handlers = {{kPushButtonAction, &WindowP::OpenButtonD1_Action}}},
      /* 69 */ {.name = "SetButtonD1", .objectClass = PushButton,
                .handlers = {{kPushButtonAction, &WindowP::SetButtonD1_Action}}},
      /* 70 */ {.name = "LastFieldD1", .objectClass = TextField, .textSize = 12.0f},
      /* 71 */ {.name = "LastFieldD2", .objectClass = TextField, .textSize = 12.0f},
      /* 72 */ {.name = "StaticTextD2", .objectClass = Label, .textSize = 12.0f},
      /* 73 */ {.name = "StaticTextD3", .objectClass = Label, .textSize = 12.0f},
      /* 74 */ {.name = "CloseButton1", .objectClass = PushButton, .textSize = 12.0f,
                .handlers = {{kPushButtonAction, &WindowP::CloseButton1_Action}}},
      /* 75 */ {.name = "Timer2", .objectClass = Timer2Timer, .textUnit = std::nullopt,
                .handlers = {{kTimerAction, &WindowP::Timer2_Action}}},
      /* 76 */ {.name = "Timer1", .objectClass = Timer1Timer, .textUnit = std::nullopt,
                .handlers = {{kTimerAction, &WindowP::Timer1_Action}}},
      /* 77 */ {.name = "OkayField0", .objectClass = TextField},
      /* 78 */ {.name = "GroupBox1", .objectClass = GroupBox, .textSize = 12.0f},
      /* 79 */ {.name = "StaticText3", .objectClass = Label, .textSize = 12.0f},
      /* 80 */ {.name = "ExFieldA1", .objectClass = TextField, .textSize = 12.0f,
                .handlers = {{kOpen, &WindowP::ExFieldA1_Open}}},
      /* 81 */ {.name = "StaticText4", .objectClass = Label, .textSize = 12.0f},
      /* 82 */ {.name = "ExFieldA2", .objectClass = TextField, .textSize = 12.0f,
                .handlers = {{kOpen, &WindowP::ExFieldA2_Open}}},
      /* 83 */ {.name = "DefaultButtonA1", .objectClass = PushButton, .textSize = 12.0f,
                .handlers = {{kPushButtonAction, &WindowP::DefaultButtonA1_Action}}},
      /* 84 */ {.name = "Timer3", .objectClass = Timer3Timer, .textUnit = std::nullopt,
                .handlers = {{kTimerAction, &WindowP::Timer3_Action}}},
      /* 85 */ {.name = "Timer4", .objectClass = Timer4Timer, .textUnit = std::nullopt,
                .handlers = {{kTimerAction, &WindowP::Timer4_Action}}},
  };
  for (ConstructionRecord& record : records) {
    const bool timer = record.objectClass == Timer1Timer || record.objectClass == Timer2Timer ||
                       record.objectClass == Timer3Timer || record.objectClass == Timer4Timer;
    record.designSet = timer ? &TimerDesignSet() : &ControlDesignSet(record.name, record.index);
  }
  return records;
}

}  // namespace

const std::vector<ConstructionRecord>& ConstructionRecords() {
  static const std::vector<ConstructionRecord> records = Records();
  return records;
}
