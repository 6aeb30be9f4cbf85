#pragma once

#include <string>

#include "framework/object.h"
#include "framework/ref.h"
#include "framework/window.h"
#include "menus/menu_item_accessors.h"

// The reference window: no controls, never shown; its size and position serve the placement of
// the Preferences window. It carries the shared menu bar like every window.
class Window1 : public fw::Window {
 public:
  // The one instance, created and laid out on the first request.
  static fw::Ref<Window1> Instance();

  static const fw::ClassInfo& ClassOf();
  const fw::ClassInfo& Class() const override { return ClassOf(); }

  void Layout() override;
  void CreateControls() override;

  QUILLORA_DECLARE_MENU_ITEM_ACCESSORS
};

// The reference window's design property set, encoded once on first use.
const std::string& Window1DesignSet();
