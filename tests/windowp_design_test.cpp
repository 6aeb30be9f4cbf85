/*
 * Checks the design sets that carry the preferences window's design. It covers the writer's byte
 * encoding of each value type, the exact bytes and lengths of chosen sets, each control kind's
 * entry order, shared and individual values, and the design table's parent and page rules. Every
 * set also makes the round trip through SetProperties onto a fresh control, window or timer. A
 * Recorder reads sets back without applying them: it copies a real class's property names and
 * types and only records each entry. ControlDesigns and ControlDesignSets run in parallel, one set
 * per design at the same index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/controls.h"
#include "framework/property_set_writer.h"
#include "framework/window.h"
#include "menus/window1.h"
#include "prefs_window/design_sets.h"
#include "prefs_window/design_tables.h"

using namespace std::string_literals;

namespace {

// ---- The writer ----

struct WriterCase {
  const char* what;
  std::function<void(fw::PropertySetWriter&)> write;
  std::string expected;
};

// The s suffix on any piece of a concatenated literal makes the whole a std::string, so its NUL
// bytes are kept; splitting the pieces ends each hex escape where it is written.
TEST(PropertySetWriter, EncodesEachTypeAsTheApplierReadsIt) {
  // Each entry is its name, one space, then the value. An Int32 is four big-endian bytes: 680 is
  // 2·256 + 168, so \0\0\x02\xA8, and -1 is all 0xFF. A Boolean is one byte, and a Colour is its
  // red, green and blue bytes. A String is a four-byte big-endian length and then its bytes (300
  // is 0x012C). A list is one String of its items joined by carriage returns: 14 + 11 + 4 + 3
  // bytes plus three separators make 35, or 0x23.
  const std::vector<WriterCase> cases = {
      {"Int32 zero", [](auto& w) { w.AddInt32("Placement", 0); }, "Placement \0\0\0\0"s},
      {"Int32 big-endian", [](auto& w) { w.AddInt32("Width", 680); }, "Width \0\0\x02\xA8"s},
      {"Int32 minus one", [](auto& w) { w.AddInt32("Left", -1); }, "Left \xFF\xFF\xFF\xFF"s},
      {"Int32 smallest", [](auto& w) { w.AddInt32("Index", std::numeric_limits<int32_t>::min()); },
       "Index \x80\0\0\0"s},
      {"Boolean true", [](auto& w) { w.AddBoolean("Composite", true); }, "Composite \x01"s},
      {"Boolean false", [](auto& w) { w.AddBoolean("Visible", false); }, "Visible \0"s},
      {"Color red first", [](auto& w) { w.AddColor("TextColor", fw::Color{0xCC, 0x00, 0x00}); },
       "TextColor \xCC\0\0"s},
      {"Color all three", [](auto& w) { w.AddColor("TextColor", fw::Color{0xFF, 0x00, 0x80}); },
       "TextColor \xFF\0\x80"s},
      {"empty String", [](auto& w) { w.AddString("Title", ""); }, "Title \0\0\0\0"s},
      {"String", [](auto& w) { w.AddString("Title", "Preferences"); }, "Title \0\0\0\x0B" "Preferences"s},
      {"String over 255 bytes", [](auto& w) { w.AddString("HelpTag", std::string(300, 'x')); },
       "HelpTag \0\0\x01\x2C"s + std::string(300, 'x')},
      {"list of one item", [](auto& w) { w.AddList("InitialValue", {"PNG"}); }, "InitialValue \0\0\0\x03" "PNG"s},
      {"list items between carriage returns",
       [](auto& w) { w.AddList("InitialValue", {"- Choose one -", "Windows BMP", "JPEG", "PNG"}); },
       "InitialValue \0\0\0\x23" "- Choose one -\rWindows BMP\rJPEG\rPNG"s},
      {"entries back to back", [](auto& w) { w.AddInt32("Mode", 2).AddInt32("Period", 250); },
       "Mode \0\0\0\x02" "Period \0\0\0\xFA"s},
      {"value typed by its alternative",
       [](auto& w) {
         // Add picks each encoding from the value's alternative, giving the same bytes as the four
         // typed calls.
         w.Add("A", int32_t{7}).Add("B", true).Add("C", fw::Color{1, 2, 3}).Add("D", std::string("x"));
       },
       "A \0\0\0\x07" "B \x01" "C \x01\x02\x03" "D \0\0\0\x01" "x"s},
  };
  for (const WriterCase& c : cases) {
    fw::PropertySetWriter writer;
    c.write(writer);
    EXPECT_EQ(writer.Bytes(), c.expected) << c.what;
  }
}

TEST(PropertySetWriter, RefusesANameTheApplierCouldNotReadBack) {
  fw::PropertySetWriter writer;
  // A name is read back up to its first space, so one that holds a space, or an empty one, is
  // refused with invalid_argument, and a refused call leaves nothing written.
  EXPECT_THROW(writer.AddInt32("Two words", 1), std::invalid_argument);
  EXPECT_THROW(writer.AddBoolean("", true), std::invalid_argument);
  EXPECT_TRUE(writer.Bytes().empty());
}

// An object with one property of each type, to read a written set back.
class Sample : public fw::Object {
 public:
  // Registers four setters by property name, with fw::Object as base; Class returns this info, so
  // SetProperties finds each entry's name here and calls the matching setter with the decoded
  // value.
  static const fw::ClassInfo& ClassOf() {
    static const fw::ClassInfo info{"Sample",
                                    &fw::Object::ClassOf(),
                                    {fw::Prop<&Sample::SetCount>("Count"), fw::Prop<&Sample::SetOn>("On"),
                                     fw::Prop<&Sample::SetTint>("Tint"), fw::Prop<&Sample::SetWords>("Words")}};
    return info;
  }
  const fw::ClassInfo& Class() const override { return ClassOf(); }
  void SetCount(int32_t value) { count = value; }
  void SetOn(bool value) { on = value; }
  void SetTint(fw::Color value) { tint = value; }
  void SetWords(const std::string& value) { words = value; }

  int32_t count = 0;
  bool on = false;
  fw::Color tint;
  std::string words;
};

// The list comes back as the single String it was written as: the empty item leaves two carriage
// returns side by side, and the space inside an item stays.
TEST(PropertySetWriter, WhatItWritesTheApplierReadsBack) {
  fw::PropertySetWriter writer;
  writer.AddInt32("Count", -123456789)
      .AddBoolean("On", true)
      .AddColor("Tint", fw::Color{0xCC, 0x01, 0x02})
      .AddList("Words", {"a b", "", "c"});
  Sample sample;
  fw::SetProperties(sample, writer.Bytes());
  EXPECT_EQ(sample.count, -123456789);
  EXPECT_TRUE(sample.on);
  EXPECT_EQ(sample.tint, (fw::Color{0xCC, 0x01, 0x02}));
  EXPECT_EQ(sample.words, "a b\r\rc");
}

// ---- Reading the system's sets back, entry by entry, with the real classes' property types ----

using Entry = std::pair<std::string, fw::PropertyValue>;

class Recorder : public fw::Object {
 public:
  // Copies the name and type of every property of the real class and of each base up its chain,
  // and gives each one a setter that only appends the entry. SetProperties then decodes a set with
  // the real types, in the set's own order, without touching a real control. Its own base is null,
  // so lookup sees only the copies.
  explicit Recorder(const fw::ClassInfo& real) : info_{"Recorder", nullptr, {}} {
    for (const fw::ClassInfo* c = &real; c != nullptr; c = c->base) {
      for (const fw::Property& property : c->properties) {
        auto record = [name = std::string(property.name)](fw::Object& o, const fw::PropertyValue& v) {
          static_cast<Recorder&>(o).entries.emplace_back(name, v);
        };
        info_.properties.push_back({property.name, property.type, record});
      }
    }
  }
  const fw::ClassInfo& Class() const override { return info_; }
  std::vector<Entry> entries;

 private:
  fw::ClassInfo info_;
};

// Maps each kind to its framework class; a value outside the listed kinds reaches the throw.
const fw::ClassInfo& ClassOfKind(ControlKind kind) {
  switch (kind) {
    case ControlKind::TabPanel: return fw::TabPanel::ClassOf();
    case ControlKind::CheckBox: return fw::CheckBox::ClassOf();
    case ControlKind::TextField: return fw::TextField::ClassOf();
    case ControlKind::UpDownArrows: return fw::UpDownArrows::ClassOf();
    case ControlKind::Label: return fw::Label::ClassOf();
    case ControlKind::GroupBox: return fw::GroupBox::ClassOf();
    case ControlKind::PushButton: return fw::PushButton::ClassOf();
    case ControlKind::PopupMenu: return fw::PopupMenu::ClassOf();
    case ControlKind::RadioButton: return fw::RadioButton::ClassOf();
  }
  throw std::logic_error("kind");
}

// Gives the entries in the order the set holds them.
std::vector<Entry> Decode(const fw::ClassInfo& real, const std::string& set) {
  Recorder recorder(real);
  fw::SetProperties(recorder, set);
  return recorder.entries;
}

// The set of one control object (an array member by name and index).
const std::string& ControlDesignSet(std::string_view name, int32_t index = fw::kNoArrayIndex) {
  // The i-th set belongs to the i-th design; a name and index with no design throws, and the
  // default index finds controls outside an array.
  for (size_t i = 0; i < ControlDesigns().size(); ++i) {
    if (ControlDesigns()[i].name == name && ControlDesigns()[i].index == index) {
      return ControlDesignSets()[i];
    }
  }
  throw std::logic_error("no control named " + std::string(name));
}

// The decoded entries of one control's set, by name (letter case as the framework registers it).
std::map<std::string, fw::PropertyValue> EntriesOf(std::string_view name, int32_t index = fw::kNoArrayIndex) {
  // Decodes with the class of the design's kind; emplace keeps the first value if a name came
  // twice.
  for (size_t i = 0; i < ControlDesigns().size(); ++i) {
    const ControlDesign& d = ControlDesigns()[i];
    if (d.name == name && d.index == index) {
      std::map<std::string, fw::PropertyValue> byName;
      for (auto& [entryName, value] : Decode(ClassOfKind(d.kind), ControlDesignSets()[i])) {
        byName.emplace(entryName, value);
      }
      return byName;
    }
  }
  throw std::logic_error("no such control");
}

// ---- Golden sets ----

const std::string kWindowPSet =
    "Placement \0\0\0\0"s "Width \0\0\x02\xA8"s "Height \0\0\x02\x30"s "MinWidth \0\0\x01\x90"s
    "MinHeight \0\0\x01\xAE"s "MaxWidth \0\0\x03\x20"s "MaxHeight \0\0\x03\x34"s "Frame \0\0\0\0"s
    "Composite \x01"s "HasBackColor \0"s "BackColor \xFF\xFF\xFF"s "Title \0\0\0\x0B"s "Preferences"
    "Visible \0"s "FullScreen \0"s "MenuBarVisible \x01"s "CloseButton \0"s "Resizeable \0"s "LiveResize \0"s
    "MaximizeButton \0"s "MinimizeButton \0"s "MacProcID \0\0\0\0"s;

const std::string kWindow1Set =
    "Placement \0\0\0\0"s "Width \0\0\0\0"s "Height \0\0\0\0"s "MinWidth \0\0\0\x40"s "MinHeight \0\0\0\x1E"s
    "MaxWidth \0\0\x7D\0"s "MaxHeight \0\0\x7D\0"s "Frame \0\0\0\x06"s "Composite \x01"s "HasBackColor \0"s
    "BackColor \xFF\xFF\xFF"s "Title \0\0\0\0"s "Visible \x01"s "FullScreen \0"s "MenuBarVisible \x01"s
    "CloseButton \0"s "Resizeable \0"s "LiveResize \0"s "MaximizeButton \0"s "MinimizeButton \0"s
    "MacProcID \0\0\0\0"s;

const std::string kTimerSet = "Mode \0\0\0\x02"s "Period \0\0\0\xFA"s;

const std::string kUpDownArrowsA1Set =
    "Name \0\0\0\x0E"s "UpDownArrowsA1" "Index \x80\0\0\0"s "Left \0\0\0\xE4"s "Top \0\0\0\xBE"s
    "Width \0\0\0\x0D"s "Height \0\0\0\x16"s "LockLeft \0"s "LockTop \0"s "LockRight \0"s "LockBottom \0"s
    "TabPanelIndex \0\0\0\x01"s "TabIndex \0\0\0\x01"s "TabStop \0"s "InitialParent \0\0\0\x09"s "TabPanel1"
    "Visible \x01"s "HelpTag \0\0\0\0"s "AutoDeactivate \x01"s "Enabled \x01"s "AcceptFocus \0"s;

const std::string kStaticText0aSet =
    "Name \0\0\0\x0C"s "StaticText0a" "Index \x80\0\0\0"s "Left \0\0\x02\x46"s "Top \0\0\0\x6E"s
    "Width \0\0\0\x14"s "Height \0\0\0\x16"s "LockLeft \0"s "LockTop \x01"s "LockRight \x01"s "LockBottom \0"s
    "TabPanelIndex \0\0\0\x01"s "TabIndex \0\0\0\x02"s "Text \0\0\0\0"s "TextAlign \0\0\0\x01"s
    "TextColor \xCC\0\0"s "Multiline \0"s "Enabled \x01"s "Visible \x01"s "Selectable \0"s "Transparent \0"s
    "HelpTag \0\0\0\0"s "AutoDeactivate \x01"s "TextFont \0\0\0\x06"s "System" "Bold \0"s "Italic \0"s
    "Underline \0"s "DataSource \0\0\0\0"s "DataField \0\0\0\0"s "InitialParent \0\0\0\x09"s "GroupBox3";

// Each set must equal its expected bytes exactly, so any added, dropped, reordered or re-encoded
// entry fails here.
TEST(DesignSets, WholeSetsMatchTheirGoldenBytes) {
  struct Golden {
    const char* what;
    const std::string& actual;
    const std::string& expected;
  };
  const Golden goldens[] = {
      {"WindowP", WindowPDesignSet(), kWindowPSet},
      {"Window1", Window1DesignSet(), kWindow1Set},
      {"timers", TimerDesignSet(), kTimerSet},
      {"UpDownArrowsA1", ControlDesignSet("UpDownArrowsA1"), kUpDownArrowsA1Set},
      {"StaticText0a", ControlDesignSet("StaticText0a"), kStaticText0aSet},
  };
  for (const Golden& g : goldens) {
    EXPECT_EQ(g.actual, g.expected) << g.what;
  }
}

TEST(DesignSets, LengthsAreThoseOfTheDesign) {
  struct Length {
    const char* what;
    const std::string& set;
    size_t bytes;
  };
  // Whole-set byte counts, checked apart from the contents.
  const Length lengths[] = {
      {"WindowP", WindowPDesignSet(), 278},
      {"Window1", Window1DesignSet(), 267},
      {"ExFieldA1", ControlDesignSet("ExFieldA1"), 493},
      {"UpDownArrowsA1", ControlDesignSet("UpDownArrowsA1"), 239},
      {"timers", TimerDesignSet(), 20},
  };
  for (const Length& l : lengths) {
    EXPECT_EQ(l.set.size(), l.bytes) << l.what;
  }
}

TEST(DesignSets, AllButTheTimerSetAndTheArrowsSetAreLongerThan255Bytes) {
  // Gathers the two window sets, the timer set and then every control set in design order.
  std::vector<const std::string*> all = {&WindowPDesignSet(), &Window1DesignSet(), &TimerDesignSet()};
  for (const std::string& set : ControlDesignSets()) {
    all.push_back(&set);
  }
  // Both tables have one element per design, so the index pairing used throughout holds.
  ASSERT_EQ(ControlDesignSets().size(), ControlDesigns().size());
  std::vector<const std::string*> shortOnes;
  for (const std::string* set : all) {
    if (set->size() <= 255) {
      shortOnes.push_back(set);
    }
  }
  // Pointers are compared, so only the shared timer set and the arrows' own set, in gathering
  // order, may be at most 255 bytes; ControlDesignSet returns a reference into ControlDesignSets,
  // so its address matches the gathered one.
  EXPECT_EQ(shortOnes, (std::vector<const std::string*>{&TimerDesignSet(), &ControlDesignSet("UpDownArrowsA1")}));
}

TEST(DesignSets, ExFieldA1EndsWithItsParentAndCarriesItsHelpTag) {
  const std::string& set = ControlDesignSet("ExFieldA1");
  // The set must end with the parent entry: its length prefix, 9, then GroupBox1.
  const std::string tail = "InitialParent \0\0\0\x09"s "GroupBox1";
  ASSERT_GE(set.size(), tail.size());
  EXPECT_EQ(set.substr(set.size() - tail.size()), tail);
  // The help tag's prefix gives its 50-byte length, followed by the text.
  EXPECT_NE(set.find("HelpTag \0\0\0\x32"s "Number of pixels from the left edge of the desktop"), std::string::npos);
  EXPECT_NE(set.find("Alignment \0\0\0\x02"s), std::string::npos);
}

std::string Lower(std::string text) {
  // The cast to unsigned char keeps tolower defined for bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::vector<std::string> Split(const std::string& words) {
  std::vector<std::string> names;
  std::istringstream in(words);
  // Splits on whitespace and lowers each word.
  for (std::string word; in >> word;) {
    names.push_back(Lower(word));
  }
  return names;
}

// Every set of a kind has exactly the kind's entries in the kind's order, and reads back completely
// with the framework's property types.
TEST(DesignSets, EachKindHasItsEntriesInItsOrder) {
  // The twelve entries every kind starts with; the trailing space keeps the last one apart from
  // each kind's own list.
  const std::string head =
      "Name Index Left Top Width Height LockLeft LockTop LockRight LockBottom TabPanelIndex TabIndex ";
  const std::map<ControlKind, std::string> kinds = {
      {ControlKind::TabPanel,
       head + "TabStop TabDefinition SmallTabs Value Visible HelpTag AutoDeactivate Enabled TextFont Bold Italic "
               "Underline InitialParent"},
      {ControlKind::CheckBox,
       head + "TabStop Caption Enabled Visible HelpTag AutoDeactivate TextFont Bold Italic Underline State Value "
               "DataSource DataField InitialParent"},
      {ControlKind::TextField,
       head + "TabStop Border Password UseFocusRing TextColor BackColor Enabled Format Visible HelpTag "
               "AutoDeactivate TextFont Bold Italic Underline CueText Text Mask ReadOnly LimitText AcceptTabs "
               "Alignment DataSource DataField InitialParent"},
      {ControlKind::UpDownArrows,
       head + "TabStop InitialParent Visible HelpTag AutoDeactivate Enabled AcceptFocus"},
      {ControlKind::Label,
       head + "Text TextAlign TextColor Multiline Enabled Visible Selectable Transparent HelpTag AutoDeactivate "
               "TextFont Bold Italic Underline DataSource DataField InitialParent"},
      {ControlKind::GroupBox,
       head + "Caption Enabled Visible HelpTag AutoDeactivate TextFont Bold Italic Underline InitialParent"},
      {ControlKind::PushButton,
       head + "TabStop Caption Default Cancel Enabled Visible HelpTag AutoDeactivate ButtonStyle TextFont Bold "
               "Italic Underline InitialParent"},
      {ControlKind::PopupMenu,
       head + "TabStop Enabled InitialValue ListIndex Visible HelpTag AutoDeactivate TextFont Bold Italic "
               "Underline DataSource DataField InitialParent"},
      {ControlKind::RadioButton,
       head + "TabStop Caption Enabled Visible HelpTag AutoDeactivate TextFont Bold Italic Underline Value "
               "InitialParent"},
  };
  std::map<ControlKind, size_t> sets;
  for (size_t i = 0; i < ControlDesigns().size(); ++i) {
    const ControlDesign& d = ControlDesigns()[i];
    ++sets[d.kind];
    std::vector<std::string> names;
    // Both sides are lowered, so names and order count but letter case does not.
    for (const Entry& entry : Decode(ClassOfKind(d.kind), ControlDesignSets()[i])) {
      names.push_back(Lower(entry.first));
    }
    EXPECT_EQ(names, Split(kinds.at(d.kind))) << d.name;
  }
  // Each kind's order is checked on at least one set.
  for (const auto& [kind, entries] : kinds) {
    // Every listed kind must have at least one set, or its order was never checked.
    EXPECT_GT(sets[kind], 0u) << static_cast<int>(kind);
  }
  // Both window sets decode to the same 21 entries with the window class, and the timer set to 2.
  EXPECT_EQ(Decode(fw::Window::ClassOf(), WindowPDesignSet()).size(), 21u);
  EXPECT_EQ(Decode(fw::Window::ClassOf(), Window1DesignSet()).size(), 21u);
  EXPECT_EQ(Decode(fw::Timer::ClassOf(), TimerDesignSet()).size(), 2u);
}

// The values that all sets share, and the few controls that differ from them.
TEST(DesignSets, SharedValuesAndTheirExceptions) {
  const std::set<std::string> focusFields = {"MaxFieldA1",  "DefaultFieldB2", "MailFieldC1", "MailFieldC2",
                                             "MailFieldC3", "MailFieldC4",    "NameFieldA1", "NameFieldA2"};
  std::set<std::string> tabStops, focusRings, inArray, lockedLeft, lockedTop, lockedRight, lockedBottom;
  for (const ControlDesign& d : ControlDesigns()) {
    const auto entries = EntriesOf(d.name, d.index);
    const std::string name(d.name);
    // std::get throws if the entry is not a bool, and at throws if the kind lacks it, so either
    // case fails the test.
    auto boolean = [&](const char* property) { return std::get<bool>(entries.at(property)); };
    EXPECT_TRUE(boolean("AutoDeactivate")) << name;
    // The arrows carry no font entries, so only the other kinds are checked for the System font
    // without styling.
    if (d.kind != ControlKind::UpDownArrows) {
      EXPECT_EQ(std::get<std::string>(entries.at("TextFont")), "System") << name;
      EXPECT_FALSE(boolean("Bold") || boolean("Italic") || boolean("Underline")) << name;
    }
    // TabStop and UseFocusRing exist only for some kinds, so they are first checked for presence.
    if (entries.count("TabStop") && boolean("TabStop")) tabStops.insert(name);
    if (entries.count("UseFocusRing") && boolean("UseFocusRing")) focusRings.insert(name);
    // A control outside an array carries int32's smallest value as its Index; any other value
    // marks an array member, and the set keeps RadioButtonA1 once for both members.
    if (std::get<int32_t>(entries.at("Index")) != std::numeric_limits<int32_t>::min()) inArray.insert(name);
    if (boolean("LockLeft")) lockedLeft.insert(name);
    if (boolean("LockTop")) lockedTop.insert(name);
    if (boolean("LockRight")) lockedRight.insert(name);
    if (boolean("LockBottom")) lockedBottom.insert(name);
    if (d.kind == ControlKind::TextField) {
      EXPECT_TRUE(boolean("Border")) << name;
      EXPECT_EQ(std::get<fw::Color>(entries.at("BackColor")), (fw::Color{0xFF, 0xFF, 0xFF})) << name;
      EXPECT_EQ(std::get<std::string>(entries.at("Text")), "") << name;
    }
  }
  // Exactly the eight focus fields have tab stops and focus rings; no other control has either.
  EXPECT_EQ(tabStops, focusFields);
  EXPECT_EQ(focusRings, focusFields);
  EXPECT_EQ(inArray, std::set<std::string>{"RadioButtonA1"});
  EXPECT_EQ(lockedLeft, std::set<std::string>{"OkayField0"});
  EXPECT_EQ(lockedTop, (std::set<std::string>{"OkayField0", "StaticText0a", "StaticText0b"}));
  EXPECT_EQ(lockedRight, (std::set<std::string>{"StaticText0a", "StaticText0b"}));
  // OkayField0 is the only control locked on the left, and none is locked at the bottom.
  EXPECT_TRUE(lockedBottom.empty());
}

TEST(DesignSets, SpotChecksOfPerObjectValues) {
  // Each helper decodes the named control's set afresh and takes one entry of the given type.
  auto string = [](std::string_view name, const char* property, int32_t index = fw::kNoArrayIndex) {
    return std::get<std::string>(EntriesOf(name, index).at(property));
  };
  auto integer = [](std::string_view name, const char* property, int32_t index = fw::kNoArrayIndex) {
    return std::get<int32_t>(EntriesOf(name, index).at(property));
  };
  auto colour = [](std::string_view name) { return std::get<fw::Color>(EntriesOf(name).at("TextColor")); };

  // Values of several items keep the carriage returns the writer joins them with.
  EXPECT_EQ(string("TabPanel1", "TabDefinition"), "Settings\rExport\rMail\rBackup");
  EXPECT_EQ(integer("TabPanel1", "Value"), 0);
  EXPECT_EQ(string("PopupMenuA2", "InitialValue"), "- Choose one -\rWindows BMP\rJPEG\rPNG");
  EXPECT_EQ(string("PopupMenuB1", "InitialValue"),
            "- Choose one -\rBMP\rGIF\rJPEG\rJPEG-2000\rPICT\rPNG\rPSD\rSGI\rTIFF");
  EXPECT_EQ(integer("PopupMenuA1", "ListIndex"), 0);
  EXPECT_EQ(string("GroupBox4", "Caption"), "Default imge copy");
  EXPECT_EQ(string("CheckBoxA6", "Caption"), "Don't show PNG warning");
  EXPECT_EQ(string("RadioButtonA1", "Name", 1), "RadioButtonA1");
  EXPECT_EQ(integer("RadioButtonA1", "Index", 0), 0);
  EXPECT_EQ(integer("RadioButtonA1", "Index", 1), 1);
  EXPECT_EQ(string("RadioButtonA1", "Caption", 1), "Resize");
  EXPECT_EQ(colour("StaticText0b"), (fw::Color{0xCC, 0x00, 0x00}));
  EXPECT_EQ(colour("StaticText7"), (fw::Color{0xFF, 0x00, 0x80}));
  EXPECT_EQ(colour("StaticTextA1"), (fw::Color{0, 0, 0}));
  EXPECT_EQ(integer("StaticText7", "TextAlign"), 1);
  EXPECT_EQ(string("OkayField0", "HelpTag"), "For CloseButton1");
  EXPECT_EQ(string("GroupBox1", "HelpTag"),
            "Control the position of each window.  If you set each of the horizontal and vertical positions to 0, "
            "then the application window will open at the top left corner of the desktop.  Other windows will "
            "follow accordingly.");
  EXPECT_EQ(string("DefaultButtonA1", "HelpTag"), "Default values and 480 pixels and 360 pixels");
  EXPECT_EQ(integer("TabPanel1", "TabIndex"), 13);
  EXPECT_EQ(integer("CloseButton1", "Left"), 302);
  EXPECT_EQ(string("ExFieldA2", "InitialParent"), "GroupBox1");
}

// The design rows themselves: names, kinds, parents and pages fit together.
TEST(DesignTables, ParentsComeFirstAndPagesFollowThem) {
  // Walks the designs in order and remembers the first design of each name, so a parent must
  // appear before any control inside it.
  const std::vector<ControlDesign>& designs = ControlDesigns();
  std::map<ControlKind, int> perKind;
  std::map<std::string_view, const ControlDesign*> seen;
  for (const ControlDesign& d : designs) {
    ++perKind[d.kind];
    // Top-level controls are on page 0 and children of TabPanel1 on pages 1 to 4; any other
    // control sits in a group box seen earlier and shares its page.
    if (d.parent.empty()) {
      EXPECT_EQ(d.page, 0) << d.name;
    } else if (d.parent == "TabPanel1") {
      EXPECT_GE(d.page, 1) << d.name;
      EXPECT_LE(d.page, 4) << d.name;
    } else {
      ASSERT_TRUE(seen.count(d.parent)) << d.name << " comes before its parent " << d.parent;
      EXPECT_EQ(seen.at(d.parent)->kind, ControlKind::GroupBox) << d.name;
      EXPECT_EQ(d.page, seen.at(d.parent)->page) << d.name;
    }
    if (d.kind == ControlKind::RadioButton) {
      // The first radio design of a name must be member 0 and any later one member 1; every other
      // name appears once, outside an array.
      EXPECT_EQ(d.index, seen.count(d.name) ? 1 : 0);
    } else {
      EXPECT_FALSE(seen.count(d.name)) << "two controls named " << d.name;
      EXPECT_EQ(d.index, fw::kNoArrayIndex);
    }
    seen.emplace(d.name, &d);
  }
  // One design per row of the control table that has one (not the array's own row, nor the timers),
  // of the row's kind.
  std::map<ControlKind, int> rows;
// Counts CONTROL and MEMBER rows by kind; ARRAY and TIMER rows have no design.
#define CONTROL(Name, Kind, Events, ...) ++rows[ControlKind::Kind];
#define ARRAY(Name, Kind)
#define MEMBER(Name, Kind, Index, Events, ...) ++rows[ControlKind::Kind];
#define TIMER(Name, Events)
#include "prefs_window/windowp_controls.def"
  // Designs and table rows must agree kind by kind.
  EXPECT_EQ(perKind, rows);
}

// A row gives only values that its kind's set carries: a value that no entry of the kind takes
// would be dropped without a word, so the row does not fit its kind.
TEST(DesignTables, EachRowGivesOnlyValuesItsKindCarries) {
  for (const ControlDesign& d : ControlDesigns()) {
    const std::vector<std::string_view>& entries = EntryOrder(d.kind);
    // True if the kind's entry order holds any of the names.
    const auto carries = [&entries](std::initializer_list<std::string_view> names) {
      return std::any_of(names.begin(), names.end(), [&entries](std::string_view name) {
        return std::find(entries.begin(), entries.end(), name) != entries.end();
      });
    };
    struct Given {
      const char* what;
      bool given;
      std::initializer_list<std::string_view> carriedBy;
    };
    // Each row value is paired with the entries that could carry it; an unset value (empty, false,
    // zero, the default colour, no size) is not checked.
    const Given values[] = {
        {"items", !d.items.empty(), {"TabDefinition", "InitialValue"}},
        {"a text", !d.text.empty(), {"Caption", "Text"}},
        {"a tab stop", d.tabStop, {"TabStop"}},
        {"a focus ring", d.useFocusRing, {"UseFocusRing"}},
        {"an alignment", d.alignment != 0, {"Alignment", "TextAlign"}},
        {"a text colour", d.textColor != fw::Color{}, {"TextColor"}},
        // The arrows show no text, so they have no text size to keep.
        {"a text size", d.textSize.has_value(), {"Caption", "Text", "TabDefinition", "InitialValue"}},
    };
    for (const Given& value : values) {
      if (value.given) {
        EXPECT_TRUE(carries(value.carriedBy)) << "the row of " << d.name << " gives " << value.what;
      }
    }
  }
}

// ---- Round trip: each control set applied to a fresh control of its class ----

std::shared_ptr<fw::RectControl> NewControl(fw::Window& window, const ControlDesign& d) {
  // Builds an empty control of the design's kind in the window and runs its Constructor, so a set
  // can then be applied.
  std::shared_ptr<fw::RectControl> control;
  switch (d.kind) {
    case ControlKind::TabPanel: control = fw::New<fw::TabPanel>(window); break;
    case ControlKind::CheckBox: control = fw::New<fw::CheckBox>(window); break;
    case ControlKind::TextField: control = fw::New<fw::TextField>(window); break;
    case ControlKind::UpDownArrows: control = fw::New<fw::UpDownArrows>(window); break;
    case ControlKind::Label: control = fw::New<fw::Label>(window); break;
    case ControlKind::GroupBox: control = fw::New<fw::GroupBox>(window); break;
    case ControlKind::PushButton: control = fw::New<fw::PushButton>(window); break;
    case ControlKind::PopupMenu: control = fw::New<fw::PopupMenu>(window); break;
    case ControlKind::RadioButton: control = fw::New<fw::RadioButton>(window); break;
  }
  control->Constructor();
  return control;
}

// The caption or text and the list items as the control itself reports them.
std::string ShownText(const fw::RectControl& control) {
  // Each kind reports its text through its own getter; popup menus, tab panels and arrows give an
  // empty string here.
  if (auto* c = dynamic_cast<const fw::CheckBox*>(&control)) return c->Caption();
  if (auto* c = dynamic_cast<const fw::RadioButton*>(&control)) return c->Caption();
  if (auto* c = dynamic_cast<const fw::GroupBox*>(&control)) return c->Caption();
  if (auto* c = dynamic_cast<const fw::PushButton*>(&control)) return c->Caption();
  if (auto* c = dynamic_cast<const fw::Label*>(&control)) return c->Text();
  if (auto* c = dynamic_cast<const fw::TextField*>(&control)) return c->Text();
  return "";
}

std::vector<std::string> ShownItems(const fw::RectControl& control) {
  std::vector<std::string> items;
  if (auto* menu = dynamic_cast<const fw::PopupMenu*>(&control)) {
    // Rows 0 to ListCount - 1; any other kind gives no items.
    for (int32_t row = 0; row < menu->ListCount(); ++row) {
      items.push_back(menu->List(row));
    }
  }
  return items;
}

TEST(DesignSets, EachControlSetGivesAFreshControlItsDesign) {
  // One plain window owns every fresh control.
  auto window = std::make_shared<fw::Window>();
  for (size_t i = 0; i < ControlDesigns().size(); ++i) {
    const ControlDesign& d = ControlDesigns()[i];
    // Failures below carry the design's name and index.
    SCOPED_TRACE(std::string(d.name) + " " + std::to_string(d.index));
    auto control = NewControl(*window, d);
    // Registered under its design name and index before the set is applied.
    window->AddControl(std::string(d.name), control, d.index);
    // The test ends at the first set that throws, since the checks below would then compare an
    // unset control.
    ASSERT_NO_THROW(fw::SetProperties(*control, ControlDesignSets()[i]));

    // The Name and Index entries at the set's head reach the control; the rest are compared field
    // by field with the design row.
    EXPECT_EQ(control->Name(), d.name);
    EXPECT_EQ(control->Index(), d.index);
    EXPECT_EQ(control->Left(), d.bounds.left);
    EXPECT_EQ(control->Top(), d.bounds.top);
    EXPECT_EQ(control->Width(), d.bounds.width);
    EXPECT_EQ(control->Height(), d.bounds.height);
    EXPECT_EQ(control->Visible(), d.visible);
    EXPECT_EQ(control->Enabled(), d.enabled);
    EXPECT_EQ(control->TabPanelIndex(), d.page);
    EXPECT_EQ(control->TabIndex(), d.tabIndex);
    EXPECT_EQ(control->TabStop(), d.tabStop);
    EXPECT_EQ(control->InitialParent(), d.parent);
    EXPECT_EQ(control->HelpTag(), d.helpTag);
    EXPECT_EQ(ShownText(*control), d.text);
    // A popup menu shows the design's items and starts at row 0; a tab panel has one panel per
    // item and starts at page 0.
    if (d.kind == ControlKind::PopupMenu) {
      EXPECT_EQ(ShownItems(*control), std::vector<std::string>(d.items.begin(), d.items.end()));
      EXPECT_EQ(static_cast<fw::PopupMenu&>(*control).ListIndex(), 0);
    }
    if (d.kind == ControlKind::TabPanel) {
      EXPECT_EQ(static_cast<fw::TabPanel&>(*control).PanelCount(), static_cast<int32_t>(d.items.size()));
      EXPECT_EQ(static_cast<fw::TabPanel&>(*control).Value(), 0);
    }
    // Labels and text fields take their colour and alignment from the row; check boxes and radio
    // buttons start unchecked.
    if (auto* label = dynamic_cast<fw::Label*>(control.get())) {
      EXPECT_EQ(label->TextColor(), d.textColor);
      EXPECT_EQ(label->TextAlign(), d.alignment);
    }
    if (auto* field = dynamic_cast<fw::TextField*>(control.get())) {
      EXPECT_EQ(field->TextColor(), d.textColor);
      EXPECT_EQ(field->Alignment(), d.alignment);
    }
    if (auto* box = dynamic_cast<fw::CheckBox*>(control.get())) {
      EXPECT_FALSE(box->Value());
    }
    if (auto* radio = dynamic_cast<fw::RadioButton*>(control.get())) {
      EXPECT_FALSE(radio->Value());
    }
  }
}

TEST(DesignSets, TheWindowSetsGiveTheirWindowsSizeTitleAndVisibility) {
  // Applied to bare objects, with no Constructor call.
  auto preferences = std::make_shared<fw::Window>();
  fw::SetProperties(*preferences, WindowPDesignSet());
  EXPECT_EQ(preferences->Width(), 680);
  EXPECT_EQ(preferences->Height(), 560);
  EXPECT_EQ(preferences->Title(), "Preferences");
  EXPECT_FALSE(preferences->Visible());
  EXPECT_FALSE(preferences->Resizeable());
  EXPECT_FALSE(preferences->HasCloseButton());

  auto reference = std::make_shared<fw::Window>();
  fw::SetProperties(*reference, Window1DesignSet());
  // This set gives a width of 0 and an empty title, yet leaves the window visible.
  EXPECT_EQ(reference->Width(), 0);
  EXPECT_EQ(reference->Title(), "");
  EXPECT_TRUE(reference->Visible());

  auto timer = std::make_shared<fw::Timer>();
  fw::SetProperties(*timer, TimerDesignSet());
  EXPECT_EQ(timer->Mode(), 2);
  EXPECT_EQ(timer->Period(), 250);
}

}  // namespace
