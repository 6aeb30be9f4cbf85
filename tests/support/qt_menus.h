#pragma once

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QWidget>

// Reading a window's Qt menus as a person sees them.

// The action of that text in a Qt menu or menu bar, at any depth; nullptr when none.
inline QAction* FindAction(const QWidget* menu, const QString& text) {
  for (QAction* action : menu->actions()) {
    if (action->text() == text) {
      return action;
    }
    if (QMenu* sub = action->menu<QMenu*>()) {
      if (QAction* found = FindAction(sub, text)) {
        return found;
      }
    }
  }
  return nullptr;
}

// The texts of a menu's entries, a separator as "-".
inline QStringList Texts(const QWidget* menu) {
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  }
  return texts;
}
