/*
 * Turns each control's design row into an encoded property set. EntryOrder says which entries a
 * control kind's set carries and in what order. DesignValue takes each entry's value from the
 * catalogue: either from the row itself or as a fixed value that every set shares. A
 * PropertySetWriter appends the entries in that order and returns the bytes. The sets for the
 * window, the timers and the controls are each encoded once and cached. The construction records
 * point into ControlDesignSets by position, so its order must stay that of ControlDesigns.
 */
#include "prefs_window/design_sets.h"

#include <stdexcept>

#include "framework/property_set_writer.h"

namespace {

using Value = fw::PropertyValue;

// Only the text field's entry list names BackColor, so only text field sets carry this colour.
constexpr fw::Color kWhite{0xFF, 0xFF, 0xFF};

// One string made from the row's items serves two entries: TabDefinition, the tab panel's pages,
// and InitialValue, the popup menu's items.
std::string JoinedItems(const ControlDesign& d) {
  return fw::JoinList(std::vector<std::string_view>(d.items.begin(), d.items.end()));
}

// Where each entry of a control set takes its value from: the object's own design row, or the
// value that every set carrying the entry shares.
struct CatalogueEntry {
  // Matched exactly against the names that EntryOrder lists; if two entries shared a name, the
  // earlier one would win.
  std::string_view name;
  // Receives the whole design row; the shared entries ignore it and return a constant.
  Value (*value)(const ControlDesign&);
};

// Built once on first use and kept for the rest of the run; every lookup scans it from the top.
const std::vector<CatalogueEntry>& Catalogue() {
  static const std::vector<CatalogueEntry> catalogue = {
      // Per object.
      {"Name", [](const ControlDesign& d) -> Value { return std::string(d.name); }},
      {"Index", [](const ControlDesign& d) -> Value { return d.index; }},
      {"Left", [](const ControlDesign& d) -> Value { return d.bounds.left; }},
      {"Top", [](const ControlDesign& d) -> Value { return d.bounds.top; }},
      {"Width", [](const ControlDesign& d) -> Value { return d.bounds.width; }},
      {"Height", [](const ControlDesign& d) -> Value { return d.bounds.height; }},
      {"LockLeft", [](const ControlDesign& d) -> Value { return d.lockLeft; }},
      {"LockTop", [](const ControlDesign& d) -> Value { return d.lockTop; }},
      {"LockRight", [](const ControlDesign& d) -> Value { return d.lockRight; }},
      {"LockBottom", [](const ControlDesign& d) -> Value { return d.lockBottom; }},
      {"TabPanelIndex", [](const ControlDesign& d) -> Value { return d.page; }},
      {"TabIndex", [](const ControlDesign& d) -> Value { return d.tabIndex; }},
      {"TabStop", [](const ControlDesign& d) -> Value { return d.tabStop; }},
      {"InitialParent", [](const ControlDesign& d) -> Value { return std::string(d.parent); }},
      {"Visible", [](const ControlDesign& d) -> Value { return d.visible; }},
      {"Enabled", [](const ControlDesign& d) -> Value { return d.enabled; }},
      {"HelpTag", [](const ControlDesign& d) -> Value { return std::string(d.helpTag); }},
      {"Caption", [](const ControlDesign& d) -> Value { return std::string(d.text); }},
      {"Text", [](const ControlDesign& d) -> Value { return std::string(d.text); }},
      {"TabDefinition", [](const ControlDesign& d) -> Value { return JoinedItems(d); }},
      {"InitialValue", [](const ControlDesign& d) -> Value { return JoinedItems(d); }},
      {"UseFocusRing", [](const ControlDesign& d) -> Value { return d.useFocusRing; }},
      {"Alignment", [](const ControlDesign& d) -> Value { return d.alignment; }},
      {"TextAlign", [](const ControlDesign& d) -> Value { return d.alignment; }},
      {"TextColor", [](const ControlDesign& d) -> Value { return d.textColor; }},
      // Shared by every set that carries them. The tab panel's Value is its selected page, the
      // check box's and radio button's whether it is on.
      {"Value", [](const ControlDesign& d) -> Value {
         // A check box's set carries both this Value (false) and State (int32 0); a radio button's
         // set carries only Value.
         return d.kind == ControlKind::TabPanel ? Value(int32_t{0}) : Value(false);
       }},
      {"AutoDeactivate", [](const ControlDesign&) -> Value { return true; }},
      {"TextFont", [](const ControlDesign&) -> Value { return std::string("System"); }},
      {"Bold", [](const ControlDesign&) -> Value { return false; }},
      {"Italic", [](const ControlDesign&) -> Value { return false; }},
      {"Underline", [](const ControlDesign&) -> Value { return false; }},
      {"DataSource", [](const ControlDesign&) -> Value { return std::string(); }},
      {"DataField", [](const ControlDesign&) -> Value { return std::string(); }},
      {"SmallTabs", [](const ControlDesign&) -> Value { return false; }},
      {"State", [](const ControlDesign&) -> Value { return int32_t{0}; }},
      {"ListIndex", [](const ControlDesign&) -> Value { return int32_t{0}; }},
      {"Default", [](const ControlDesign&) -> Value { return false; }},
      {"Cancel", [](const ControlDesign&) -> Value { return false; }},
      {"ButtonStyle", [](const ControlDesign&) -> Value { return int32_t{0}; }},
      {"Multiline", [](const ControlDesign&) -> Value { return false; }},
      {"Selectable", [](const ControlDesign&) -> Value { return false; }},
      {"Transparent", [](const ControlDesign&) -> Value { return false; }},
      {"Border", [](const ControlDesign&) -> Value { return true; }},
      {"Password", [](const ControlDesign&) -> Value { return false; }},
      {"BackColor", [](const ControlDesign&) -> Value { return kWhite; }},
      {"Format", [](const ControlDesign&) -> Value { return std::string(); }},
      {"CueText", [](const ControlDesign&) -> Value { return std::string(); }},
      {"Mask", [](const ControlDesign&) -> Value { return std::string(); }},
      {"ReadOnly", [](const ControlDesign&) -> Value { return false; }},
      {"LimitText", [](const ControlDesign&) -> Value { return int32_t{0}; }},
      {"AcceptTabs", [](const ControlDesign&) -> Value { return false; }},
      {"AcceptFocus", [](const ControlDesign&) -> Value { return false; }},
  };
  return catalogue;
}

// A linear search by name. A name that EntryOrder lists but the catalogue lacks throws a
// logic_error the first time a set of that kind is encoded, which is when ControlDesignSets is
// first called.
Value DesignValue(const ControlDesign& design, std::string_view property) {
  for (const CatalogueEntry& entry : Catalogue()) {
    if (entry.name == property) {
      return entry.value(design);
    }
  }
  throw std::logic_error("no design value for " + std::string(property));
}

// The writer's bytes follow the entry order of the kind. For example, a push button's set has the
// 12 common entries plus its 14 own, 26 in all, with Name first and InitialParent last.
std::string EncodeControl(const ControlDesign& design) {
  fw::PropertySetWriter writer;
  for (std::string_view property : EntryOrder(design.kind)) {
    writer.Add(property, DesignValue(design, property));
  }
  return writer.Bytes();
}

// Timers bypass the catalogue: their set holds only Mode and Period, written as 32-bit integers.
std::string EncodeTimer(const TimerDesign& d) {
  fw::PropertySetWriter writer;
  writer.AddInt32("Mode", d.mode).AddInt32("Period", d.period);
  return writer.Bytes();
}

// Every kind's sets begin with the same twelve entries.
std::vector<std::string_view> AfterCommonEntries(std::initializer_list<std::string_view> own) {
  // Every list begins with these twelve in this fixed order; the kind's own entries go after them
  // in the order the caller lists them.
  std::vector<std::string_view> entries = {"Name",     "Index",      "Left",          "Top",
                                           "Width",    "Height",     "LockLeft",      "LockTop",
                                           "LockRight", "LockBottom", "TabPanelIndex", "TabIndex"};
  // Appending keeps the common entries at the front for every kind.
  entries.insert(entries.end(), own);
  return entries;
}

}  // namespace

// All nine lists are function-local statics, so all are built on the first call, whatever kind it
// asks for. The returned reference stays valid for the rest of the run.
const std::vector<std::string_view>& EntryOrder(ControlKind kind) {
  static const std::vector<std::string_view> tabPanel = AfterCommonEntries({
      "TabStop", "TabDefinition", "SmallTabs", "Value", "Visible", "HelpTag",
      "AutoDeactivate", "Enabled", "TextFont", "Bold", "Italic", "Underline", "InitialParent"});
  static const std::vector<std::string_view> checkBox = AfterCommonEntries({
      "TabStop", "Caption", "Enabled", "Visible", "HelpTag", "AutoDeactivate",
      "TextFont", "Bold", "Italic", "Underline", "State", "Value", "DataSource", "DataField", "InitialParent"});
  static const std::vector<std::string_view> textField = AfterCommonEntries({
      "TabStop", "Border", "Password", "UseFocusRing", "TextColor", "BackColor",
      "Enabled", "Format", "Visible", "HelpTag", "AutoDeactivate", "TextFont", "Bold", "Italic", "Underline",
      "CueText", "Text", "Mask", "ReadOnly", "LimitText", "AcceptTabs", "Alignment", "DataSource", "DataField",
      "InitialParent"});
  static const std::vector<std::string_view> upDownArrows = AfterCommonEntries({
      "TabStop", "InitialParent", "Visible", "HelpTag", "AutoDeactivate", "Enabled",
      "AcceptFocus"});
  static const std::vector<std::string_view> label = AfterCommonEntries({
      "Text", "TextAlign", "TextColor", "Multiline", "Enabled", "Visible",
      "Selectable", "Transparent", "HelpTag", "AutoDeactivate", "TextFont", "Bold", "Italic", "Underline",
      "DataSource", "DataField", "InitialParent"});
  static const std::vector<std::string_view> groupBox = AfterCommonEntries({
      "Caption", "Enabled", "Visible", "HelpTag", "AutoDeactivate", "TextFont", "Bold",
      "Italic", "Underline", "InitialParent"});
  static const std::vector<std::string_view> pushButton = AfterCommonEntries({
      "TabStop", "Caption", "Default", "Cancel", "Enabled", "Visible", "HelpTag",
      "AutoDeactivate", "ButtonStyle", "TextFont", "Bold", "Italic", "Underline", "InitialParent"});
  static const std::vector<std::string_view> popupMenu = AfterCommonEntries({
      "TabStop", "Enabled", "InitialValue", "ListIndex", "Visible", "HelpTag",
      "AutoDeactivate", "TextFont", "Bold", "Italic", "Underline", "DataSource", "DataField", "InitialParent"});
  static const std::vector<std::string_view> radioButton = AfterCommonEntries({
      "TabStop", "Caption", "Enabled", "Visible", "HelpTag", "AutoDeactivate",
      "TextFont", "Bold", "Italic", "Underline", "Value", "InitialParent"});
  // Each of the nine kinds returns its list; any other value of the enum falls through to the
  // throw below.
  switch (kind) {
    case ControlKind::TabPanel: return tabPanel;
    case ControlKind::CheckBox: return checkBox;
    case ControlKind::TextField: return textField;
    case ControlKind::UpDownArrows: return upDownArrows;
    case ControlKind::Label: return label;
    case ControlKind::GroupBox: return groupBox;
    case ControlKind::PushButton: return pushButton;
    case ControlKind::PopupMenu: return popupMenu;
    case ControlKind::RadioButton: return radioButton;
  }
  throw std::logic_error("unknown control kind");
}

// Encoded on first request and cached, like the sets below.
const std::string& WindowPDesignSet() {
  static const std::string set = EncodeWindowDesign(WindowPDesign());
  return set;
}

// Every TIMER row of the construction records points at this one string, so all timers share the
// same Mode and Period.
const std::string& TimerDesignSet() {
  static const std::string set = EncodeTimer(ValidationTimerDesign());
  return set;
}

// Element i is the set for ControlDesigns()[i]. Records() keeps pointers into this vector, which
// stay valid because the vector is built once and never changed.
const std::vector<std::string>& ControlDesignSets() {
  static const std::vector<std::string> sets = [] {
    std::vector<std::string> encoded;
    // One encoding per design row, in row order, with none skipped, so the positions match the
    // construction records' count of designed rows.
    for (const ControlDesign& design : ControlDesigns()) {
      encoded.push_back(EncodeControl(design));
    }
    return encoded;
  }();
  return sets;
}
