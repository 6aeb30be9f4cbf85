#include "menus/window1.h"

#include <string_view>
#include <utility>

#include "framework/errors.h"
#include "menus/menubar1.h"

namespace {

// The window's design: a fixed size of nothing, no title and no buttons.
const std::pair<std::string_view, fw::PropertyValue> kDesign[] = {
    {"Placement", int32_t{0}},
    {"Width", int32_t{0}},
    {"Height", int32_t{0}},
    {"MinWidth", int32_t{64}},
    {"MinHeight", int32_t{30}},
    {"MaxWidth", int32_t{32000}},
    {"MaxHeight", int32_t{32000}},
    {"Frame", int32_t{6}},
    {"Composite", true},
    {"HasBackColor", false},
    {"BackColor", fw::Color{255, 255, 255}},
    {"Title", std::string()},
    {"Visible", true},
    {"FullScreen", false},
    {"MenuBarVisible", true},
    {"CloseButton", false},
    {"Resizeable", false},
    {"LiveResize", false},
    {"MaximizeButton", false},
    {"MinimizeButton", false},
    {"MacProcID", int32_t{0}},
};

void ApplyDesign(fw::Object& object) {
  for (const auto& [name, value] : kDesign) {
    const fw::Property* property = object.Class().FindProperty(name);
    // The variant's alternatives follow the order of the property types.
    if (property == nullptr || static_cast<size_t>(property->type) != value.index()) {
      throw fw::PropertySetException("The design of " + std::string(object.Class().name) +
                                     " does not fit its property " + std::string(name));
    }
    property->set(object, value);
  }
}

}  // namespace

fw::Ref<Window1> Window1::Instance() {
  std::shared_ptr<fw::Window> window = fw::GetImplicitWindow(ClassOf().name);
  if (!window) {
    window = std::make_shared<Window1>();
    window->Constructor();
  }
  return fw::Cast<Window1>(window);
}

const fw::ClassInfo& Window1::ClassOf() {
  static const fw::ClassInfo info{"Window1.Window1", &fw::Window::ClassOf(), {}};
  return info;
}

void Window1::Layout() {
  SetMenuBar(MenuBar1::Instance());
  ApplyDesign(*this);
}

void Window1::CreateControls() {}

QUILLORA_DEFINE_MENU_ITEM_ACCESSORS(Window1)
