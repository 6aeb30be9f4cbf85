#include "menus/window1.h"

#include "menus/menubar1.h"
#include "prefs_window/design_sets.h"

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
  fw::SetProperties(*this, Window1DesignSet());
}

void Window1::CreateControls() {}

QUILLORA_DEFINE_MENU_ITEM_ACCESSORS(Window1)
