/*
 * Tests the text functions of the framework: reading and checking numbers, decimal text, trimming,
 * counting and cutting by character, finding text, building characters from code points, reading
 * text as UTF-8 or Mac OS Roman, and clamping doubles to 32-bit integers. Most tests are tables of
 * cases run in a loop, each under a SCOPED_TRACE naming its input so that a failure shows which
 * case broke. One test switches the process's LC_NUMERIC locale, and may set LOCPATH, before
 * putting the locale back. Others check the functions against each other, against every code point
 * or high byte, or against the C library's iconv converter.
 */
#include <gtest/gtest.h>

#include <iconv.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <numeric>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/text.h"

namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

// Expected results for overflow and saturation cases: Val gives an infinity past the double range,
// and ToInt32 clamps to these bounds.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(Val, ReadsTheLeadingNumberAndStopsAtTheFirstCharacterThatDoesNotFit) {
  // 400 digits as a whole number lie beyond the largest double, which is about 1.8e308.
  const std::string manyZeros(400, '0');
  struct Case {
    std::string text;
    double value;
  } const cases[] = {
      {"1.0", 1},          {"01", 1},
      {".5", 0.5},         {"5.", 5},
      {"-3", -3},          {"+3", 3},
      {"+.5", 0.5},        {"-2.25", -2.25},
      {"1,5", 1},          {"abc", 0},
      {"", 0},             {"-", 0},
      {".", 0},            {"-.", 0},
      {"- 3", 0},          {"+-1", 0},
      {"1e3", 1000},       {"1E3", 1000},
      {"2.5e+2", 250},     {"1e-2", 0.01},
      {"1e", 1},           {"1e+", 1},
      {"1ex", 1},          {"1e3.5", 1000},
      {"1.2.3", 1.2},      {"12 34", 12},
      {"42abc", 42},       {"0x10", 0},
      {"inf", 0},          {"nan", 0},
      {"  \t42", 42},      {"\n5", 0},
      {"99999999999", 99999999999.0},
      {"1e400", kInfinity}, {"-1e400", -kInfinity},
      {"1e-400", 0},       {"1" + manyZeros, kInfinity},
      {"0." + manyZeros + "1", 0},
      {"1" + manyZeros + "e-300", 1e100},
      {"1e99999999999999999999", kInfinity},
      {"1e-99999999999999999999", 0},
  };
  // For example, "1e" reads as 1, because an exponent counts only when digits follow it; "\n5"
  // reads as 0, because only blanks and tabs are skipped before the number.
  for (const auto& c : cases) {
    SCOPED_TRACE("text: \"" + c.text + "\"");
    // The doubles are compared exactly: each expected literal is written so that it rounds to the
    // same double the parse should give.
    EXPECT_EQ(fw::Val(c.text), c.value);
  }
}

// EXPECT_EQ would also accept 0.0 for -0.0, since the two compare equal, so the sign bit is
// checked on its own.
TEST(Val, NegativeZeroKeepsItsSign) { EXPECT_TRUE(std::signbit(fw::Val("-0"))); }

// Under a locale whose decimal point is a comma, Val must still take only the dot: "1.5" reads as
// 1.5, and "1,5" stops at the comma and reads as 1.
TEST(Val, DoesNotFollowTheProcessLocale) {
  const char* const commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE"};
  // The name is copied into a std::string, because the text that setlocale returns may be
  // overwritten by later calls.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  const char* chosen = nullptr;
  // The first of these names that setlocale accepts is used.
  for (const char* name : commaLocales) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      chosen = name;
      break;
    }
  }
  // None installed: one is made from the system's locale sources (Debian's "locales", which the
  // set-up installs) into a folder of the test's own, which LOCPATH points to.
  const std::string ownLocales = testing::TempDir() + "quillora-locales";
  if (chosen == nullptr) {
    std::error_code ignored;
    std::filesystem::create_directories(ownLocales, ignored);
    // A zero exit status means that localedef built the locale into the test's own folder; its
    // output is discarded.
    if (std::system(("localedef -i de_DE -f UTF-8 '" + ownLocales + "/de_DE.UTF-8' >/dev/null 2>&1").c_str()) == 0) {
      // Setting LOCPATH makes the next setlocale look for the locale in that folder.
      setenv("LOCPATH", ownLocales.c_str(), 1);
      chosen = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    }
  }
  ASSERT_NE(chosen, nullptr) << "no locale with a decimal comma, and none could be made with localedef";
  // This checks that the chosen locale really has a decimal comma before Val's behaviour is judged
  // against it.
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  // Both values are read while the comma locale is in force, and the old locale is put back before
  // the checks.
  const double dot = fw::Val("1.5");
  const double comma = fw::Val("1,5");
  std::setlocale(LC_NUMERIC, previous.c_str());
  EXPECT_EQ(dot, 1.5);
  EXPECT_EQ(comma, 1);
}

// IsNumeric is stricter than Val. It takes digits with at most one point and at least one digit,
// with blanks or tabs around them, but no sign, exponent or line ending. So "+3" fails here
// although Val reads it as 3, and "1\n" fails because a line ending is not a blank.
TEST(IsNumeric, AcceptsExactlyOnePlainDecimalWithBlanksAround) {
  struct Case {
    std::string_view text;
    bool numeric;
  } const cases[] = {
      {"", false},      {" ", false},       {"1", true},      {" 1 ", true},   {"\t1\t", true},
      {"1.", true},     {".5", true},       {".", false},     {"1,5", false},  {"+3", false},
      {"-3", false},    {"+", false},       {"--1", false},   {"- 3", false},  {"1e5", false},
      {"1E-5", false},  {"1e1", false},     {"+5", false},    {" 05", true},   {"1.5", true},
      {"1e", false},      {"1e+", false},   {"0x10", false}, {"12abc", false},
      {"1 2", false},   {"1.2.3", false},   {"1\n", false},   {"inf", false},  {"00", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text: \"" + std::string(c.text) + "\"");
    EXPECT_EQ(fw::IsNumeric(c.text), c.numeric);
  }
}

// The lowest int64_t value is included because its magnitude does not fit in an int64_t.
TEST(Str, GivesDecimalText) {
  struct Case {
    int64_t value;
    std::string_view text;
  } const cases[] = {
      {0, "0"},
      {42, "42"},
      {-1, "-1"},
      {std::numeric_limits<int64_t>::max(), "9223372036854775807"},
      {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fw::Str(c.value), c.text);
  }
}

// Each case is checked twice, by Trim returning a copy and by TrimInPlace changing the text. The
// last case is too long for a short-string buffer, so the trim in place also works on storage held
// on the heap.
TEST(Trim, RemovesBlanksTabsAndLineEndsAtBothEndsOnly) {
  struct Case {
    std::string_view text;
    std::string_view trimmed;
  } const cases[] = {
      {"", ""},
      {" \t\r\n\v\f", ""},
      {"a", "a"},
      {"\ta", "a"},
      {"a\r", "a"},
      {"  a b  ", "a b"},
      {"\t\r\n a \n\r\t", "a"},
      {"1\n", "1"},
      {" 1 \n", "1"},
      {"a\tb", "a\tb"},
      {" Café ", "Café"},
      {"\xC2\xA0x", "\xC2\xA0x"},  // a no-break space is text, not a blank
      {"\t a text longer than a short-text buffer \r", "a text longer than a short-text buffer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text: \"" + std::string(c.text) + "\"");
    EXPECT_EQ(fw::Trim(c.text), c.trimmed);
    std::string text(c.text);
    fw::TrimInPlace(text);
    EXPECT_EQ(text, c.trimmed);
  }
}

// Len counts each well-formed UTF-8 sequence as one character and every other byte as one. So
// "\xE2\x82", a three-byte sequence cut short, counts 2, not 1.
TEST(Len, CountsCharactersAndEachInvalidByteAsOne) {
  struct Case {
    std::string_view text;
    int32_t length;
  } const cases[] = {
      {"", 0},
      {"abc", 3},
      {"Café", 4},
      {"日本語", 3},
      {"\xF0\x9F\x98\x80", 1},  // one emoji, four bytes
      {"a\0b"sv, 3},
      {"a\xFF" "b", 3},
      {"\xE2\x82", 2},          // a three-byte character cut short
      {"\xC0\xAF", 2},          // overlong form of '/'
      {"\xED\xA0\x80", 3},      // an encoded surrogate
      {"\xF4\x90\x80\x80", 4},  // beyond U+10FFFF
      {"\xF5\x80\x80\x80", 4},  // a lead byte no character has
      {"\xA9", 1},              // a lone continuation byte
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text: \"" + std::string(c.text) + "\"");
    EXPECT_EQ(fw::Len(c.text), c.length);
  }
}

// A count past the end gives the whole text, and a count of zero or less gives the empty text.
// Invalid bytes count one each, so a count of 1 takes only the first byte of a sequence cut short.
TEST(Left, TakesWholeCharacters) {
  struct Case {
    std::string_view text;
    int32_t count;
    std::string_view left;
  } const cases[] = {
      {"Café", 3, "Caf"},        {"Café", 4, "Café"},   {"Café", 10, "Café"},
      {"Café", 0, ""},           {"Café", -1, ""},      {"", 2, ""},
      {"日本語", 2, "日本"},      {"\xF0\x9F\x98\x80x", 1, "\xF0\x9F\x98\x80"},
      {"a\xFF" "b", 2, "a\xFF"}, {"\xE2\x82" "c", 1, "\xE2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text: \"" + std::string(c.text) + "\", count " + std::to_string(c.count));
    EXPECT_EQ(fw::Left(c.text, c.count), c.left);
  }
}

// Positions are 1-based and counted in characters, and 0 means not found. "é" in "Café" is at 4,
// although it begins at byte 3. An empty find gives 1, even in an empty text.
TEST(InStr, GivesTheCharacterPositionOfTheFirstOccurrence) {
  struct Case {
    std::string_view text;
    std::string_view find;
    int32_t position;
  } const cases[] = {
      {"Café", "é", 4},
      {"Café", "f", 3},
      {"Café", "C", 1},
      {"Café", "x", 0},
      {"Café", "", 1},
      {"", "", 1},
      {"", "a", 0},
      {"ab", "abc", 0},
      {"日本語", "語", 3},
      {"日本語の本", "本", 2},
      {"éé x", "x", 4},
      {"abcabc", "ca", 3},
      // A byte that is no character never matches inside a well-formed character.
      {"é", "\xA9", 0},
      {"é", "\xC3", 0},
      {"\xC3\xA9\xA9", "\xA9", 2},
      {"\xC3" "A\xA9", "\xA9", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text: \"" + std::string(c.text) + "\", find \"" + std::string(c.find) + "\"");
    EXPECT_EQ(fw::InStr(c.text, c.find), c.position);
  }
}

// The cases sit at the edges of the one- to four-byte forms. Negative values, surrogates and
// values above 0x10FFFF all give the empty text.
TEST(Chr, EncodesCodePointsAsUtf8) {
  struct Case {
    int32_t code;
    std::string text;
  } const cases[] = {
      {0, "\0"s},
      {65, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0xE9, "é"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x65E5, "日"},
      {0xD7FF, "\xED\x9F\xBF"},
      {0xE000, "\xEE\x80\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {-1, ""},
      {kMin, ""},
      {0xD800, ""},
      {0xDFFF, ""},
      {0x110000, ""},
      {kMax, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    EXPECT_EQ(fw::Chr(c.code), c.text);
  }
}

// All 1,114,112 code points are tried; ASSERT stops at the first failure rather than reporting
// thousands.
TEST(Chr, EveryCharacterIsOneCharacterToTheTextFunctions) {
  for (int32_t code = 0; code <= 0x10FFFF; ++code) {
    const std::string text = fw::Chr(code);
    if (code >= 0xD800 && code <= 0xDFFF) {
      ASSERT_TRUE(text.empty()) << code;
      continue;
    }
    ASSERT_EQ(fw::Len(text), 1) << code;
    ASSERT_TRUE(fw::IsValidUtf8(text)) << code;
  }
}

// A text that is valid UTF-8 as a whole is kept. Otherwise every byte is decoded as Mac OS Roman,
// even the bytes of well-formed sequences, so "Caf\xC3\xA9 \x8E" becomes "Caf√© é".
TEST(Utf8OrMacRoman, KeepsUtf8AndReadsOtherTextAsMacOsRoman) {
  struct Case {
    std::string text;
    std::string decoded;
  } const cases[] = {
      {"", ""},
      {"Plain 42\t", "Plain 42\t"},
      {"a\0b"s, "a\0b"s},
      {"Café 日本 \xF0\x9F\x98\x80", "Café 日本 \xF0\x9F\x98\x80"},
      {"Caf\x8E", "Café"},
      {"\xA5 \xD2quoted\xD3 \xD4single\xD5", "• “quoted” ‘single’"},
      {"\x80\x85\x86\xA7\xDB\xCA\xF0\xFF", "ÄÖÜß€\u00A0\uF8FFˇ"},
      {"Caf\xC3\xA9 \x8E", "Caf√© é"},  // one stray byte makes the whole text Mac OS Roman
      {"\xC3", "√"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text: \"" + c.text + "\"");
    EXPECT_EQ(fw::Utf8OrMacRoman(c.text), c.decoded);
  }
}

TEST(Utf8OrMacRoman, CharactersAndStrayBytesAtEveryPlaceOfTheEightByteSteps) {
  // ASCII is passed over eight bytes at a time: each case stands at every offset across two such
  // steps, with ASCII after it or without, so that it straddles a step's edge or ends the text.
  struct Case {
    std::string bytes;
    bool valid;
    std::string macRoman;  // how the case reads when the text is not valid UTF-8
  } const cases[] = {
      {"\xC3\xA9", true, ""},
      {"\xE2\x82\xAC", true, ""},
      {"\xF0\x9F\x98\x80", true, ""},
      {"\xE2\x82", false, "‚Ç"},
      {"\xA9", false, "©"},
      {"\xED\xA0\x80", false, "Ì†Ä"},
      {"\xC3\xA9\x8E", false, "√©é"},
  };
  // Offsets 0 to 17 cover two eight-byte steps and one byte more.
  std::vector<size_t> offsets(18);
  std::iota(offsets.begin(), offsets.end(), 0);
  offsets.push_back(300);  // past the length decoded on the stack
  for (const auto& c : cases) {
    for (size_t before : offsets) {
      // The trailing ASCII runs are empty, one byte, just under a step, a step, and just over a
      // step.
      for (size_t after : {0, 1, 7, 8, 9}) {
        const std::string text = std::string(before, 'a') + c.bytes + std::string(after, 'b');
        // In the expected text the ASCII runs stay as they are and only the case's bytes change,
        // to their Mac OS Roman reading.
        const std::string decoded = c.valid ? text : std::string(before, 'a') + c.macRoman + std::string(after, 'b');
        SCOPED_TRACE("\"" + c.bytes + "\" after " + std::to_string(before) + " bytes, before " +
                     std::to_string(after));
        EXPECT_EQ(fw::IsValidUtf8(text), c.valid);
        EXPECT_EQ(fw::Utf8OrMacRoman(text), decoded);
        if (!c.valid) {
          // The target starts out longer than the result, to check that MacRomanToUtf8 replaces
          // its contents rather than appending to them.
          std::string into = "left over from before, longer than most outcomes";
          fw::MacRomanToUtf8(text, into);
          EXPECT_EQ(into, decoded);
        }
      }
    }
  }
}

// Each of the 128 high bytes must decode to a single character. Because the set of results ends up
// with 128 members, no two bytes decode alike.
TEST(Utf8OrMacRoman, EveryHighByteIsOneCharacterOfItsOwn) {
  std::set<std::string> seen;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const std::string character = fw::Utf8OrMacRoman(std::string(1, static_cast<char>(byte)));
    EXPECT_EQ(fw::Len(character), 1) << byte;
    EXPECT_NE(character, "\xEF\xBF\xBD") << byte;
    seen.insert(character);
  }
  EXPECT_EQ(seen.size(), 128u);
}

TEST(Utf8OrMacRoman, AgreesWithTheSystemsConverter) {
  // The C library's table, where it has one. Two bytes differ from Apple's own table: the C library
  // takes the Greek capital delta for the increment sign (0xC6) and another private code for the
  // Apple logo (0xF0).
  iconv_t converter = iconv_open("UTF-8", "MACINTOSH");
  // iconv_open returns (iconv_t)-1 when it has no such conversion; the test is skipped then.
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    GTEST_SKIP() << "no MACINTOSH converter on this system";
  }
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    // These two bytes are checked after the loop against Apple's values, where the tables differ.
    if (byte == 0xC6 || byte == 0xF0) {
      continue;
    }
    char in = static_cast<char>(byte);
    // Eight bytes are more than the four that one UTF-8 character needs.
    char out[8] = {};
    char* inAt = &in;
    char* outAt = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    ASSERT_NE(iconv(converter, &inAt, &inLeft, &outAt, &outLeft), static_cast<size_t>(-1)) << byte;
    // std::string(out, outAt) takes exactly the bytes that iconv wrote.
    EXPECT_EQ(fw::Utf8OrMacRoman(std::string(1, in)), std::string(out, outAt)) << "byte " << byte;
  }
  iconv_close(converter);
  EXPECT_EQ(fw::Utf8OrMacRoman("\xC6"), "\u2206");
  EXPECT_EQ(fw::Utf8OrMacRoman("\xF0"), "\uF8FF");
}

TEST(ToInt32, TruncatesTowardZeroAndSaturates) {
  struct Case {
    double value;
    int32_t whole;
  } const cases[] = {
      {0.0, 0},
      {1.9, 1},
      {-1.9, -1},
      {-0.5, 0},
      {2147483646.5, 2147483646},
      {2147483647.0, kMax},
      {2147483647.9, kMax},
      {2147483648.0, kMax},
      {-2147483647.5, -2147483647},
      {-2147483648.0, kMin},
      {-2147483648.5, kMin},
      {-2147483649.0, kMin},
      {1e300, kMax},
      {-1e300, kMin},
      {kInfinity, kMax},
      {-kInfinity, kMin},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {fw::Val("99999999999") + 1.0, kMax},
      {-fw::Val("99999999999"), kMin},
      {fw::Val("1e400"), kMax},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("value " + std::to_string(c.value));
    EXPECT_EQ(fw::ToInt32(c.value), c.whole);
  }
}

}  // namespace
