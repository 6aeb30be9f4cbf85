#pragma once

#include <string_view>

class QKeyEvent;
class QKeySequence;

namespace fw {

// The key sequence of a shortcut text. The modifiers are "Cmd", the command key (Ctrl on Linux,
// Command on macOS), and "Shift"; the key is the last character. A text that does not read this
// way gives the empty sequence.
QKeySequence ShortcutKeySequence(std::string_view shortcut);

// Whether a key press is the shortcut: the key and every modifier alike. A symbol typed with Shift
// ("+" on many keyboards) also matches its shortcut without Shift, as Qt's shortcuts do.
bool IsShortcutPress(const QKeySequence& shortcut, const QKeyEvent& event);

}  // namespace fw
