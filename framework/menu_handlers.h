#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace fw {

// Menu handlers by item name, as the application and each window register them.
class MenuHandlers {
 public:
  // After this, choosing the menu item of that name (while it is enabled) runs the handler.
  void AddMenuHandler(const std::string& itemName, std::function<bool()> handler) {
    handlers_[itemName] = std::move(handler);
  }
  bool HasMenuHandler(const std::string& itemName) const { return handlers_.count(itemName) != 0; }
  // Runs the handler of that item; false when there is none or it returned false.
  bool HandleMenuCommand(const std::string& itemName) {
    auto found = handlers_.find(itemName);
    if (found == handlers_.end()) {
      return false;
    }
    auto handler = found->second;  // the handler may replace itself while it runs
    return handler();
  }

 protected:
  ~MenuHandlers() = default;

 private:
  std::map<std::string, std::function<bool()>> handlers_;
};

}  // namespace fw
