/*
 * Turns shortcut text into a Qt key sequence and tests key presses against it. Any malformed text
 * gives the empty sequence, which never matches a press.
 */
#include "framework/menu_shortcuts.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QString>

namespace fw {

QKeySequence ShortcutKeySequence(std::string_view shortcut) {
  if (shortcut.empty()) {
    return {};
  }
  // The key is the last character, whatever it is ("Cmd++" is Command with "+").
  size_t keyStart = shortcut.size() - 1;
  // Steps back over UTF-8 continuation bytes, so a multi-byte key stays whole: in "Cmd+é" the
  // start lands on the lead byte of é.
  while (keyStart > 0 && (static_cast<unsigned char>(shortcut[keyStart]) & 0xC0) == 0x80) {
    --keyStart;
  }
  const QList<uint> key = QString::fromUtf8(shortcut.data() + keyStart, qsizetype(shortcut.size() - keyStart)).toUcs4();
  // A key that decodes to anything but exactly one code point is rejected.
  if (key.size() != 1) {
    return {};
  }
  Qt::KeyboardModifiers modifiers;
  std::string_view names = shortcut.substr(0, keyStart);
  if (!names.empty()) {
    // "CmdN" has the name "Cmd" without a "+", so it is rejected.
    if (names.back() != '+') {
      return {};
    }
    names.remove_suffix(1);
    while (true) {
      const size_t plus = names.find('+');
      const std::string_view name = names.substr(0, plus);
      if (name == "Cmd") {
        // Qt's Ctrl is the Command key on macOS.
        modifiers |= Qt::ControlModifier;
      } else if (name == "Shift") {
        modifiers |= Qt::ShiftModifier;
      } else {
        // An empty name is rejected too: in "Cmd++N" the names are "Cmd" and "".
        return {};
      }
      if (plus == std::string_view::npos) {
        break;
      }
      names.remove_prefix(plus + 1);
    }
  }
  // Upper-casing makes "Cmd+n" match Qt's Key_N.
  return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(QChar::toUpper(char32_t(key.front())))));
}

bool IsShortcutPress(const QKeySequence& shortcut, const QKeyEvent& event) {
  if (shortcut.isEmpty()) {
    return false;
  }
  // The keypad flag is dropped so that keypad keys match their main-keyboard counterparts.
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  const auto key = static_cast<Qt::Key>(event.key());
  if (shortcut[0] == QKeyCombination(modifiers, key)) {
    return true;
  }
  const bool isLetter = key >= Qt::Key_A && key <= Qt::Key_Z;
  // On layouts where "+" needs Shift, "Cmd++" arrives as Ctrl+Shift+Plus, so a shifted non-letter
  // also matches. Letters are excluded so that Cmd+Shift+S does not fire Cmd+S.
  return !isLetter && (modifiers & Qt::ShiftModifier) && shortcut[0] == QKeyCombination(modifiers & ~Qt::ShiftModifier, key);
}


}  // namespace fw
