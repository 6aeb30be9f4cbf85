#pragma once

#include <array>
#include <string_view>
#include <type_traits>

#include "prefs_window/legacy_lines.h"

// The rows of prefs_window/legacy_lines.def as plain data, so that a fixture follows the table: a new
// line is filled, set and checked where the table says what it is, and is never indexed past the end.
namespace testsupport {

struct LegacyRow {
  int line;
  bool flag;  // a Flag step: the check box `control` is on when the line reads as 1
  std::string_view control;
  int column;
  std::string_view field;
};

inline constexpr std::array<LegacyRow, legacy::kLines> kLegacyRows{{
#define LINE(Line, Value, Step, Default, Control, Column, Field) \
  {Line, std::is_same_v<legacy::Step, legacy::Flag>, #Control, Column, #Field},
#include "prefs_window/legacy_lines.def"
}};

// The row of a line of the file, or none past the table's last line.
constexpr const LegacyRow* LegacyRowOf(int line) {
  return line >= 1 && line <= static_cast<int>(kLegacyRows.size()) ? &kLegacyRows[line - 1] : nullptr;
}

}  // namespace testsupport
