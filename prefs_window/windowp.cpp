#include "prefs_window/windowp.h"

#include <type_traits>

#include "framework/object.h"
#include "menus/menubar1.h"
#include "prefs_window/construction_records.h"
#include "prefs_window/design_sets.h"

namespace {

// The object a record describes, looked up anew on the window and cast to its framework class.
template <class Framework>
fw::Ref<Framework> Find(const WindowP& window, const ConstructionRecord& record) {
  return fw::Cast<Framework>(record.IsArrayMember() ? window.ControlByNameIndex(record.name, record.index)
                                                    : window.ControlByName(record.name));
}

// Creates, constructs and registers one object, then gives it its text size, text unit, design
// set and handlers, each step through a fresh lookup: no reference to the object is kept here.
template <class Created, class Framework>
void Build(WindowP& window, const ConstructionRecord& record) {
  {
    auto object = fw::New<Created>(window);
    if constexpr (std::is_base_of_v<fw::RadioButton, Created>) {
      object->Constructor(record.index);
    } else {
      object->Constructor();
    }
    window.AddControl(std::string(record.name), std::move(object), record.index);
  }
  if constexpr (std::is_base_of_v<fw::RectControl, Framework>) {
    if (record.textSize) {
      Find<Framework>(window, record)->SetTextSize(*record.textSize);
    }
    if (record.textUnit) {
      Find<Framework>(window, record)->SetTextUnit(*record.textUnit);
    }
  }
  fw::SetProperties(*Find<Framework>(window, record), *record.designSet);
  for (const EventWiring& wiring : record.handlers) {
    fw::RuntimeAddEventHandler(
        *Find<Framework>(window, record), wiring.eventNumber,
        std::visit([&window](auto method) { return fw::RuntimeCreateDelegate(&window, method); }, wiring.handler));
  }
}

void Build(WindowP& window, const ConstructionRecord& record) {
  switch (record.objectClass) {
    case ObjectClass::TabPanel: return Build<fw::TabPanel, fw::TabPanel>(window, record);
    case ObjectClass::GroupBox: return Build<fw::GroupBox, fw::GroupBox>(window, record);
    case ObjectClass::Label: return Build<fw::Label, fw::Label>(window, record);
    case ObjectClass::TextField: return Build<fw::TextField, fw::TextField>(window, record);
    case ObjectClass::CheckBox: return Build<fw::CheckBox, fw::CheckBox>(window, record);
    case ObjectClass::PushButton: return Build<fw::PushButton, fw::PushButton>(window, record);
    case ObjectClass::PopupMenu: return Build<fw::PopupMenu, fw::PopupMenu>(window, record);
    case ObjectClass::UpDownArrows: return Build<fw::UpDownArrows, fw::UpDownArrows>(window, record);
    case ObjectClass::RadioButtonA1Member: return Build<WindowP::RadioButtonA1Member, fw::RadioButton>(window, record);
    case ObjectClass::Timer1Timer: return Build<WindowP::Timer1Timer, fw::Timer>(window, record);
    case ObjectClass::Timer2Timer: return Build<WindowP::Timer2Timer, fw::Timer>(window, record);
    case ObjectClass::Timer3Timer: return Build<WindowP::Timer3Timer, fw::Timer>(window, record);
    case ObjectClass::Timer4Timer: return Build<WindowP::Timer4Timer, fw::Timer>(window, record);
  }
}

// Builds the objects with creation numbers first to last.
void BuildStretch(WindowP& window, size_t first, size_t last) {
  const std::vector<ConstructionRecord>& records = ConstructionRecords();
  for (size_t number = first; number <= last; ++number) {
    Build(window, records.at(number - 1));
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

fw::Ref<WindowP> WindowP::Instance() {
  std::shared_ptr<fw::Window> window = fw::GetImplicitWindow(ClassOf().name);
  if (!window) {
    auto created = std::make_shared<WindowP>();
    created->Constructor();
    window = created;
  }
  return fw::Cast<WindowP>(window);
}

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
void WindowP::CreateControls3() { BuildStretch(*this, 84, 85); }

#define WINDOWP_DEFINE_CONTROL(Name, Class) \
  fw::Ref<fw::Class> WindowP::Name() { return fw::Cast<fw::Class>(ControlByName(#Name)); }
#define WINDOWP_DEFINE_CONTROL_ARRAY(Name, Class) \
  fw::Ref<fw::Class> WindowP::Name(int32_t index) { return fw::Cast<fw::Class>(ControlByNameIndex(#Name, index)); }
WINDOWP_CONTROLS(WINDOWP_DEFINE_CONTROL, WINDOWP_DEFINE_CONTROL_ARRAY)
#undef WINDOWP_DEFINE_CONTROL
#undef WINDOWP_DEFINE_CONTROL_ARRAY

QUILLORA_DEFINE_MENU_ITEM_ACCESSORS(WindowP)
