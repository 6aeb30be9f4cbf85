#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

// The legacy file's lines, as written in legacy_lines.def: their count, and the import steps a row
// can name.
namespace legacy {

// The steps of the import (see legacy_lines.def).
struct Text {};
struct Flag {};
struct Own {};

inline constexpr std::array kLineNumbers{
#define LINE(Line, ...) Line,
#include "prefs_window/legacy_lines.def"
};

inline constexpr std::size_t kLines = kLineNumbers.size();

// Each row stands on its own line of the file, counted from 1 with none left out; a row that does
// not fails to compile, naming its value.
enum RowOf {
#define LINE(Line, Value, ...) Row_##Value,
#include "prefs_window/legacy_lines.def"
};
#define LINE(Line, Value, ...) \
  static_assert(Row_##Value + 1 == Line, "legacy_lines.def: the row of " #Value " is not on its line");
#include "prefs_window/legacy_lines.def"

// Only a Text step uses a default; one given to another step would be read and never applied.
#define LINE(Line, Value, Step, Default, ...)                                        \
  static_assert(std::is_same_v<Step, Text> || std::string_view(Default).empty(), \
                "legacy_lines.def: " #Value " has a default that its step does not use");
#include "prefs_window/legacy_lines.def"

}  // namespace legacy
