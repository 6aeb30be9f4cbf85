#pragma once

#include <string>

#include "framework/menu_handlers.h"
#include "framework/object.h"

namespace fw {

// The application object: its Open and Close events and the menu handlers registered by item name.
// Its menu handlers run when an item of that name is chosen and no window handled it.
class Application : public Object, public MenuHandlers {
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

  // The framework's quit action (the Quit item, the last window closed while AutoQuit is on,
  // the desktop ending the session): raises Close.
  void CloseRequested();

 private:
  bool autoQuit_ = false;
};

}  // namespace fw
