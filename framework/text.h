#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Text and number functions with one meaning each. Text is UTF-8; lengths and positions
// count characters (code points), never bytes.
namespace fw {

// The platform's line ending.
inline constexpr std::string_view EndOfLine = "\n";

// Locale-independent: skips leading blanks, reads an optional sign, digits, an optional fraction
// and exponent, and stops at the first character that does not fit. No number gives 0.
double Val(std::string_view text);

// True when the whole text, blanks around it allowed, is one plain decimal number: digits with at
// most one decimal point, no sign and no exponent (which Val reads, but a stored number must not hold).
bool IsNumeric(std::string_view text);

// Decimal text of an integer.
std::string Str(int64_t value);

// Whether Trim removes the byte where it stands at an end: a blank, a tab or a line-end character
// (line feed, carriage return, vertical tab, form feed).
inline bool IsTrimmedByte(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The text without blanks, tabs and line-end characters at both ends.
std::string Trim(std::string_view text);
// The same trimming done on the text itself, keeping its storage.
void TrimInPlace(std::string& text);

// Number of characters.
int32_t Len(std::string_view text);

// The first count characters (all of them when count is larger; none when it is 0 or less).
std::string Left(std::string_view text, int32_t count);

// 1-based character position of the first occurrence of find in text; 0 when it does not occur.
// An empty find gives 1 for any text.
int32_t InStr(std::string_view text, std::string_view find);

// The one-character text of a code point (UTF-8 encoded); the empty text for a code that is no character.
std::string Chr(int32_t codePoint);

// Whether every byte belongs to a well-formed UTF-8 character.
bool IsValidUtf8(std::string_view text);

// Text written by older Mac systems: the text itself when it is valid UTF-8, otherwise every byte
// read as Mac OS Roman, where each of the 256 byte values is a character, so no byte is lost.
std::string Utf8OrMacRoman(std::string_view text);
// Every byte of the text read as Mac OS Roman, valid UTF-8 or not, into a text whose storage is
// reused; `text` must not lie inside `into`.
void MacRomanToUtf8(std::string_view text, std::string& into);

// Floating value to 32-bit integer: truncation toward zero, saturated at the bounds, NaN gives 0.
int32_t ToInt32(double value);

// Equal when the letters A to Z are taken as a to z (names of properties, keywords, columns).
bool EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace fw
