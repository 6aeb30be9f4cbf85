#pragma once

#include <string_view>

#include "framework/menu.h"
#include "framework/ref.h"
#include "framework/window.h"
#include "menus/menu_items.h"

// The accessors of a window: one per item, named after it and typed as its kind; each looks its
// item up on the window's bar anew on every call.
//
// In the class:            QUILLORA_DECLARE_MENU_ITEM_ACCESSORS
// In its source file:      QUILLORA_DEFINE_MENU_ITEM_ACCESSORS(ClassName)
// (one class per source file, at global scope). The class must derive from fw::Window.
#define QUILLORA_DECLARE_MENU_ACCESSOR(Name, Text, AutoEnable) fw::Ref<fw::MenuItem> Name();
#define QUILLORA_DECLARE_ITEM_ACCESSOR(Name, Kind, Text, Shortcut, AutoEnable, Menu) fw::Ref<fw::Kind> Name();
#define QUILLORA_DECLARE_STEP_ACCESSOR(Prefix, Percent, Menu, Head) fw::Ref<fw::MenuItem> Prefix##Percent();
#define QUILLORA_DECLARE_MENU_ITEM_ACCESSORS                                            \
  QUILLORA_MENU_ITEMS(QUILLORA_DECLARE_MENU_ACCESSOR, QUILLORA_DECLARE_ITEM_ACCESSOR, \
                      QUILLORA_DECLARE_STEP_ACCESSOR)

#define QUILLORA_DEFINE_ACCESSOR(Name, Kind)                   \
  fw::Ref<fw::Kind> QuilloraMenuItemAccessorOwner::Name() { \
    return quillora::LookUpMenuItem<fw::Kind>(*this, #Name); \
  }
#define QUILLORA_DEFINE_MENU_ACCESSOR(Name, Text, AutoEnable) QUILLORA_DEFINE_ACCESSOR(Name, MenuItem)
#define QUILLORA_DEFINE_ITEM_ACCESSOR(Name, Kind, Text, Shortcut, AutoEnable, Menu) QUILLORA_DEFINE_ACCESSOR(Name, Kind)
#define QUILLORA_DEFINE_STEP_ACCESSOR(Prefix, Percent, Menu, Head) QUILLORA_DEFINE_ACCESSOR(Prefix##Percent, MenuItem)
#define QUILLORA_DEFINE_MENU_ITEM_ACCESSORS(Class)                                      \
  namespace {                                                                           \
  using QuilloraMenuItemAccessorOwner = Class;                                          \
  }                                                                                     \
  QUILLORA_MENU_ITEMS(QUILLORA_DEFINE_MENU_ACCESSOR, QUILLORA_DEFINE_ITEM_ACCESSOR,   \
                      QUILLORA_DEFINE_STEP_ACCESSOR)

namespace quillora {

// The item of that name on the window's bar, as the kind asked for. A window without a bar raises
// NilObjectException before any look-up; an item of another kind raises IllegalCastException;
// a name that no item carries gives Nil.
template <class Kind>
fw::Ref<Kind> LookUpMenuItem(const fw::Window& window, std::string_view name) {
  const fw::Ref<fw::MenuBar> bar = fw::MenuBar::ShownBy(window);
  return fw::Cast<Kind>(bar->Lookup(name));
}

}  // namespace quillora
