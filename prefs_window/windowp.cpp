/*
 * Builds the Preferences window and gives access to its controls. Layout sets the shared menu bar
 * and then applies the encoded window design set. CreateControls runs the construction records in
 * four consecutive stretches of creation numbers, and each record builds its own control. The
 * accessors are generated from the control table, and each one looks its control up on the window
 * by name, or by name and index for an array member.
 */
#include "prefs_window/windowp.h"

#include "framework/object.h"
#include "menus/menubar1.h"
#include "prefs_window/construction_records.h"
#include "prefs_window/design_sets.h"

namespace {

// Builds the objects with creation numbers first to last.
void BuildStretch(WindowP& window, size_t first, size_t last) {
  const std::vector<ConstructionRecord>& records = ConstructionRecords();
  for (size_t number = first; number <= last; ++number) {
    // Creation numbers count from 1, so record n sits at index n-1; at() throws when a stretch
    // reaches past the last record.
    const ConstructionRecord& record = records.at(number - 1);
    record.build(window, record);
  }
}

}  // namespace

const fw::ClassInfo& WindowP::ClassOf() {
  static const fw::ClassInfo info{"WindowP.WindowP", &fw::Window::ClassOf(), {}};
  return info;
}

WindowP::~WindowP() {
  MyFolder.reset();
  BackupFolder.reset();
}

fw::Ref<WindowP> WindowP::Instance() { return fw::DefaultInstance<WindowP>(); }

void WindowP::Layout() {
  SetMenuBar(MenuBar1::Instance());
  fw::SetProperties(*this, WindowPDesignSet());
}

void WindowP::CreateControls() {
  CreateControls0();
  CreateControls1();
  CreateControls2();
  CreateControls3();
}

void WindowP::CreateControls0() { BuildStretch(*this, 1, 30); }
void WindowP::CreateControls1() { BuildStretch(*this, 31, 60); }
void WindowP::CreateControls2() { BuildStretch(*this, 61, 83); }
// The last stretch runs to the final record, so rows added at the end of the table are built here.
void WindowP::CreateControls3() { BuildStretch(*this, 84, ConstructionRecords().size()); }

#define CONTROL(Name, Kind, Events, ...) \
  fw::Ref<fw::Kind> WindowP::Name() { return fw::Cast<fw::Kind>(ControlByName(#Name)); }
#define ARRAY(Name, Kind) \
  fw::Ref<fw::Kind> WindowP::Name(int32_t index) { return fw::Cast<fw::Kind>(ControlByNameIndex(#Name, index)); }
#define MEMBER(Name, Kind, Index, Events, ...)
#define TIMER(Name, Events) \
  fw::Ref<fw::Timer> WindowP::Name() { return fw::Cast<fw::Timer>(ControlByName(#Name)); }
#include "prefs_window/windowp_controls.def"

QUILLORA_DEFINE_MENU_ITEM_ACCESSORS(WindowP)
