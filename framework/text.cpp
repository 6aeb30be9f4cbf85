#include "framework/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

namespace fw {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

size_t SkipBlanks(std::string_view text, size_t at) {
  while (at < text.size() && IsBlank(text[at])) {
    ++at;
  }
  return at;
}

size_t SkipDigits(std::string_view text, size_t at) {
  while (at < text.size() && IsDigit(text[at])) {
    ++at;
  }
  return at;
}

// The end of the plain decimal (digits, with one optional decimal point and at least one digit)
// that starts at `at`, or `at` itself when none starts there.
size_t ScanDecimal(std::string_view text, size_t at) {
  const size_t integerEnd = SkipDigits(text, at);
  size_t digits = integerEnd - at;
  size_t i = integerEnd;
  if (i < text.size() && text[i] == '.') {
    const size_t fractionEnd = SkipDigits(text, i + 1);
    digits += fractionEnd - (i + 1);
    i = fractionEnd;
  }
  return digits == 0 ? at : i;
}

// The end of the number that starts at `at`, or `at` itself when none starts there.
size_t ScanNumber(std::string_view text, size_t at) {
  size_t i = at;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    ++i;
  }
  const size_t decimalEnd = ScanDecimal(text, i);
  if (decimalEnd == i) {
    return at;
  }
  i = decimalEnd;
  // The exponent belongs to the number only when a digit follows the marker and its sign.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      ++j;
    }
    if (j < text.size() && IsDigit(text[j])) {
      i = SkipDigits(text, j);
    }
  }
  return i;
}

// Decimal order of magnitude of an unsigned number text too large or too small for a double;
// only its sign matters, so the exponent is clamped well inside the int range.
long OrderOfMagnitude(std::string_view number) {
  size_t i = 0;
  long order = 0;
  bool seenNonZero = false;
  for (; i < number.size() && IsDigit(number[i]); ++i) {
    if (seenNonZero) {
      ++order;
    } else if (number[i] != '0') {
      seenNonZero = true;
    }
  }
  if (i < number.size() && number[i] == '.') {
    for (++i; i < number.size() && IsDigit(number[i]); ++i) {
      if (!seenNonZero) {
        --order;
        seenNonZero = number[i] != '0';
      }
    }
  }
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) {
      negative = number[i] == '-';
      ++i;
    }
    long exponent = 0;
    for (; i < number.size(); ++i) {
      exponent = std::min(exponent * 10 + (number[i] - '0'), 100000L);
    }
    order += negative ? -exponent : exponent;
  }
  return order;
}

// Length of the well-formed UTF-8 character at the start of the bytes, or 0 when none starts there.
size_t Utf8SequenceLength(const unsigned char* p, size_t available) {
  const unsigned char lead = p[0];
  if (lead < 0x80) {
    return 1;
  }
  size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) {
      low = 0xA0;  // overlong
    } else if (lead == 0xED) {
      high = 0x9F;  // surrogates
    }
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) {
      low = 0x90;  // overlong
    } else if (lead == 0xF4) {
      high = 0x8F;  // beyond U+10FFFF
    }
  } else {
    return 0;
  }
  if (available < length || p[1] < low || p[1] > high) {
    return 0;
  }
  for (size_t k = 2; k < length; ++k) {
    if (p[k] < 0x80 || p[k] > 0xBF) {
      return 0;
    }
  }
  return length;
}

// The byte offset of the character that follows the one at `at`; an invalid byte is a character.
size_t NextCharacter(std::string_view text, size_t at) {
  const size_t length =
      Utf8SequenceLength(reinterpret_cast<const unsigned char*>(text.data()) + at, text.size() - at);
  return at + (length == 0 ? 1 : length);
}

}  // namespace

namespace {

constexpr uint64_t kHighBits = 0x8080808080808080ULL;

// Eight bytes as one word, in whatever order: only whether a high bit is set is asked of it.
uint64_t Word(const unsigned char* p) {
  uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// The length of the longest prefix that is valid UTF-8: the whole size when the text is valid.
// Runs of ASCII are skipped eight bytes at a time, so a long line with a few accented letters costs
// little more than a plain one.
size_t ValidUtf8Length(const unsigned char* p, size_t size) {
  size_t at = 0;
  for (;;) {
    while (at + 8 <= size && (Word(p + at) & kHighBits) == 0) {
      at += 8;
    }
    while (at < size && p[at] < 0x80) {
      ++at;
    }
    if (at == size) {
      return size;
    }
    // Two bytes is the common case of accented letters: checked here without a call.
    if (p[at] >= 0xC2 && p[at] <= 0xDF && at + 1 < size && (p[at + 1] & 0xC0) == 0x80) {
      at += 2;
      continue;
    }
    const size_t length = Utf8SequenceLength(p + at, size - at);
    if (length == 0) {
      return at;
    }
    at += length;
  }
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  return ValidUtf8Length(reinterpret_cast<const unsigned char*>(text.data()), text.size()) == text.size();
}

double Val(std::string_view text) {
  const size_t begin = SkipBlanks(text, 0);
  const size_t end = ScanNumber(text, begin);
  if (end == begin) {
    return 0.0;
  }
  std::string_view number = text.substr(begin, end - begin);
  const bool negative = number.front() == '-';
  if (number.front() == '+' || number.front() == '-') {
    number.remove_prefix(1);
  }
  double value = 0.0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    value = OrderOfMagnitude(number) >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
}

bool IsNumeric(std::string_view text) {
  const size_t begin = SkipBlanks(text, 0);
  const size_t end = ScanDecimal(text, begin);
  return end != begin && SkipBlanks(text, end) == text.size();
}

std::string Str(int64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, result.ptr);
}

namespace {
// Where the text is left once trimmed: [begin, end).
std::pair<size_t, size_t> TrimmedRange(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsTrimmedByte(text[begin])) {
    ++begin;
  }
  while (end > begin && IsTrimmedByte(text[end - 1])) {
    --end;
  }
  return {begin, end};
}
}  // namespace

std::string Trim(std::string_view text) {
  const auto [begin, end] = TrimmedRange(text);
  return std::string(text.substr(begin, end - begin));
}

void TrimInPlace(std::string& text) {
  // Nearly every value read from a file has nothing to trim: it is left without a library call.
  if (text.empty() || (!IsTrimmedByte(text.front()) && !IsTrimmedByte(text.back()))) {
    return;
  }
  const auto [begin, end] = TrimmedRange(text);
  text.erase(end);
  text.erase(0, begin);
}

int32_t Len(std::string_view text) {
  int64_t count = 0;
  for (size_t at = 0; at < text.size(); at = NextCharacter(text, at)) {
    ++count;
  }
  return static_cast<int32_t>(std::min<int64_t>(count, std::numeric_limits<int32_t>::max()));
}

std::string Left(std::string_view text, int32_t count) {
  size_t at = 0;
  for (int32_t taken = 0; taken < count && at < text.size(); ++taken) {
    at = NextCharacter(text, at);
  }
  return std::string(text.substr(0, at));
}

int32_t InStr(std::string_view text, std::string_view find) {
  if (find.empty()) {
    return 1;
  }
  // A byte match counts only where it starts and ends on character boundaries of the text, so an
  // invalid byte never matches part of a well-formed character.
  size_t at = 0;
  int64_t position = 1;
  for (;;) {
    const size_t found = text.find(find, at);
    if (found == std::string_view::npos) {
      return 0;
    }
    while (at < found) {
      at = NextCharacter(text, at);
      ++position;
    }
    if (at == found) {
      size_t end = at;
      while (end < found + find.size()) {
        end = NextCharacter(text, end);
      }
      if (end == found + find.size()) {
        return static_cast<int32_t>(std::min<int64_t>(position, std::numeric_limits<int32_t>::max()));
      }
      at = NextCharacter(text, at);
      ++position;
    }
  }
}

namespace {
// Appends the UTF-8 form of a code point that is a character.
void AppendUtf8(std::string& text, uint32_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}
}  // namespace

std::string Chr(int32_t codePoint) {
  if (codePoint < 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return {};
  }
  std::string text;
  AppendUtf8(text, static_cast<uint32_t>(codePoint));
  return text;
}

namespace {
// The characters of bytes 0x80 to 0xFF in Mac OS Roman (0xDB the euro sign, 0xF0 the Apple logo,
// which has no code of its own and sits in the private use area).
constexpr std::array<char16_t, 128> kMacRomanHigh{
    u'\u00C4', u'\u00C5', u'\u00C7', u'\u00C9', u'\u00D1', u'\u00D6', u'\u00DC', u'\u00E1',  // 80
    u'\u00E0', u'\u00E2', u'\u00E4', u'\u00E3', u'\u00E5', u'\u00E7', u'\u00E9', u'\u00E8',  // 88
    u'\u00EA', u'\u00EB', u'\u00ED', u'\u00EC', u'\u00EE', u'\u00EF', u'\u00F1', u'\u00F3',  // 90
    u'\u00F2', u'\u00F4', u'\u00F6', u'\u00F5', u'\u00FA', u'\u00F9', u'\u00FB', u'\u00FC',  // 98
    u'\u2020', u'\u00B0', u'\u00A2', u'\u00A3', u'\u00A7', u'\u2022', u'\u00B6', u'\u00DF',  // A0
    u'\u00AE', u'\u00A9', u'\u2122', u'\u00B4', u'\u00A8', u'\u2260', u'\u00C6', u'\u00D8',  // A8
    u'\u221E', u'\u00B1', u'\u2264', u'\u2265', u'\u00A5', u'\u00B5', u'\u2202', u'\u2211',  // B0
    u'\u220F', u'\u03C0', u'\u222B', u'\u00AA', u'\u00BA', u'\u03A9', u'\u00E6', u'\u00F8',  // B8
    u'\u00BF', u'\u00A1', u'\u00AC', u'\u221A', u'\u0192', u'\u2248', u'\u2206', u'\u00AB',  // C0
    u'\u00BB', u'\u2026', u'\u00A0', u'\u00C0', u'\u00C3', u'\u00D5', u'\u0152', u'\u0153',  // C8
    u'\u2013', u'\u2014', u'\u201C', u'\u201D', u'\u2018', u'\u2019', u'\u00F7', u'\u25CA',  // D0
    u'\u00FF', u'\u0178', u'\u2044', u'\u20AC', u'\u2039', u'\u203A', u'\uFB01', u'\uFB02',  // D8
    u'\u2021', u'\u00B7', u'\u201A', u'\u201E', u'\u2030', u'\u00C2', u'\u00CA', u'\u00C1',  // E0
    u'\u00CB', u'\u00C8', u'\u00CD', u'\u00CE', u'\u00CF', u'\u00CC', u'\u00D3', u'\u00D4',  // E8
    u'\uF8FF', u'\u00D2', u'\u00DA', u'\u00DB', u'\u00D9', u'\u0131', u'\u02C6', u'\u02DC',  // F0
    u'\u00AF', u'\u02D8', u'\u02D9', u'\u02DA', u'\u00B8', u'\u02DD', u'\u02DB', u'\u02C7',  // F8
};

// Each byte read as Mac OS Roman, already in UTF-8: one byte for ASCII, two or three for the rest,
// padded to four so that one fixed-size copy moves any of them without a branch.
struct Encoded {
  std::array<char, 4> bytes;
  size_t length;
};

constexpr std::array<Encoded, 256> kMacRomanUtf8 = [] {
  std::array<Encoded, 256> table{};
  for (size_t byte = 0; byte < table.size(); ++byte) {
    Encoded& e = table[byte];
    if (byte < 0x80) {
      e.bytes = {static_cast<char>(byte), 0, 0, 0};
      e.length = 1;
      continue;
    }
    const uint32_t c = kMacRomanHigh[byte - 0x80];
    if (c < 0x800) {
      e.bytes = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0, 0};
      e.length = 2;
    } else {
      e.bytes = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                 static_cast<char>(0x80 | (c & 0x3F)), 0};
      e.length = 3;
    }
  }
  return table;
}();

// The room DecodeMacRoman needs for `size` bytes: three a byte, and three beyond the last, where
// the last byte's four-byte copy may reach.
constexpr size_t MacRomanRoom(size_t size) { return 3 * size + 3; }

// Writes the text read as Mac OS Roman to `to`, which has MacRomanRoom(size) bytes of room; returns
// the length written. Eight bytes of ASCII are copied at once, any other eight byte by byte.
size_t DecodeMacRoman(const unsigned char* p, size_t size, char* to) {
  char* const start = to;
  size_t at = 0;
  while (at < size) {
    if (at + 8 <= size && (Word(p + at) & kHighBits) == 0) {
      std::memcpy(to, p + at, 8);
      to += 8;
      at += 8;
      continue;
    }
    for (const size_t stop = std::min(size, at + 8); at < stop; ++at) {
      const Encoded& e = kMacRomanUtf8[p[at]];
      std::memcpy(to, e.bytes.data(), e.bytes.size());
      to += e.length;
    }
  }
  return static_cast<size_t>(to - start);
}

}  // namespace

std::string Utf8OrMacRoman(std::string_view text) {
  if (IsValidUtf8(text)) {
    return std::string(text);
  }
  std::string decoded;
  MacRomanToUtf8(text, decoded);
  return decoded;
}

void MacRomanToUtf8(std::string_view text, std::string& into) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  // A line of a settings file is short: decoded on the stack, it is then copied in one move, into
  // the text's own storage where that is large enough.
  constexpr size_t kShort = 256;
  if (size <= kShort) {
    std::array<char, MacRomanRoom(kShort)> decoded;
    const size_t length = DecodeMacRoman(p, size, decoded.data());
    if (length <= into.size()) {
      into.resize(length);
      std::memcpy(into.data(), decoded.data(), length);
    } else {
      into.assign(decoded.data(), length);
    }
    return;
  }
  into.resize(MacRomanRoom(size));
  into.resize(DecodeMacRoman(p, size, into.data()));
}

int32_t ToInt32(double value) {
  if (std::isnan(value)) {
    return 0;
  }
  const double whole = std::trunc(value);
  if (whole >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  if (whole <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(whole);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace fw
