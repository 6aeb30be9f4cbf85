#include "framework/application.h"

#include "framework/runtime.h"

namespace fw {

const ClassInfo& Application::ClassOf() {
  static const ClassInfo info{"Application", &Object::ClassOf(), {}};
  return info;
}

void Application::AddMenuHandler(const std::string& itemName, std::function<bool()> handler) {
  menuHandlers_[itemName] = std::move(handler);
}

bool Application::HasMenuHandler(const std::string& itemName) const { return menuHandlers_.count(itemName) != 0; }

bool Application::HandleMenuCommand(const std::string& itemName) {
  auto found = menuHandlers_.find(itemName);
  if (found == menuHandlers_.end()) {
    return false;
  }
  auto handler = found->second;
  return handler();
}

void Application::CloseRequested() { Event_Close(); }

}  // namespace fw
