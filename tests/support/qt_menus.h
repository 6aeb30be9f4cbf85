#pragma once

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QWidget>

#include <stdexcept>

// Reading a window's Qt menus as a person sees them.

// The action of that text in a Qt menu or menu bar, at any depth; nullptr when none.
inline QAction* SearchAction(const QWidget* menu, const QString& text) {
  for (QAction* action : menu->actions()) {
    if (action->text() == text) {
      return action;
    }
    if (QMenu* sub = action->menu<QMenu*>()) {
      if (QAction* found = SearchAction(sub, text)) {
        return found;
      }
    }
  }
  return nullptr;
}

// The action of that text, which the test expects to be there: when it is not, the test fails
// naming the entry (a renamed entry must not crash the test on a null action).
inline QAction* FindAction(const QWidget* menu, const QString& text) {
  if (QAction* found = SearchAction(menu, text)) {
    return found;
  }
  throw std::runtime_error("no menu entry \"" + text.toStdString() + "\" in this menu or its sub-menus");
}

// The texts of a menu's entries, a separator as "-".
inline QStringList Texts(const QWidget* menu) {
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  }
  return texts;
}
