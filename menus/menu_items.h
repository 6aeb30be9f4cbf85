#pragma once

#include <string_view>

#include "framework/menu.h"
#include "framework/ref.h"
#include "framework/window.h"

// The menu-item accessors of a window: one per item of the product's bar, named after the item and
// typed as its kind. Each looks its item up on the window's bar anew on every call.
//
// In the class:            QUILLORA_MENU_ITEMS(QUILLORA_DECLARE_MENU_ITEM_ACCESSOR)
// In its source file:      QUILLORA_DEFINE_MENU_ITEM_ACCESSORS(ClassName)
// (one class per source file, at global scope). The class must derive from fw::Window.

// Every item as X(name, kind), in the order the accessors are declared.
#define QUILLORA_MENU_ITEMS(X) \
  X(DeveloperMenu, MenuItem) \
  X(DeveloperShow, MenuItem) \
  X(AllMenu, MenuItem) \
  X(QuilloraReorder, MenuItem) \
  X(UntitledSeparator7, MenuItem) \
  X(AllClipboard2, MenuItem) \
  X(AllClipboard1, MenuItem) \
  X(ReorderMenu, MenuItem) \
  X(ReorderRestore2, MenuItem) \
  X(ReorderRestore1, MenuItem) \
  X(ViewMenu, MenuItem) \
  X(View2MSWord, MenuItem) \
  X(View2TextEdit, MenuItem) \
  X(UntitledSeparator10, MenuItem) \
  X(ViewExport, MenuItem) \
  X(UntitledSeparator2, MenuItem) \
  X(ViewCopy, MenuItem) \
  X(UntitledSeparator3, MenuItem) \
  X(ViewDelete, MenuItem) \
  X(ViewRename, MenuItem) \
  X(UntitledSeparator1, MenuItem) \
  X(ViewWeb, MenuItem) \
  X(ViewShow, MenuItem) \
  X(HelpMenu, MenuItem) \
  X(HelpSupport, MenuItem) \
  X(HelpMail, MenuItem) \
  X(HelpHistory, MenuItem) \
  X(HelpGuide, MenuItem) \
  X(HelpWeb, MenuItem) \
  X(HelpPrefs, PrefsMenuItem) \
  X(Separator1, AppleMenuItem) \
  X(HelpDownload, AppleMenuItem) \
  X(HelpCheckUpdate, AppleMenuItem) \
  X(HelpAbout, AppleMenuItem) \
  X(WindowMenu, MenuItem) \
  X(WindowChangeT, MenuItem) \
  X(WindowTransparent, MenuItem) \
  X(WindowTrp100, MenuItem) \
  X(WindowTrp90, MenuItem) \
  X(WindowTrp80, MenuItem) \
  X(WindowTrp70, MenuItem) \
  X(WindowTrp60, MenuItem) \
  X(WindowTrp50, MenuItem) \
  X(WindowTrp40, MenuItem) \
  X(WindowTrp30, MenuItem) \
  X(WindowTrp20, MenuItem) \
  X(WindowTrp10, MenuItem) \
  X(WindowTrp0, MenuItem) \
  X(UntitledSeparator4, MenuItem) \
  X(WindowClipper, MenuItem) \
  X(BackupMenu, MenuItem) \
  X(BackupData, MenuItem) \
  X(TextMenu, MenuItem) \
  X(TextSearch, MenuItem) \
  X(UntitledSeparator6, MenuItem) \
  X(TextSend2, MenuItem) \
  X(TextSend1, MenuItem) \
  X(UntitledSeparator5, MenuItem) \
  X(TextGetClipboard, MenuItem) \
  X(ImageMenu, MenuItem) \
  X(ImagePreview, MenuItem) \
  X(UntitledSeparator9, MenuItem) \
  X(ImageZoomOut, MenuItem) \
  X(ImageZoomIn, MenuItem) \
  X(ImageView, MenuItem) \
  X(ImageView1000, MenuItem) \
  X(ImageView900, MenuItem) \
  X(ImageView800, MenuItem) \
  X(ImageView700, MenuItem) \
  X(ImageView600, MenuItem) \
  X(ImageView500, MenuItem) \
  X(ImageView400, MenuItem) \
  X(ImageView300, MenuItem) \
  X(ImageView200, MenuItem) \
  X(ImageView150, MenuItem) \
  X(ImageView100, MenuItem) \
  X(ImageView90, MenuItem) \
  X(ImageView80, MenuItem) \
  X(ImageView70, MenuItem) \
  X(ImageView60, MenuItem) \
  X(ImageView50, MenuItem) \
  X(ImageView40, MenuItem) \
  X(ImageView30, MenuItem) \
  X(ImageView20, MenuItem) \
  X(ImageView10, MenuItem) \
  X(UntitledSeparator8, MenuItem) \
  X(ImageShow, MenuItem) \
  X(EditMenu, MenuItem) \
  X(EditSelectAll, MenuItem) \
  X(EditClear, MenuItem) \
  X(EditPaste, MenuItem) \
  X(EditCopy, MenuItem) \
  X(EditCut, MenuItem) \
  X(UntitledMenu0, MenuItem) \
  X(EditRedo, MenuItem) \
  X(EditUndo, MenuItem) \
  X(FileMenu, MenuItem) \
  X(FileQuit, QuitMenuItem) \
  X(UntitledSeparator, MenuItem) \
  X(FileSaveAs, MenuItem) \
  X(FileSave, MenuItem) \
  X(UntitledSeparator0, MenuItem) \
  X(FileClose, MenuItem) \
  X(FileDelete, MenuItem) \
  X(FileRename, MenuItem) \
  X(FileOpen, MenuItem) \
  X(FileNew, MenuItem)

#define QUILLORA_DECLARE_MENU_ITEM_ACCESSOR(name, kind) fw::Ref<fw::kind> name();

#define QUILLORA_DEFINE_MENU_ITEM_ACCESSOR(name, kind) \
  fw::Ref<fw::kind> QuilloraMenuItemAccessorOwner::name() { return quillora::LookUpMenuItem<fw::kind>(*this, #name); }

#define QUILLORA_DEFINE_MENU_ITEM_ACCESSORS(Class)     \
  namespace {                                          \
  using QuilloraMenuItemAccessorOwner = Class;         \
  }                                                    \
  QUILLORA_MENU_ITEMS(QUILLORA_DEFINE_MENU_ITEM_ACCESSOR)

namespace quillora {

// The item of that name on the window's bar, as the kind asked for. A window without a bar raises
// NilObjectException before any look-up; an item of another kind raises IllegalCastException;
// a name that no item carries gives Nil.
template <class Kind>
fw::Ref<Kind> LookUpMenuItem(const fw::Window& window, std::string_view name) {
  const fw::Ref<fw::MenuBar> bar = window.MenuBar();
  return fw::Cast<Kind>(bar->Lookup(name));
}

}  // namespace quillora
