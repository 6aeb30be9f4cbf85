#pragma once

// The product's menu bar: one row per menu item, in the order of the bar, each menu followed by
// its items from top to bottom and a sub-menu head by its steps. The tree (menu_tree.h) and the
// menu-item accessors of every window (menu_item_accessors.h) are made from these rows. Plain data:
// nothing here needs the framework.
//
//   MENU(name, text, auto-enable)                              a menu of the bar
//   ITEM(name, framework kind, text, shortcut, auto-enable, menu)
//   STEP(name prefix, percentage, menu, sub-menu head)         the item <prefix><percentage>,
//                                                              showing "<percentage> %"
//
// A shortcut of Keep leaves the item's shortcut unset (separators, sub-menu heads, "Open Bar");
// "" sets it empty. The menus themselves and the steps carry an empty shortcut.
#define QUILLORA_MENU_ITEMS(MENU, ITEM, STEP)                                 \
  MENU(FileMenu, "&File", Off)                                                \
  ITEM(FileNew, MenuItem, "New Bar", "Cmd+N", On, FileMenu)                   \
  ITEM(FileOpen, MenuItem, "Open Bar", Keep, On, FileMenu)                    \
  ITEM(FileRename, MenuItem, "Rename Bar", "Cmd+R", On, FileMenu)             \
  ITEM(FileDelete, MenuItem, "Delete Bar", "Cmd+D", On, FileMenu)             \
  ITEM(FileClose, MenuItem, "Close Bar", "Cmd+W", On, FileMenu)               \
  ITEM(UntitledSeparator0, MenuItem, "-", Keep, On, FileMenu)                 \
  ITEM(FileSave, MenuItem, "Save", "Cmd+S", Off, FileMenu)                    \
  ITEM(FileSaveAs, MenuItem, "Save As...", "Cmd+Shift+S", On, FileMenu)       \
  ITEM(UntitledSeparator, MenuItem, "-", Keep, On, FileMenu)                  \
  ITEM(FileQuit, QuitMenuItem, "Quit", "Cmd+Q", On, FileMenu)                 \
  MENU(EditMenu, "&Edit", Off)                                                \
  ITEM(EditUndo, MenuItem, "Undo", "Cmd+Z", Off, EditMenu)                    \
  ITEM(EditRedo, MenuItem, "Redo", "Cmd+Shift+Z", Off, EditMenu)              \
  ITEM(UntitledMenu0, MenuItem, "-", Keep, Off, EditMenu)                     \
  ITEM(EditCut, MenuItem, "Cut", "Cmd+X", Off, EditMenu)                      \
  ITEM(EditCopy, MenuItem, "Copy", "Cmd+C", Off, EditMenu)                    \
  ITEM(EditPaste, MenuItem, "Paste", "Cmd+V", Off, EditMenu)                  \
  ITEM(EditClear, MenuItem, "Clear", "", Off, EditMenu)                       \
  ITEM(EditSelectAll, MenuItem, "Select All", "Cmd+A", On, EditMenu)          \
  MENU(ImageMenu, "Image", On)                                                \
  ITEM(ImageShow, MenuItem, "Show Properties", "", On, ImageMenu)             \
  ITEM(UntitledSeparator8, MenuItem, "-", Keep, On, ImageMenu)                \
  ITEM(ImageView, MenuItem, "View", Keep, On, ImageMenu)                      \
  STEP(ImageView, 10, ImageMenu, ImageView)                                   \
  STEP(ImageView, 20, ImageMenu, ImageView)                                   \
  STEP(ImageView, 30, ImageMenu, ImageView)                                   \
  STEP(ImageView, 40, ImageMenu, ImageView)                                   \
  STEP(ImageView, 50, ImageMenu, ImageView)                                   \
  STEP(ImageView, 60, ImageMenu, ImageView)                                   \
  STEP(ImageView, 70, ImageMenu, ImageView)                                   \
  STEP(ImageView, 80, ImageMenu, ImageView)                                   \
  STEP(ImageView, 90, ImageMenu, ImageView)                                   \
  STEP(ImageView, 100, ImageMenu, ImageView)                                  \
  STEP(ImageView, 150, ImageMenu, ImageView)                                  \
  STEP(ImageView, 200, ImageMenu, ImageView)                                  \
  STEP(ImageView, 300, ImageMenu, ImageView)                                  \
  STEP(ImageView, 400, ImageMenu, ImageView)                                  \
  STEP(ImageView, 500, ImageMenu, ImageView)                                  \
  STEP(ImageView, 600, ImageMenu, ImageView)                                  \
  STEP(ImageView, 700, ImageMenu, ImageView)                                  \
  STEP(ImageView, 800, ImageMenu, ImageView)                                  \
  STEP(ImageView, 900, ImageMenu, ImageView)                                  \
  STEP(ImageView, 1000, ImageMenu, ImageView)                                 \
  ITEM(ImageZoomIn, MenuItem, "Zoom In", "Cmd++", On, ImageMenu)              \
  ITEM(ImageZoomOut, MenuItem, "Zoom Out", "Cmd+-", On, ImageMenu)            \
  ITEM(UntitledSeparator9, MenuItem, "-", Keep, On, ImageMenu)                \
  ITEM(ImagePreview, MenuItem, "Send To Preview", "", On, ImageMenu)          \
  MENU(TextMenu, "Text", On)                                                  \
  ITEM(TextGetClipboard, MenuItem, "Get Clipboard", "", On, TextMenu)         \
  ITEM(UntitledSeparator5, MenuItem, "-", Keep, On, TextMenu)                 \
  ITEM(TextSend1, MenuItem, "Send To TextEdit", "", On, TextMenu)             \
  ITEM(TextSend2, MenuItem, "Send To Mail", "", On, TextMenu)                 \
  ITEM(UntitledSeparator6, MenuItem, "-", Keep, On, TextMenu)                 \
  ITEM(TextSearch, MenuItem, "Find...", "Cmd+F", On, TextMenu)                \
  MENU(BackupMenu, "Backup", On)                                              \
  ITEM(BackupData, MenuItem, "Backup Data", "", On, BackupMenu)               \
  MENU(WindowMenu, "Window", On)                                              \
  ITEM(WindowClipper, MenuItem, "Show Text Clipper", "", On, WindowMenu)      \
  ITEM(UntitledSeparator4, MenuItem, "-", Keep, On, WindowMenu)               \
  ITEM(WindowTransparent, MenuItem, "Window Opacity", Keep, On, WindowMenu)   \
  STEP(WindowTrp, 0, WindowMenu, WindowTransparent)                           \
  STEP(WindowTrp, 10, WindowMenu, WindowTransparent)                          \
  STEP(WindowTrp, 20, WindowMenu, WindowTransparent)                          \
  STEP(WindowTrp, 30, WindowMenu, WindowTransparent)                          \
  STEP(WindowTrp, 40, WindowMenu, WindowTransparent)                          \
  STEP(WindowTrp, 50, WindowMenu, WindowTransparent)                          \
  STEP(WindowTrp, 60, WindowMenu, WindowTransparent)                          \
  STEP(WindowTrp, 70, WindowMenu, WindowTransparent)                          \
  STEP(WindowTrp, 80, WindowMenu, WindowTransparent)                          \
  STEP(WindowTrp, 90, WindowMenu, WindowTransparent)                          \
  STEP(WindowTrp, 100, WindowMenu, WindowTransparent)                         \
  ITEM(WindowChangeT, MenuItem, "Change Opacity", "", On, WindowMenu)         \
  MENU(HelpMenu, "Help", On)                                                  \
  ITEM(HelpAbout, AppleMenuItem, "About Quillora", "", On, HelpMenu)          \
  ITEM(HelpCheckUpdate, AppleMenuItem, "Check Update", "", On, HelpMenu)      \
  ITEM(HelpDownload, AppleMenuItem, "Download", "", On, HelpMenu)             \
  ITEM(Separator1, AppleMenuItem, "-", Keep, On, HelpMenu)                    \
  ITEM(HelpPrefs, PrefsMenuItem, "Preferences...", "Cmd+,", On, HelpMenu)     \
  ITEM(HelpWeb, MenuItem, "Quillora's Website", "", On, HelpMenu)             \
  ITEM(HelpGuide, MenuItem, "User's Guide", "", On, HelpMenu)                 \
  ITEM(HelpHistory, MenuItem, "Version History", "", On, HelpMenu)            \
  ITEM(HelpMail, MenuItem, "Suggestions/Requests", "", On, HelpMenu)          \
  ITEM(HelpSupport, MenuItem, "Support", "", On, HelpMenu)                    \
  MENU(ViewMenu, "View", On)                                                  \
  ITEM(ViewShow, MenuItem, "Show It", "", On, ViewMenu)                       \
  ITEM(ViewWeb, MenuItem, "Access URL", "", On, ViewMenu)                     \
  ITEM(UntitledSeparator1, MenuItem, "-", Keep, On, ViewMenu)                 \
  ITEM(ViewRename, MenuItem, "Rename It", "", On, ViewMenu)                   \
  ITEM(ViewDelete, MenuItem, "Delete It", "", On, ViewMenu)                   \
  ITEM(UntitledSeparator3, MenuItem, "-", Keep, On, ViewMenu)                 \
  ITEM(ViewCopy, MenuItem, "Copy It", "", On, ViewMenu)                       \
  ITEM(UntitledSeparator2, MenuItem, "-", Keep, On, ViewMenu)                 \
  ITEM(ViewExport, MenuItem, "Export It", "", On, ViewMenu)                   \
  ITEM(UntitledSeparator10, MenuItem, "-", Keep, On, ViewMenu)                \
  ITEM(View2TextEdit, MenuItem, "Send It To TextEdit", "", On, ViewMenu)      \
  ITEM(View2MSWord, MenuItem, "Send It To MS Word", "", On, ViewMenu)         \
  MENU(ReorderMenu, "Reorder", On)                                            \
  ITEM(ReorderRestore1, MenuItem, "Restore Original", "", On, ReorderMenu)    \
  ITEM(ReorderRestore2, MenuItem, "Restore Previous", "", On, ReorderMenu)    \
  MENU(AllMenu, "Quillora", On)                                               \
  ITEM(AllClipboard1, MenuItem, "Get Text From Clipboard", "", On, AllMenu)   \
  ITEM(AllClipboard2, MenuItem, "Get Image From Clipboard", "", On, AllMenu)  \
  ITEM(UntitledSeparator7, MenuItem, "-", Keep, On, AllMenu)                  \
  ITEM(QuilloraReorder, MenuItem, "Reorder Copy Items", "", On, AllMenu)      \
  MENU(DeveloperMenu, "Developer", On)                                        \
  ITEM(DeveloperShow, MenuItem, "Show List", "", On, DeveloperMenu)
