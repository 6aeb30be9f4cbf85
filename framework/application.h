#pragma once

#include <functional>
#include <map>
#include <string>

#include "framework/object.h"

namespace fw {

// The application object: its Open and Close events and the menu handlers registered by item name.
class Application : public Object {
 public:
  static const ClassInfo& ClassOf();
  const ClassInfo& Class() const override { return ClassOf(); }

  virtual void Event_Open() {}
  virtual void Event_Close() {}
  // The new-document event; an application that handles none leaves it without effect.
  virtual void Event_NewDocument() {}

  bool AutoQuit() const { return autoQuit_; }
  void SetAutoQuit(bool value) { autoQuit_ = value; }

  void NewDocument() { Event_NewDocument(); }

  // After this, choosing the menu item of that name (while it is enabled) runs the handler.
  void AddMenuHandler(const std::string& itemName, std::function<bool()> handler);
  bool HasMenuHandler(const std::string& itemName) const;
  // Runs the handler of that item; false when there is none or it returned false.
  bool HandleMenuCommand(const std::string& itemName);

  // The framework's quit action (the Quit item, the last window closed while AutoQuit is on,
  // the desktop ending the session): raises Close.
  void CloseRequested();

 private:
  bool autoQuit_ = false;
  std::map<std::string, std::function<bool()>> menuHandlers_;
};

}  // namespace fw
