/*
 * Gives the reference window its single instance and its class info, and a layout that attaches
 * the shared menu bar and then applies the design set encoded once.
 */
#include "menus/window1.h"

#include "menus/menubar1.h"
#include "menus/window_design.h"

fw::Ref<Window1> Window1::Instance() { return fw::DefaultInstance<Window1>(); }

const fw::ClassInfo& Window1::ClassOf() {
  static const fw::ClassInfo info{"Window1.Window1", &fw::Window::ClassOf(), {}};
  return info;
}

void Window1::Layout() {
  SetMenuBar(MenuBar1::Instance());
  fw::SetProperties(*this, Window1DesignSet());
}

void Window1::CreateControls() {}

const std::string& Window1DesignSet() {
  // Fields not named here keep the WindowDesign defaults, such as placement 0 and no close button.
  static const std::string set = EncodeWindowDesign({.width = 0, .height = 0, .minWidth = 64, .minHeight = 30,
                                                     .maxWidth = 32000, .maxHeight = 32000, .frame = 6, .title = "",
                                                     .visible = true});
  return set;
}

QUILLORA_DEFINE_MENU_ITEM_ACCESSORS(Window1)
