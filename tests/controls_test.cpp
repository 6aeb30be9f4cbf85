/*
 * Checks the property registries and the set applier of the control framework. Each kind's
 * ClassInfo must find every entry its design sets carry, with the declared type. fw::SetProperties
 * must decode byte sets built with testsupport::SetBytes into the real controls: integers,
 * booleans, colours, empty and long strings, "\r"-separated lists, names in any letter case and
 * entries that are read but ignored. Sets that do not fit the target must raise
 * PropertySetException. The cases are tables, and each builds a fresh window with
 * MakeControlWindow so no state carries between them.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <sstream>

#include "framework/controls.h"
#include "framework/errors.h"
#include "support/control_window.h"

namespace {

using fw::PropertyType;
using testsupport::ControlWindow;
using testsupport::SetBytes;

// ---- Registries: every entry that the design sets carry for a kind is a property of that kind ----

struct KindEntries {
  // Kind name used in failure messages.
  const char* kind;
  // Registry looked up for each listed entry.
  const fw::ClassInfo& info;
  const char* entries;  // in set order, separated by ", "
};

// The declared type of each entry name; "Value" depends on the kind.
PropertyType ExpectedType(const std::string& kind, const std::string& name) {
  // Built once and shared by every call. One name has one type across all kinds, except "Value".
  static const std::map<std::string, PropertyType> types = {
      {"Name", PropertyType::String},          {"Index", PropertyType::Int32},
      {"Left", PropertyType::Int32},           {"Top", PropertyType::Int32},
      {"Width", PropertyType::Int32},          {"Height", PropertyType::Int32},
      {"LockLeft", PropertyType::Boolean},     {"LockTop", PropertyType::Boolean},
      {"LockRight", PropertyType::Boolean},    {"LockBottom", PropertyType::Boolean},
      {"TabPanelIndex", PropertyType::Int32},  {"TabIndex", PropertyType::Int32},
      {"TabStop", PropertyType::Boolean},      {"Visible", PropertyType::Boolean},
      {"HelpTag", PropertyType::String},       {"AutoDeactivate", PropertyType::Boolean},
      {"Enabled", PropertyType::Boolean},      {"TextFont", PropertyType::String},
      {"Bold", PropertyType::Boolean},         {"Italic", PropertyType::Boolean},
      {"Underline", PropertyType::Boolean},    {"InitialParent", PropertyType::String},
      {"TabDefinition", PropertyType::String}, {"SmallTabs", PropertyType::Boolean},
      {"Caption", PropertyType::String},       {"State", PropertyType::Int32},
      {"DataSource", PropertyType::String},    {"DataField", PropertyType::String},
      {"Border", PropertyType::Boolean},       {"Password", PropertyType::Boolean},
      {"UseFocusRing", PropertyType::Boolean}, {"TextColor", PropertyType::Color},
      {"BackColor", PropertyType::Color},      {"Format", PropertyType::String},
      {"CueText", PropertyType::String},       {"Text", PropertyType::String},
      {"Mask", PropertyType::String},          {"ReadOnly", PropertyType::Boolean},
      {"LimitText", PropertyType::Int32},      {"AcceptTabs", PropertyType::Boolean},
      {"Alignment", PropertyType::Int32},      {"AcceptFocus", PropertyType::Boolean},
      {"TextAlign", PropertyType::Int32},      {"Multiline", PropertyType::Boolean},
      {"Selectable", PropertyType::Boolean},   {"Transparent", PropertyType::Boolean},
      {"Default", PropertyType::Boolean},      {"Cancel", PropertyType::Boolean},
      {"ButtonStyle", PropertyType::Int32},    {"InitialValue", PropertyType::String},
      {"ListIndex", PropertyType::Int32},      {"Mode", PropertyType::Int32},
      {"Period", PropertyType::Int32},
  };
  // A TabPanel's Value is the selected page number; for the other kinds it is an on/off flag.
  if (name == "Value") {
    return kind == "TabPanel" ? PropertyType::Int32 : PropertyType::Boolean;
  }
  // at throws std::out_of_range for a name missing from the table, so a listed entry without a
  // declared type fails the test.
  return types.at(name);
}

// Entries are checked in the order a design set carries them.
TEST(ControlRegistry, EveryEntryOfEachKindIsFoundWithItsType) {
  // Timer carries only Mode and Period, none of the geometry entries the rectangular kinds share.
  const KindEntries kinds[] = {
      {"TabPanel", fw::TabPanel::ClassOf(),
       "Name, Index, Left, Top, Width, Height, LockLeft, LockTop, LockRight, LockBottom, TabPanelIndex, TabIndex, "
       "TabStop, TabDefinition, SmallTabs, Value, Visible, HelpTag, AutoDeactivate, Enabled, TextFont, Bold, Italic, "
       "Underline, InitialParent"},
      {"CheckBox", fw::CheckBox::ClassOf(),
       "Name, Index, Left, Top, Width, Height, LockLeft, LockTop, LockRight, LockBottom, TabPanelIndex, TabIndex, "
       "TabStop, Caption, Enabled, Visible, HelpTag, AutoDeactivate, TextFont, Bold, Italic, Underline, State, Value, "
       "DataSource, DataField, InitialParent"},
      {"TextField", fw::TextField::ClassOf(),
       "Name, Index, Left, Top, Width, Height, LockLeft, LockTop, LockRight, LockBottom, TabPanelIndex, TabIndex, "
       "TabStop, Border, Password, UseFocusRing, TextColor, BackColor, Enabled, Format, Visible, HelpTag, "
       "AutoDeactivate, TextFont, Bold, Italic, Underline, CueText, Text, Mask, ReadOnly, LimitText, AcceptTabs, "
       "Alignment, DataSource, DataField, InitialParent"},
      {"UpDownArrows", fw::UpDownArrows::ClassOf(),
       "Name, Index, Left, Top, Width, Height, LockLeft, LockTop, LockRight, LockBottom, TabPanelIndex, TabIndex, "
       "TabStop, InitialParent, Visible, HelpTag, AutoDeactivate, Enabled, AcceptFocus"},
      {"Label", fw::Label::ClassOf(),
       "Name, Index, Left, Top, Width, Height, LockLeft, LockTop, LockRight, LockBottom, TabPanelIndex, TabIndex, "
       "Text, TextAlign, TextColor, Multiline, Enabled, Visible, Selectable, Transparent, HelpTag, AutoDeactivate, "
       "TextFont, Bold, Italic, Underline, DataSource, DataField, InitialParent"},
      {"GroupBox", fw::GroupBox::ClassOf(),
       "Name, Index, Left, Top, Width, Height, LockLeft, LockTop, LockRight, LockBottom, TabPanelIndex, TabIndex, "
       "Caption, Enabled, Visible, HelpTag, AutoDeactivate, TextFont, Bold, Italic, Underline, InitialParent"},
      {"PushButton", fw::PushButton::ClassOf(),
       "Name, Index, Left, Top, Width, Height, LockLeft, LockTop, LockRight, LockBottom, TabPanelIndex, TabIndex, "
       "TabStop, Caption, Default, Cancel, Enabled, Visible, HelpTag, AutoDeactivate, ButtonStyle, TextFont, Bold, "
       "Italic, Underline, InitialParent"},
      {"PopupMenu", fw::PopupMenu::ClassOf(),
       "Name, Index, Left, Top, Width, Height, LockLeft, LockTop, LockRight, LockBottom, TabPanelIndex, TabIndex, "
       "TabStop, Enabled, InitialValue, ListIndex, Visible, HelpTag, AutoDeactivate, TextFont, Bold, Italic, "
       "Underline, DataSource, DataField, InitialParent"},
      {"RadioButton", fw::RadioButton::ClassOf(),
       "Name, Index, Left, Top, Width, Height, LockLeft, LockTop, LockRight, LockBottom, TabPanelIndex, TabIndex, "
       "TabStop, Caption, Enabled, Visible, HelpTag, AutoDeactivate, TextFont, Bold, Italic, Underline, Value, "
       "InitialParent"},
      {"Timer", fw::Timer::ClassOf(), "Mode, Period"},
  };
  // getline splits on ',' and the erase strips the space after it, so "Name, Index" yields "Name"
  // then "Index".
  for (const KindEntries& kind : kinds) {
    std::stringstream entries(kind.entries);
    std::string name;
    while (std::getline(entries, name, ',')) {
      name.erase(0, name.find_first_not_of(' '));
      const fw::Property* property = kind.info.FindProperty(name);
      // Stops the test at the first missing entry, since property is dereferenced next.
      ASSERT_NE(property, nullptr) << kind.kind << "." << name;
      EXPECT_EQ(property->type, ExpectedType(kind.kind, name)) << kind.kind << "." << name;
    }
  }
}

// ---- The applier with the real control classes ----

class ControlsTest : public testing::Test {
 protected:
  // Held for each test so the windows built inside have their desktop.
  testsupport::DesktopScope scope;
};

// One applier case: a label for the trace, a factory for the target, the set to apply and the
// checks to run afterwards.
struct ApplyCase {
  const char* what;
  // Builds the target inside the test window and returns it as a plain Object.
  std::function<std::shared_ptr<fw::Object>(ControlWindow&)> make;
  SetBytes set;
  std::function<void(fw::Object&)> check;
};

// Builds a control without applying any set and registers it as "Probe", so the case's set is the
// only one applied.
template <class T>
std::function<std::shared_ptr<fw::Object>(ControlWindow&)> Make() {
  return [](ControlWindow& window) {
    auto control = fw::New<T>(window);
    control->Constructor();
    window.AddControl("Probe", control);
    return control;
  };
}

TEST_F(ControlsTest, SetsApplyEachEncodingToTheRealControls) {
  // 300 bytes, longer than 255.
  const std::string longTag(300, 'x');
  const ApplyCase cases[] = {
      {"Int32 big-endian, and the smallest Int32 as Index", Make<fw::TextField>(),
       SetBytes().Int("Index", std::numeric_limits<int32_t>::min()).Bounds(258, 3, 680, 22),
       [](fw::Object& o) {
         // The smallest Int32 equals kNoArrayIndex, so it marks a control outside any control
         // array.
         auto& field = dynamic_cast<fw::TextField&>(o);
         EXPECT_EQ(field.Index(), std::numeric_limits<int32_t>::min());
         EXPECT_EQ(field.Index(), fw::kNoArrayIndex);
         EXPECT_EQ(field.Left(), 258);
         // Left 258, top 3, width 680, height 22 go to the widget's geometry unchanged.
         EXPECT_EQ(field.Widget()->geometry(), QRect(258, 3, 680, 22));
       }},
      {"Index 0 makes a first array member", Make<fw::RadioButton>(), SetBytes().Int("Index", 0),
       [](fw::Object& o) { EXPECT_EQ(dynamic_cast<fw::RadioButton&>(o).Index(), 0); }},
      {"Boolean", Make<fw::CheckBox>(), SetBytes().Bool("Visible", false).Bool("Enabled", false).Bool("Value", true),
       [](fw::Object& o) {
         auto& box = dynamic_cast<fw::CheckBox&>(o);
         EXPECT_FALSE(box.Visible());
         EXPECT_TRUE(box.Widget()->isHidden());
         EXPECT_FALSE(box.Widget()->isEnabled());
         EXPECT_TRUE(box.Value());
       }},
      {"Color bytes are red, green, blue", Make<fw::Label>(), SetBytes().Rgb("TextColor", 0xCC, 0x00, 0x00),
       [](fw::Object& o) {
         auto& label = dynamic_cast<fw::Label&>(o);
         // The three bytes are red, green, blue in that order: 0xCC is 204.
         EXPECT_EQ(label.TextColor(), (fw::Color{204, 0, 0}));
         EXPECT_EQ(label.Widget()->palette().color(QPalette::Active, QPalette::WindowText), QColor(204, 0, 0));
       }},
      {"A field's colours", Make<fw::TextField>(),
       SetBytes().Rgb("TextColor", 0xFF, 0x00, 0x80).Rgb("BackColor", 0x10, 0x20, 0x30),
       [](fw::Object& o) {
         auto& field = dynamic_cast<fw::TextField&>(o);
         EXPECT_EQ(field.TextColor(), (fw::Color{255, 0, 128}));
         EXPECT_EQ(field.Widget()->palette().color(QPalette::Active, QPalette::Text), QColor(255, 0, 128));
         // BackColor 0x10, 0x20, 0x30 becomes the Base role as 16, 32, 48.
         EXPECT_EQ(field.Widget()->palette().color(QPalette::Active, QPalette::Base), QColor(16, 32, 48));
       }},
      {"An empty string is four zero bytes", Make<fw::PushButton>(),
       SetBytes().Str("HelpTag", "").Str("Caption", "Quit").Bool("Default", false),
       [](fw::Object& o) {
         // An empty help tag must not shift the entries decoded after it.
         auto& button = dynamic_cast<fw::PushButton&>(o);
         EXPECT_EQ(button.HelpTag(), "");
         EXPECT_EQ(button.Caption(), "Quit");
       }},
      {"A string longer than 255 bytes", Make<fw::GroupBox>(),
       SetBytes().Str("HelpTag", longTag).Str("Caption", "Window position"),
       [longTag](fw::Object& o) {
         auto& box = dynamic_cast<fw::GroupBox&>(o);
         // The full 300 bytes must survive, both in the property and in the widget's tool tip.
         EXPECT_EQ(box.HelpTag(), longTag);
         EXPECT_EQ(box.Widget()->toolTip().toStdString(), longTag);
         EXPECT_EQ(box.Caption(), "Window position");
       }},
      {"A list of four items; ListIndex 0 selects the first", Make<fw::PopupMenu>(),
       SetBytes().Str("InitialValue", "- Choose one -\rWindows BMP\rJPEG\rPNG").Int("ListIndex", 0),
       [](fw::Object& o) {
         auto& menu = dynamic_cast<fw::PopupMenu&>(o);
         // Four "\r"-separated items. List counts from 0, so List(1) is the second item.
         ASSERT_EQ(menu.ListCount(), 4);
         EXPECT_EQ(menu.List(1), "Windows BMP");
         EXPECT_EQ(menu.List(3), "PNG");
         EXPECT_EQ(menu.ListIndex(), 0);
         EXPECT_EQ(menu.Text(), "- Choose one -");
       }},
      {"Page titles", Make<fw::TabPanel>(),
       SetBytes().Str("TabDefinition", "Settings\rExport\rMail\rBackup").Int("Value", 2),
       [](fw::Object& o) {
         auto& panel = dynamic_cast<fw::TabPanel&>(o);
         auto* tabs = static_cast<QTabWidget*>(panel.Widget());
         ASSERT_EQ(panel.PanelCount(), 4);
         EXPECT_EQ(tabs->tabText(0), "Settings");
         EXPECT_EQ(tabs->tabText(3), "Backup");
         // Four titles give four pages, and Value 2 selects the third.
         EXPECT_EQ(panel.Value(), 2);
       }},
      {"Names in another letter case", Make<fw::Label>(),
       SetBytes().Bool("Multiline", true).Str("TEXT", "Max display").Int("textalign", 2),
       [](fw::Object& o) {
         auto& label = dynamic_cast<fw::Label&>(o);
         // Entry names match regardless of letter case: "TEXT" and "textalign" still reach Text
         // and TextAlign.
         EXPECT_TRUE(static_cast<QLabel*>(label.Widget())->wordWrap());
         EXPECT_EQ(label.Text(), "Max display");
         EXPECT_EQ(label.TextAlign(), 2);
       }},
      {"A timer's set", Make<fw::Timer>(), SetBytes().Int("Mode", 2).Int("Period", 250),
       [](fw::Object& o) {
         auto& timer = dynamic_cast<fw::Timer&>(o);
         EXPECT_EQ(timer.Mode(), 2);
         EXPECT_EQ(timer.Period(), 250);
       }},
      {"Ignored entries are read past", Make<fw::TextField>(),
       SetBytes()
           .Bool("LockLeft", true)
           .Bool("AutoDeactivate", true)
           .Str("DataSource", "db")
           .Str("DataField", "x")
           .Str("Format", "")
           .Bool("UseFocusRing", true)
           .Str("Text", "after"),
       [](fw::Object& o) { EXPECT_EQ(dynamic_cast<fw::TextField&>(o).Text(), "after"); }},
  };
  // SCOPED_TRACE tags each failure with the case's description.
  for (const ApplyCase& test : cases) {
    SCOPED_TRACE(test.what);
    std::shared_ptr<fw::Object> object;
    // Each case gets its own window and target, so earlier sets cannot affect later ones.
    auto window = testsupport::MakeControlWindow([&](ControlWindow& w) { object = test.make(w); });
    ASSERT_NO_THROW(fw::SetProperties(*object, test.set.bytes()));
    test.check(*object);
  }
}

TEST_F(ControlsTest, WindowSetNamesMacProcIdInAnotherCase) {
  // A null builder gives a window with no controls, and the set is applied to the window itself.
  auto window = testsupport::MakeControlWindow(nullptr);
  EXPECT_NO_THROW(fw::SetProperties(*window, SetBytes().Int("MacProcID", 0).bytes()));
}

TEST_F(ControlsTest, SetsThatDoNotFitRaisePropertySetException) {
  // The complete encoding of one Text entry, used whole only to make a truncated copy.
  const std::string textEntry = SetBytes().Str("Text", "abc").bytes();
  const std::pair<const char*, std::string> cases[] = {
      {"a name the label lacks", SetBytes().Str("Caption", "x").bytes()},
      {"a Mode on a control", SetBytes().Int("Mode", 2).bytes()},
      {"an Int32 cut short", SetBytes().Int("Left", 1).bytes().substr(0, 7)},
      {"a string shorter than its length", textEntry.substr(0, textEntry.size() - 1)},
      {"a name without its value", std::string("Text")},
  };
  for (const auto& [what, set] : cases) {
    SCOPED_TRACE(what);
    std::shared_ptr<fw::Label> label;
    // A fresh label for each case, so an applier that stopped partway leaves nothing behind for
    // the next one.
    auto window = testsupport::MakeControlWindow([&](ControlWindow& w) { label = w.Add<fw::Label>("L", SetBytes()); });
    EXPECT_THROW(fw::SetProperties(*label, set), fw::PropertySetException);
  }
}

}  // namespace
