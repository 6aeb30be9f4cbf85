/*
 * Routes the standard edit menu items to the focused single-line text field of a window. A table
 * pairs each item name with a test of whether the command applies to the field and with its
 * action. RunEditCommand runs the matching action when its test passes, and EnableEditCommands
 * uses the same tests to enable or disable those items in a menu tree. When a menu bar has focus,
 * the widget detail::LastFocusIn returns for its window is used instead.
 */
#include "framework/edit_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>

#include "framework/menu.h"
#include "framework/menu_views.h"
#include "framework/window.h"

namespace fw {

namespace {

struct EditCommand {
  std::string_view itemName;
  bool (*allowed)(const QLineEdit& field);
  void (*run)(QLineEdit& field);
};

// A password field never hands its text out.
bool CanCopy(const QLineEdit& field) { return field.hasSelectedText() && field.echoMode() == QLineEdit::Normal; }

// Read-only fields allow only Copy and Select All, and Paste needs text on the clipboard.
const EditCommand kEditCommands[] = {
    {"EditUndo", [](const QLineEdit& f) { return !f.isReadOnly() && f.isUndoAvailable(); },
     [](QLineEdit& f) { f.undo(); }},
    {"EditRedo", [](const QLineEdit& f) { return !f.isReadOnly() && f.isRedoAvailable(); },
     [](QLineEdit& f) { f.redo(); }},
    {"EditCut", [](const QLineEdit& f) { return !f.isReadOnly() && CanCopy(f); }, [](QLineEdit& f) { f.cut(); }},
    {"EditCopy", [](const QLineEdit& f) { return CanCopy(f); }, [](QLineEdit& f) { f.copy(); }},
    {"EditPaste",
     [](const QLineEdit& f) { return !f.isReadOnly() && !QGuiApplication::clipboard()->text().isEmpty(); },
     [](QLineEdit& f) { f.paste(); }},
    {"EditClear", [](const QLineEdit& f) { return !f.isReadOnly() && f.hasSelectedText(); },
     [](QLineEdit& f) { f.del(); }},
    {"EditSelectAll", [](const QLineEdit& f) { return !f.text().isEmpty(); }, [](QLineEdit& f) { f.selectAll(); }},
};

// The text field the edit commands act on in that window (any window when null).
QLineEdit* EditTarget(const QWidget* windowWidget) {
  QWidget* focus = QApplication::focusWidget();
  if (focus != nullptr && qobject_cast<QMenuBar*>(focus) != nullptr) {
    focus = detail::LastFocusIn(*focus->window());
  }
  auto* field = qobject_cast<QLineEdit*>(focus);
  // A field in another window yields null, so one window's menu never acts on another window's
  // field.
  if (field == nullptr || (windowWidget != nullptr && field->window() != windowWidget)) {
    return nullptr;
  }
  return field;
}

}  // namespace

bool RunEditCommand(std::string_view itemName, const Window* window) {
  const QWidget* windowWidget = window != nullptr ? window->Widget() : nullptr;
  QLineEdit* field = EditTarget(windowWidget);
  if (field == nullptr) {
    return false;
  }
  for (const EditCommand& command : kEditCommands) {
    if (command.itemName == itemName) {
      if (command.allowed(*field)) {
        command.run(*field);
      }
      // A known item counts as handled even when its test fails and nothing runs.
      return true;
    }
  }
  return false;
}

void EnableEditCommands(const MenuItem& root, const Window& window) {
  // With a null widget EditTarget would accept a field in any window, so such a window disables
  // every item instead.
  QLineEdit* field = window.Widget() != nullptr ? EditTarget(window.Widget()) : nullptr;
  for (const EditCommand& command : kEditCommands) {
    if (Ref<MenuItem> item = root.Lookup(command.itemName)) {
      item->SetEnabled(field != nullptr && command.allowed(*field));
    }
  }
}

}  // namespace fw
