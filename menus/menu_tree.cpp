#include "menus/menu_tree.h"

#include <initializer_list>
#include <string_view>

namespace quillora {

namespace {

using enum MenuKind;
constexpr bool On = true;
constexpr bool Off = false;
// The shortcut is not set at all: separators, sub-menu heads and "Open Bar".
constexpr std::nullopt_t Keep = std::nullopt;

// Every item but the steps of the two sub-menus, which follow from their percentages below.
const MenuRow kItems[] = {
    {.name = "FileMenu", .kind = Plain, .text = "&File", .shortcut = "", .autoEnable = Off},
    {.name = "FileNew", .kind = Plain, .text = "New Bar", .shortcut = "Cmd+N", .autoEnable = On, .parent = "FileMenu"},
    {.name = "FileOpen", .kind = Plain, .text = "Open Bar", .shortcut = Keep, .autoEnable = On, .parent = "FileMenu"},
    {.name = "FileRename", .kind = Plain, .text = "Rename Bar", .shortcut = "Cmd+R", .autoEnable = On, .parent = "FileMenu"},
    {.name = "FileDelete", .kind = Plain, .text = "Delete Bar", .shortcut = "Cmd+D", .autoEnable = On, .parent = "FileMenu"},
    {.name = "FileClose", .kind = Plain, .text = "Close Bar", .shortcut = "Cmd+W", .autoEnable = On, .parent = "FileMenu"},
    {.name = "UntitledSeparator0", .kind = Plain, .text = "-", .shortcut = Keep, .autoEnable = On, .parent = "FileMenu"},
    {.name = "FileSave", .kind = Plain, .text = "Save", .shortcut = "Cmd+S", .autoEnable = Off, .parent = "FileMenu"},
    {.name = "FileSaveAs", .kind = Plain, .text = "Save As...", .shortcut = "Cmd+Shift+S", .autoEnable = On, .parent = "FileMenu"},
    {.name = "UntitledSeparator", .kind = Plain, .text = "-", .shortcut = Keep, .autoEnable = On, .parent = "FileMenu"},
    {.name = "FileQuit", .kind = Quit, .text = "Quit", .shortcut = "Cmd+Q", .autoEnable = On, .parent = "FileMenu"},

    {.name = "EditMenu", .kind = Plain, .text = "&Edit", .shortcut = "", .autoEnable = Off},
    {.name = "EditUndo", .kind = Plain, .text = "Undo", .shortcut = "Cmd+Z", .autoEnable = Off, .parent = "EditMenu"},
    {.name = "EditRedo", .kind = Plain, .text = "Redo", .shortcut = "Cmd+Shift+Z", .autoEnable = Off, .parent = "EditMenu"},
    {.name = "UntitledMenu0", .kind = Plain, .text = "-", .shortcut = Keep, .autoEnable = Off, .parent = "EditMenu"},
    {.name = "EditCut", .kind = Plain, .text = "Cut", .shortcut = "Cmd+X", .autoEnable = Off, .parent = "EditMenu"},
    {.name = "EditCopy", .kind = Plain, .text = "Copy", .shortcut = "Cmd+C", .autoEnable = Off, .parent = "EditMenu"},
    {.name = "EditPaste", .kind = Plain, .text = "Paste", .shortcut = "Cmd+V", .autoEnable = Off, .parent = "EditMenu"},
    {.name = "EditClear", .kind = Plain, .text = "Clear", .shortcut = "", .autoEnable = Off, .parent = "EditMenu"},
    {.name = "EditSelectAll", .kind = Plain, .text = "Select All", .shortcut = "Cmd+A", .autoEnable = On, .parent = "EditMenu"},

    {.name = "ImageMenu", .kind = Plain, .text = "Image", .shortcut = "", .autoEnable = On},
    {.name = "ImageShow", .kind = Plain, .text = "Show Properties", .shortcut = "", .autoEnable = On, .parent = "ImageMenu"},
    {.name = "UntitledSeparator8", .kind = Plain, .text = "-", .shortcut = Keep, .autoEnable = On, .parent = "ImageMenu"},
    {.name = "ImageView", .kind = Plain, .text = "View", .shortcut = Keep, .autoEnable = On, .parent = "ImageMenu"},
    {.name = "ImageZoomIn", .kind = Plain, .text = "Zoom In", .shortcut = "Cmd++", .autoEnable = On, .parent = "ImageMenu"},
    {.name = "ImageZoomOut", .kind = Plain, .text = "Zoom Out", .shortcut = "Cmd+-", .autoEnable = On, .parent = "ImageMenu"},
    {.name = "UntitledSeparator9", .kind = Plain, .text = "-", .shortcut = Keep, .autoEnable = On, .parent = "ImageMenu"},
    {.name = "ImagePreview", .kind = Plain, .text = "Send To Preview", .shortcut = "", .autoEnable = On, .parent = "ImageMenu"},

    {.name = "TextMenu", .kind = Plain, .text = "Text", .shortcut = "", .autoEnable = On},
    {.name = "TextGetClipboard", .kind = Plain, .text = "Get Clipboard", .shortcut = "", .autoEnable = On, .parent = "TextMenu"},
    {.name = "UntitledSeparator5", .kind = Plain, .text = "-", .shortcut = Keep, .autoEnable = On, .parent = "TextMenu"},
    {.name = "TextSend1", .kind = Plain, .text = "Send To TextEdit", .shortcut = "", .autoEnable = On, .parent = "TextMenu"},
    {.name = "TextSend2", .kind = Plain, .text = "Send To Mail", .shortcut = "", .autoEnable = On, .parent = "TextMenu"},
    {.name = "UntitledSeparator6", .kind = Plain, .text = "-", .shortcut = Keep, .autoEnable = On, .parent = "TextMenu"},
    {.name = "TextSearch", .kind = Plain, .text = "Find...", .shortcut = "Cmd+F", .autoEnable = On, .parent = "TextMenu"},

    {.name = "BackupMenu", .kind = Plain, .text = "Backup", .shortcut = "", .autoEnable = On},
    {.name = "BackupData", .kind = Plain, .text = "Backup Data", .shortcut = "", .autoEnable = On, .parent = "BackupMenu"},

    {.name = "WindowMenu", .kind = Plain, .text = "Window", .shortcut = "", .autoEnable = On},
    {.name = "WindowClipper", .kind = Plain, .text = "Show Text Clipper", .shortcut = "", .autoEnable = On, .parent = "WindowMenu"},
    {.name = "UntitledSeparator4", .kind = Plain, .text = "-", .shortcut = Keep, .autoEnable = On, .parent = "WindowMenu"},
    {.name = "WindowTransparent", .kind = Plain, .text = "Window Opacity", .shortcut = Keep, .autoEnable = On, .parent = "WindowMenu"},
    {.name = "WindowChangeT", .kind = Plain, .text = "Change Opacity", .shortcut = "", .autoEnable = On, .parent = "WindowMenu"},

    {.name = "HelpMenu", .kind = Plain, .text = "Help", .shortcut = "", .autoEnable = On},
    {.name = "HelpAbout", .kind = Apple, .text = "About Quillora", .shortcut = "", .autoEnable = On, .parent = "HelpMenu"},
    {.name = "HelpCheckUpdate", .kind = Apple, .text = "Check Update", .shortcut = "", .autoEnable = On, .parent = "HelpMenu"},
    {.name = "HelpDownload", .kind = Apple, .text = "Download", .shortcut = "", .autoEnable = On, .parent = "HelpMenu"},
    {.name = "Separator1", .kind = Apple, .text = "-", .shortcut = Keep, .autoEnable = On, .parent = "HelpMenu"},
    {.name = "HelpPrefs", .kind = Prefs, .text = "Preferences...", .shortcut = "Cmd+,", .autoEnable = On, .parent = "HelpMenu"},
    {.name = "HelpWeb", .kind = Plain, .text = "Quillora's Website", .shortcut = "", .autoEnable = On, .parent = "HelpMenu"},
    {.name = "HelpGuide", .kind = Plain, .text = "User's Guide", .shortcut = "", .autoEnable = On, .parent = "HelpMenu"},
    {.name = "HelpHistory", .kind = Plain, .text = "Version History", .shortcut = "", .autoEnable = On, .parent = "HelpMenu"},
    {.name = "HelpMail", .kind = Plain, .text = "Suggestions/Requests", .shortcut = "", .autoEnable = On, .parent = "HelpMenu"},
    {.name = "HelpSupport", .kind = Plain, .text = "Support", .shortcut = "", .autoEnable = On, .parent = "HelpMenu"},

    {.name = "ViewMenu", .kind = Plain, .text = "View", .shortcut = "", .autoEnable = On},
    {.name = "ViewShow", .kind = Plain, .text = "Show It", .shortcut = "", .autoEnable = On, .parent = "ViewMenu"},
    {.name = "ViewWeb", .kind = Plain, .text = "Access URL", .shortcut = "", .autoEnable = On, .parent = "ViewMenu"},
    {.name = "UntitledSeparator1", .kind = Plain, .text = "-", .shortcut = Keep, .autoEnable = On, .parent = "ViewMenu"},
    {.name = "ViewRename", .kind = Plain, .text = "Rename It", .shortcut = "", .autoEnable = On, .parent = "ViewMenu"},
    {.name = "ViewDelete", .kind = Plain, .text = "Delete It", .shortcut = "", .autoEnable = On, .parent = "ViewMenu"},
    {.name = "UntitledSeparator3", .kind = Plain, .text = "-", .shortcut = Keep, .autoEnable = On, .parent = "ViewMenu"},
    {.name = "ViewCopy", .kind = Plain, .text = "Copy It", .shortcut = "", .autoEnable = On, .parent = "ViewMenu"},
    {.name = "UntitledSeparator2", .kind = Plain, .text = "-", .shortcut = Keep, .autoEnable = On, .parent = "ViewMenu"},
    {.name = "ViewExport", .kind = Plain, .text = "Export It", .shortcut = "", .autoEnable = On, .parent = "ViewMenu"},
    {.name = "UntitledSeparator10", .kind = Plain, .text = "-", .shortcut = Keep, .autoEnable = On, .parent = "ViewMenu"},
    {.name = "View2TextEdit", .kind = Plain, .text = "Send It To TextEdit", .shortcut = "", .autoEnable = On, .parent = "ViewMenu"},
    {.name = "View2MSWord", .kind = Plain, .text = "Send It To MS Word", .shortcut = "", .autoEnable = On, .parent = "ViewMenu"},

    {.name = "ReorderMenu", .kind = Plain, .text = "Reorder", .shortcut = "", .autoEnable = On},
    {.name = "ReorderRestore1", .kind = Plain, .text = "Restore Original", .shortcut = "", .autoEnable = On, .parent = "ReorderMenu"},
    {.name = "ReorderRestore2", .kind = Plain, .text = "Restore Previous", .shortcut = "", .autoEnable = On, .parent = "ReorderMenu"},

    {.name = "AllMenu", .kind = Plain, .text = "Quillora", .shortcut = "", .autoEnable = On},
    {.name = "AllClipboard1", .kind = Plain, .text = "Get Text From Clipboard", .shortcut = "", .autoEnable = On, .parent = "AllMenu"},
    {.name = "AllClipboard2", .kind = Plain, .text = "Get Image From Clipboard", .shortcut = "", .autoEnable = On, .parent = "AllMenu"},
    {.name = "UntitledSeparator7", .kind = Plain, .text = "-", .shortcut = Keep, .autoEnable = On, .parent = "AllMenu"},
    {.name = "QuilloraReorder", .kind = Plain, .text = "Reorder Copy Items", .shortcut = "", .autoEnable = On, .parent = "AllMenu"},

    {.name = "DeveloperMenu", .kind = Plain, .text = "Developer", .shortcut = "", .autoEnable = On},
    {.name = "DeveloperShow", .kind = Plain, .text = "Show List", .shortcut = "", .autoEnable = On, .parent = "DeveloperMenu"},
};

// Runs of percentages, each from `from` to `to` in steps of `by`.
struct PercentRun {
  int from;
  int to;
  int by;
};

std::vector<int> Percents(std::initializer_list<PercentRun> runs) {
  std::vector<int> percents;
  for (const PercentRun& run : runs) {
    for (int percent = run.from; percent <= run.to; percent += run.by) {
      percents.push_back(percent);
    }
  }
  return percents;
}

// A sub-menu of steps: each step is named by a prefix and its percentage, and shows "P %".
struct StepMenu {
  std::string_view head;
  std::string_view namePrefix;
  std::vector<int> percents;
};

const StepMenu& ZoomSteps() {
  static const StepMenu steps{"ImageView", "ImageView", Percents({{10, 100, 10}, {150, 150, 1}, {200, 1000, 100}})};
  return steps;
}

const StepMenu& OpacitySteps() {
  static const StepMenu steps{"WindowTransparent", "WindowTrp", Percents({{0, 100, 10}})};
  return steps;
}

std::vector<MenuRow> BuildTree() {
  std::vector<MenuRow> rows;
  for (const MenuRow& item : kItems) {
    rows.push_back(item);
    for (const StepMenu* steps : {&ZoomSteps(), &OpacitySteps()}) {
      if (item.name != steps->head) {
        continue;
      }
      for (int percent : steps->percents) {
        const std::string number = std::to_string(percent);
        rows.push_back(MenuRow{.name = std::string(steps->namePrefix) + number,
                               .kind = Plain,
                               .text = number + " %",
                               .shortcut = "",
                               .autoEnable = On,
                               .parent = item.parent,
                               .subParent = item.name});
      }
    }
  }
  return rows;
}

}  // namespace

const std::vector<MenuRow>& MenuTree() {
  static const std::vector<MenuRow> rows = BuildTree();
  return rows;
}

}  // namespace quillora
