#include "prefs_window/design_tables.h"

namespace {
constexpr fw::Color kMarkRed{0xCC, 0x00, 0x00};
constexpr fw::Color kMailPink{0xFF, 0x00, 0x80};
}  // namespace

// Rows in creation order; the number in front of each is its place in that order (the
// timers, numbers 75, 76, 84 and 85, have no row here).
const std::vector<ControlDesign>& ControlDesigns() {
  using enum ControlKind;
  static const std::vector<ControlDesign> designs = {
      // The tab panel.
      /* 1 */ {.name = "TabPanel1", .kind = TabPanel, .bounds = {40, 30, 600, 450}, .tabIndex = 13,
               .items = {"Settings", "Export", "Mail", "Backup"}},
      /* 2 */ {.name = "CheckBoxA1", .kind = CheckBox, .parent = "TabPanel1", .page = 1, .bounds = {70, 80, 180, 22},
               .tabIndex = 4, .text = "Run update notification"},
      /* 3 */ {.name = "CheckBoxA2", .kind = CheckBox, .parent = "TabPanel1", .page = 1, .bounds = {70, 105, 180, 22},
               .tabIndex = 10, .text = "Require restart"},
      /* 4 */ {.name = "MaxFieldA1", .kind = TextField, .parent = "TabPanel1", .page = 1, .bounds = {190, 190, 32, 22},
               .tabIndex = 0, .tabStop = true, .useFocusRing = true, .alignment = 2},
      /* 5 */ {.name = "UpDownArrowsA1", .kind = UpDownArrows, .parent = "TabPanel1", .page = 1,
               .bounds = {228, 190, 13, 22}, .tabIndex = 1},
      /* 6 */ {.name = "CheckBoxA3", .kind = CheckBox, .parent = "TabPanel1", .page = 1, .bounds = {70, 130, 135, 22},
               .tabIndex = 14, .text = "Confirm deletion"},
      /* 7 */ {.name = "StaticTextA1", .kind = Label, .parent = "TabPanel1", .page = 1, .bounds = {90, 190, 100, 22},
               .tabIndex = 16, .text = "Max display"},
      /* 8 */ {.name = "CheckBoxA4", .kind = CheckBox, .parent = "TabPanel1", .page = 1, .bounds = {70, 155, 135, 22},
               .tabIndex = 18, .text = "Confirm update"},
      // Page "Export": the default export folder.
      /* 9 */ {.name = "GroupBoxB1", .kind = GroupBox, .parent = "TabPanel1", .page = 2, .bounds = {70, 80, 340, 120},
               .tabIndex = 1, .text = "Default export folder"},
      /* 10 */ {.name = "DefaultFieldB1", .kind = TextField, .parent = "GroupBoxB1", .page = 2,
                .bounds = {160, 120, 230, 22}, .tabIndex = 0, .enabled = false},
      /* 11 */ {.name = "StaticTextB1", .kind = Label, .parent = "GroupBoxB1", .page = 2, .bounds = {90, 120, 70, 22},
                .tabIndex = 1, .text = "Location:"},
      /* 12 */ {.name = "OpenButtonA1", .kind = PushButton, .parent = "GroupBoxB1", .page = 2,
                .bounds = {250, 150, 76, 20}, .tabIndex = 2, .text = "Show",
                .helpTag = "Click to open the specified default export folder"},
      /* 13 */ {.name = "SetButtonA1", .kind = PushButton, .parent = "GroupBoxB1", .page = 2,
                .bounds = {160, 150, 76, 20}, .tabIndex = 3, .text = "Set",
                .helpTag = "Click to set a default export folder"},
      /* 14 */ {.name = "DefaultFieldB2", .kind = TextField, .parent = "TabPanel1", .page = 2,
                .bounds = {140, 230, 160, 22}, .tabIndex = 0, .tabStop = true, .useFocusRing = true},
      /* 15 */ {.name = "StaticTextB2", .kind = Label, .parent = "TabPanel1", .page = 2, .bounds = {70, 230, 70, 22},
                .tabIndex = 2, .text = "File name:"},
      /* 16 */ {.name = "StaticTextB3", .kind = Label, .parent = "TabPanel1", .page = 2, .bounds = {70, 260, 70, 22},
                .tabIndex = 3, .text = "Format:"},
      /* 17 */ {.name = "PopupMenuB1", .kind = PopupMenu, .parent = "TabPanel1", .page = 2,
                .bounds = {140, 260, 160, 20}, .tabIndex = 4,
                .items = {"- Choose one -", "BMP", "GIF", "JPEG", "JPEG-2000", "PICT", "PNG", "PSD", "SGI", "TIFF"}},
      // Hidden companion fields of the Settings page's check boxes.
      /* 18 */ {.name = "EditFieldA1", .kind = TextField, .parent = "TabPanel1", .page = 1,
                .bounds = {300, 80, 30, 22}, .tabIndex = 19, .visible = false, .alignment = 2},
      /* 19 */ {.name = "EditFieldA2", .kind = TextField, .parent = "TabPanel1", .page = 1,
                .bounds = {300, 105, 30, 22}, .tabIndex = 20, .visible = false, .alignment = 2},
      /* 20 */ {.name = "EditFieldA3", .kind = TextField, .parent = "TabPanel1", .page = 1,
                .bounds = {300, 130, 30, 22}, .tabIndex = 21, .visible = false, .alignment = 2},
      /* 21 */ {.name = "EditFieldA4", .kind = TextField, .parent = "TabPanel1", .page = 1,
                .bounds = {300, 155, 30, 22}, .tabIndex = 22, .visible = false, .alignment = 2},
      /* 22 */ {.name = "FormatFieldB1", .kind = TextField, .parent = "TabPanel1", .page = 2,
                .bounds = {330, 260, 22, 22}, .tabIndex = 5, .visible = false, .alignment = 2},
      /* 23 */ {.name = "CheckBoxA5", .kind = CheckBox, .parent = "TabPanel1", .page = 1, .bounds = {70, 225, 135, 22},
                .tabIndex = 23, .text = "Window opacity"},
      /* 24 */ {.name = "EditFieldA5", .kind = TextField, .parent = "TabPanel1", .page = 1,
                .bounds = {300, 225, 30, 22}, .tabIndex = 24, .visible = false, .alignment = 2},
      /* 25 */ {.name = "PopupMenuA1", .kind = PopupMenu, .parent = "TabPanel1", .page = 1,
                .bounds = {90, 260, 132, 20}, .tabIndex = 25,
                .items = {"- Choose one -", "0 %", "10 %", "20 %", "30 %", "40 %", "50 %", "60 %", "70 %", "80 %",
                          "90 %", "100 %"},
                .enabled = false},
      /* 26 */ {.name = "TransFieldA1", .kind = TextField, .parent = "TabPanel1", .page = 1,
                .bounds = {300, 255, 30, 22}, .tabIndex = 26, .visible = false, .alignment = 2},
      /* 27 */ {.name = "EditFieldA6", .kind = TextField, .parent = "TabPanel1", .page = 1,
                .bounds = {300, 295, 30, 22}, .tabIndex = 27, .visible = false, .alignment = 2},
      /* 28 */ {.name = "CheckBoxA6", .kind = CheckBox, .parent = "TabPanel1", .page = 1, .bounds = {70, 295, 190, 22},
                .tabIndex = 28, .text = "Don't show PNG warning", .enabled = false},
      // Page "Mail".
      /* 29 */ {.name = "MailFieldC2", .kind = TextField, .parent = "TabPanel1", .page = 3,
                .bounds = {185, 150, 220, 22}, .tabIndex = 1, .tabStop = true, .useFocusRing = true},
      /* 30 */ {.name = "StaticTextC2", .kind = Label, .parent = "TabPanel1", .page = 3, .bounds = {70, 150, 115, 22},
                .tabIndex = 3, .text = "Sender address:"},
      /* 31 */ {.name = "MailFieldC1", .kind = TextField, .parent = "TabPanel1", .page = 3,
                .bounds = {185, 120, 220, 22}, .tabIndex = 0, .tabStop = true, .useFocusRing = true},
      /* 32 */ {.name = "StaticTextC1", .kind = Label, .parent = "TabPanel1", .page = 3, .bounds = {70, 120, 115, 22},
                .tabIndex = 5, .text = "Recipient address:"},
      /* 33 */ {.name = "StaticText7", .kind = Label, .parent = "TabPanel1", .page = 3, .bounds = {70, 80, 540, 20},
                .tabIndex = 6, .text = "Default settings for Send To Mail (Text > Send To Mail)", .alignment = 1,
                .textColor = kMailPink},
      /* 34 */ {.name = "MailFieldC3", .kind = TextField, .parent = "TabPanel1", .page = 3,
                .bounds = {185, 180, 425, 22}, .tabIndex = 2, .tabStop = true, .useFocusRing = true},
      /* 35 */ {.name = "StaticTextC3", .kind = Label, .parent = "TabPanel1", .page = 3, .bounds = {70, 180, 115, 22},
                .tabIndex = 1, .text = "C.C. addresses:"},
      /* 36 */ {.name = "MailFieldC4", .kind = TextField, .parent = "TabPanel1", .page = 3,
                .bounds = {185, 210, 425, 22}, .tabIndex = 3, .tabStop = true, .useFocusRing = true},
      /* 37 */ {.name = "StaticTextC4", .kind = Label, .parent = "TabPanel1", .page = 3, .bounds = {70, 210, 115, 22},
                .tabIndex = 8, .text = "Subject:"},
      // Settings page, right column: "Default text copy".
      /* 38 */ {.name = "GroupBox3", .kind = GroupBox, .parent = "TabPanel1", .page = 1, .bounds = {350, 70, 255, 85},
                .tabIndex = 29, .text = "Default text copy"},
      /* 39 */ {.name = "NameFieldA1", .kind = TextField, .parent = "GroupBox3", .page = 1,
                .bounds = {425, 110, 150, 22}, .tabIndex = 1, .tabStop = true, .useFocusRing = true},
      /* 40 */ {.name = "StaticText0a", .kind = Label, .parent = "GroupBox3", .page = 1, .bounds = {582, 110, 20, 22},
                .tabIndex = 2, .alignment = 1, .textColor = kMarkRed, .lockTop = true, .lockRight = true},
      /* 41 */ {.name = "StaticTextA2", .kind = Label, .parent = "GroupBox3", .page = 1, .bounds = {370, 110, 55, 22},
                .tabIndex = 3, .text = "Name:"},
      // "Default imge copy".
      /* 42 */ {.name = "GroupBox4", .kind = GroupBox, .parent = "TabPanel1", .page = 1,
                .bounds = {350, 175, 255, 110}, .tabIndex = 30, .text = "Default imge copy"},
      /* 43 */ {.name = "NameFieldA2", .kind = TextField, .parent = "GroupBox4", .page = 1,
                .bounds = {425, 212, 150, 22}, .tabIndex = 2, .tabStop = true, .useFocusRing = true},
      /* 44 */ {.name = "StaticText0b", .kind = Label, .parent = "GroupBox4", .page = 1, .bounds = {582, 212, 20, 22},
                .tabIndex = 1, .alignment = 1, .textColor = kMarkRed, .lockTop = true, .lockRight = true},
      /* 45 */ {.name = "StaticTextA3", .kind = Label, .parent = "GroupBox4", .page = 1, .bounds = {370, 212, 55, 22},
                .tabIndex = 3, .text = "Name:"},
      /* 46 */ {.name = "StaticTextA4", .kind = Label, .parent = "GroupBox4", .page = 1, .bounds = {370, 242, 55, 22},
                .tabIndex = 4, .text = "Type:"},
      /* 47 */ {.name = "PopupMenuA2", .kind = PopupMenu, .parent = "GroupBox4", .page = 1,
                .bounds = {425, 242, 150, 20}, .tabIndex = 5,
                .items = {"- Choose one -", "Windows BMP", "JPEG", "PNG"}},
      // Validation flags and the image type's companion, right of the group boxes.
      /* 48 */ {.name = "ValidFieldA2", .kind = TextField, .parent = "TabPanel1", .page = 1,
                .bounds = {612, 110, 22, 22}, .tabIndex = 31, .visible = false, .alignment = 2},
      /* 49 */ {.name = "ValidFieldA3", .kind = TextField, .parent = "TabPanel1", .page = 1,
                .bounds = {612, 212, 22, 22}, .tabIndex = 32, .visible = false, .alignment = 2},
      /* 50 */ {.name = "TypeFieldA1", .kind = TextField, .parent = "TabPanel1", .page = 1,
                .bounds = {612, 242, 22, 22}, .tabIndex = 33, .visible = false, .alignment = 2},
      /* 51 */ {.name = "CheckBoxA7", .kind = CheckBox, .parent = "TabPanel1", .page = 1, .bounds = {70, 320, 190, 22},
                .tabIndex = 34, .text = "Reordering copy items"},
      /* 52 */ {.name = "EditFieldA7", .kind = TextField, .parent = "TabPanel1", .page = 1,
                .bounds = {300, 320, 30, 22}, .tabIndex = 35, .visible = false, .alignment = 2},
      /* 53 */ {.name = "PopupMenuA7", .kind = PopupMenu, .parent = "TabPanel1", .page = 1,
                .bounds = {90, 355, 170, 20}, .tabIndex = 36,
                .items = {"- Choose one -", "By date of creation", "By name, ascending", "By name, descending",
                          "By user configuration"}},
      /* 54 */ {.name = "EditFieldA7b", .kind = TextField, .parent = "TabPanel1", .page = 1,
                .bounds = {300, 355, 30, 22}, .tabIndex = 37, .visible = false, .alignment = 2},
      // "Preview".
      /* 55 */ {.name = "GroupBox5", .kind = GroupBox, .parent = "TabPanel1", .page = 1, .bounds = {350, 305, 255, 90},
                .tabIndex = 38, .text = "Preview"},
      /* 56 */ {.name = "CheckBoxA8", .kind = CheckBox, .parent = "GroupBox5", .page = 1, .bounds = {370, 335, 100, 20},
                .tabIndex = 0, .text = "Border"},
      /* 57 */ {.name = "RadioButtonA1", .kind = RadioButton, .index = 0, .parent = "GroupBox5", .page = 1,
                .bounds = {370, 360, 80, 20}, .tabIndex = 1, .text = "Stretch"},
      /* 58 */ {.name = "RadioButtonA1", .kind = RadioButton, .index = 1, .parent = "GroupBox5", .page = 1,
                .bounds = {470, 360, 80, 20}, .tabIndex = 2, .text = "Resize"},
      /* 59 */ {.name = "EditFieldA8", .kind = TextField, .parent = "GroupBox5", .page = 1,
                .bounds = {560, 335, 30, 22}, .tabIndex = 3, .visible = false, .alignment = 2},
      /* 60 */ {.name = "EditFieldA8a", .kind = TextField, .parent = "GroupBox5", .page = 1,
                .bounds = {560, 360, 30, 22}, .tabIndex = 4, .visible = false, .alignment = 2},
      /* 61 */ {.name = "EditFieldA9", .kind = TextField, .parent = "TabPanel1", .page = 1,
                .bounds = {300, 390, 30, 22}, .tabIndex = 39, .visible = false, .alignment = 2},
      /* 62 */ {.name = "CheckBoxA9", .kind = CheckBox, .parent = "TabPanel1", .page = 1, .bounds = {70, 390, 220, 22},
                .tabIndex = 40, .text = "Confirm clipboard imports"},
      /* 63 */ {.name = "CheckBoxA10", .kind = CheckBox, .parent = "TabPanel1", .page = 1,
                .bounds = {70, 415, 220, 22}, .tabIndex = 41, .text = "Keep ratio"},
      /* 64 */ {.name = "EditFieldA10", .kind = TextField, .parent = "TabPanel1", .page = 1,
                .bounds = {300, 415, 30, 22}, .tabIndex = 42, .visible = false, .alignment = 2},
      // Page "Backup".
      /* 65 */ {.name = "GroupBoxD1", .kind = GroupBox, .parent = "TabPanel1", .page = 4, .bounds = {70, 80, 340, 120},
                .tabIndex = 0, .text = "Backup folder"},
      /* 66 */ {.name = "DefaultFieldD1", .kind = TextField, .parent = "GroupBoxD1", .page = 4,
                .bounds = {160, 120, 230, 22}, .tabIndex = 0, .enabled = false},
      /* 67 */ {.name = "StaticTextD1", .kind = Label, .parent = "GroupBoxD1", .page = 4, .bounds = {90, 120, 70, 22},
                .tabIndex = 1, .text = "Location:"},
      /* 68 */ {.name = "OpenButtonD1", .kind = PushButton, .parent = "GroupBoxD1", .page = 4,
                .bounds = {250, 150, 76, 20}, .tabIndex = 2, .text = "Show"},
      /* 69 */ {.name = "SetButtonD1", .kind = PushButton, .parent = "GroupBoxD1", .page = 4,
                .bounds = {160, 150, 76, 20}, .tabIndex = 3, .text = "Set"},
      /* 70 */ {.name = "LastFieldD1", .kind = TextField, .parent = "TabPanel1", .page = 4,
                .bounds = {190, 220, 200, 22}, .tabIndex = 1, .enabled = false},
      /* 71 */ {.name = "LastFieldD2", .kind = TextField, .parent = "TabPanel1", .page = 4,
                .bounds = {190, 250, 200, 22}, .tabIndex = 2, .enabled = false},
      /* 72 */ {.name = "StaticTextD2", .kind = Label, .parent = "TabPanel1", .page = 4, .bounds = {70, 220, 120, 22},
                .tabIndex = 3, .text = "Last file name:"},
      /* 73 */ {.name = "StaticTextD3", .kind = Label, .parent = "TabPanel1", .page = 4, .bounds = {70, 250, 120, 22},
                .tabIndex = 4, .text = "Last backup date:"},
      // On the window, outside the tab panel.
      /* 74 */ {.name = "CloseButton1", .kind = PushButton, .bounds = {302, 510, 76, 20}, .tabIndex = 15,
                .text = "Quit"},
      /* 77 */ {.name = "OkayField0", .kind = TextField, .bounds = {40, 510, 20, 22}, .tabIndex = 18,
                .visible = false, .helpTag = "For CloseButton1", .lockLeft = true, .lockTop = true},
      // "Window position", beyond the window's right edge.
      /* 78 */ {.name = "GroupBox1", .kind = GroupBox, .bounds = {700, 80, 145, 130}, .tabIndex = 19,
                .text = "Window position",
                .helpTag = "Control the position of each window.  If you set each of the horizontal and vertical "
                           "positions to 0, then the application window will open at the top left corner of the "
                           "desktop.  Other windows will follow accordingly."},
      /* 79 */ {.name = "StaticText3", .kind = Label, .parent = "GroupBox1", .bounds = {730, 115, 20, 20},
                .tabIndex = 0, .text = "H:"},
      /* 80 */ {.name = "ExFieldA1", .kind = TextField, .parent = "GroupBox1", .bounds = {760, 115, 50, 22},
                .tabIndex = 1, .alignment = 2, .helpTag = "Number of pixels from the left edge of the desktop"},
      /* 81 */ {.name = "StaticText4", .kind = Label, .parent = "GroupBox1", .bounds = {730, 140, 20, 20},
                .tabIndex = 2, .text = "V:"},
      /* 82 */ {.name = "ExFieldA2", .kind = TextField, .parent = "GroupBox1", .bounds = {760, 140, 50, 22},
                .tabIndex = 3, .alignment = 2, .helpTag = "Number of pixels from the top of the desktop"},
      /* 83 */ {.name = "DefaultButtonA1", .kind = PushButton, .parent = "GroupBox1", .bounds = {739, 172, 76, 20},
                .tabIndex = 4, .text = "Default", .helpTag = "Default values and 480 pixels and 360 pixels"},
  };
  return designs;
}

const WindowDesign& WindowPDesign() {
  static const WindowDesign design{.width = 680, .height = 560, .minWidth = 400, .minHeight = 430, .maxWidth = 800,
                                   .maxHeight = 820, .frame = 0, .title = "Preferences", .visible = false};
  return design;
}

const WindowDesign& Window1Design() {
  static const WindowDesign design{.width = 0, .height = 0, .minWidth = 64, .minHeight = 30, .maxWidth = 32000,
                                   .maxHeight = 32000, .frame = 6, .title = "", .visible = true};
  return design;
}

const TimerDesign& ValidationTimerDesign() {
  static const TimerDesign design{.mode = 2, .period = 250};
  return design;
}
