#include "framework/menu.h"

#include "framework/desktop.h"
#include "framework/window.h"

namespace fw {

namespace detail {
void InstallMenuBarView(Window&, const std::shared_ptr<MenuBar>&) {}
}  // namespace detail

void Window::UpdateMenus() { Event_EnableMenuItems(); }

std::shared_ptr<MenuItem> QtDesktop::PopUpMenu(const std::shared_ptr<MenuItem>&) { return nullptr; }

}  // namespace fw
