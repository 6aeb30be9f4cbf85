/*
 * Tests the preferences window by writing a legacy settings file or setting controls directly,
 * then firing the window's timer handlers by hand or waiting on the real timers, and checking the
 * marks, flags, okay field and Quit button they leave behind. The checks form a chain: Timer3 and
 * Timer4 turn each name field into a mark and a valid flag, Timer2 reads the max display, format
 * and both flags into the okay flag, and Timer1 turns the okay flag into Quit's enabled state.
 * Because each stage reads what an earlier one wrote, the tests fire several rounds. Later groups
 * cover the arrows, the mask, disabled-field contrast, help tags and window placement.
 */
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include <cmath>
#include <functional>
#include <iostream>
#include <map>

#include "app/app.h"
#include "menus/window1.h"
#include "prefs_window/windowp.h"
#include "support/startup_fixture.h"

namespace {

// A legacy file whose values pass every entry check.
const std::string kValidLegacy =
    "100\r120\r1\r\r0\r1\r25\r1\rMy image\r6\r1\r80\r0\r\r\r\r\rMy text copy\rMy image copy\r3\r\r\r\r1\r2\r1\r0\r1\r1\r";

// Shared fixture; each test reaches the window through its single instance, so state set by one
// step stays visible to the next within a test.
class WindowBehaviour : public StartupFixture {
 protected:
  // The file is written before Event_Open so that the open reads these values and not the
  // fixture's.
  void OpenWith(const std::string& legacy) {
    WriteLegacyFile(legacy);
    App::Instance()->Event_Open();
  }
  static fw::Ref<WindowP> W() { return WindowP::Instance(); }
};

// ---- The name checks ----

struct NameCase {
  std::string name;
  const char* problem;  // nullptr: passes
};

// Found by googletest to label each parameter; the quotes keep empty and blank names visible in
// test names.
void PrintTo(const NameCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class NameCheck : public WindowBehaviour, public ::testing::WithParamInterface<NameCase> {};

// The same name goes into both fields, and both timers are fired, so one case checks both checks
// at once.
TEST_P(NameCheck, MarksAFailingNameWithItsFirstReason) {
  auto w = W();
  // Both timers apply the same rules to their own field, mark and flag.
  w->NameFieldA1()->SetText(GetParam().name);
  w->Timer3_Action(*w->Timer3());
  w->NameFieldA2()->SetText(GetParam().name);
  w->Timer4_Action(*w->Timer4());
  // Each pair joins a mark with the flag of the same field: StaticText0a with ValidFieldA2 for the
  // first name field, StaticText0b with ValidFieldA3 for the second.
  for (auto [mark, flag] : {std::pair{w->StaticText0a(), w->ValidFieldA2()}, std::pair{w->StaticText0b(), w->ValidFieldA3()}}) {
    if (GetParam().problem == nullptr) {
      EXPECT_EQ(mark->Text(), "");
      EXPECT_EQ(mark->HelpTag(), "");
      EXPECT_EQ(flag->Text(), "1");
    } else {
      EXPECT_EQ(mark->Text(), "x");
      EXPECT_EQ(mark->HelpTag(), GetParam().problem);
      EXPECT_EQ(flag->Text(), "0");
    }
  }
}

// The reasons are tried in a fixed order and only the first failing one is shown: "   " is
// reported as too short, not as a leading space, so the length check comes before the space check.
constexpr const char* kEmpty = "Please set a name of the drag item";
constexpr const char* kLength = "Too short or too long";
constexpr const char* kSpace = "No space as the first letter";
constexpr const char* kIllegal = "At least one illegal character is used";

// Lengths from 4 to 99 pass and 3 or 100 fail; a trailing space passes, a leading one fails;
// commas, hyphens and underscores pass, while . ? * " & ( + < > / | each fail.
INSTANTIATE_TEST_SUITE_P(
    Names, NameCheck,
    ::testing::Values(NameCase{"", kEmpty}, NameCase{"abc", kLength}, NameCase{"abcd", nullptr},
                      NameCase{std::string(99, 'a'), nullptr}, NameCase{std::string(100, 'a'), kLength},
                      NameCase{"   ", kLength}, NameCase{" abcd", kSpace}, NameCase{"my copy name ", nullptr},
                      NameCase{"Caf\xC3\xA9", nullptr}, NameCase{"Caf", kLength}, NameCase{"name.txt", kIllegal},
                      NameCase{"what?", kIllegal}, NameCase{"a*bcd", kIllegal}, NameCase{"say \"hi\"", kIllegal},
                      NameCase{"R&D copy", kIllegal}, NameCase{"(copy)", kIllegal}, NameCase{"a+bcd", kIllegal},
                      NameCase{"<abcd", kIllegal}, NameCase{"abcd>", kIllegal}, NameCase{"a/bcd", kIllegal},
                      NameCase{"a|bcd", kIllegal}, NameCase{"a,b-c_d", nullptr}));

// ---- The combined check and the Quit button ----

struct CombinedCase {
  std::string maxDisplay;
  std::string format;
  std::string textName;
  std::string imageName;
  bool passes;
};

// Prints all four inputs so a failing case names the exact combination.
void PrintTo(const CombinedCase& c, std::ostream* out) {
  *out << "max '" << c.maxDisplay << "' format '" << c.format << "' names '" << c.textName << "' '" << c.imageName << "'";
}

class CombinedCheck : public WindowBehaviour, public ::testing::WithParamInterface<CombinedCase> {};

// Timer2 writes the okay flag and Timer1 then reads it, so Timer1 must fire second to see this
// case's result.
TEST_P(CombinedCheck, WritesTheOkayFlagAndGatesQuit) {
  auto w = W();
  w->MaxFieldA1()->SetText(GetParam().maxDisplay);
  w->FormatFieldB1()->SetText(GetParam().format);
  w->ValidFieldA2()->SetText(GetParam().textName);
  w->ValidFieldA3()->SetText(GetParam().imageName);
  w->Timer2_Action(*w->Timer2());
  EXPECT_EQ(w->OkayField0()->Text(), GetParam().passes ? "1" : "0");
  w->Timer1_Action(*w->Timer1());
  EXPECT_EQ(w->CloseButton1()->Enabled(), GetParam().passes);
}

// A max display passes only as a plain decimal of at least 1 with no leading zero, so "01" and
// "007" fail while "1000" passes; a format of "" or "0" fails, and a name flag of "0" or "" fails.
INSTANTIATE_TEST_SUITE_P(
    Entries, CombinedCheck,
    ::testing::Values(CombinedCase{"1", "6", "1", "1", true}, CombinedCase{"10", "1", "1", "1", true},
                      CombinedCase{"100", "9", "1", "1", true}, CombinedCase{"1000", "6", "1", "1", true},
                      CombinedCase{"0", "6", "1", "1", false}, CombinedCase{"", "6", "1", "1", false},
                      CombinedCase{"01", "6", "1", "1", false}, CombinedCase{"007", "6", "1", "1", false},
                      CombinedCase{"1.5", "6", "1", "1", false}, CombinedCase{"1,5", "6", "1", "1", false},
                      CombinedCase{"-3", "6", "1", "1", false}, CombinedCase{"ten", "6", "1", "1", false},
                      // Only a plain decimal number passes: no sign, no exponent; blanks around it do.
                      CombinedCase{"+5", "6", "1", "1", false}, CombinedCase{"1e1", "6", "1", "1", false},
                      CombinedCase{"1E2", "6", "1", "1", false}, CombinedCase{" 12 ", "6", "1", "1", true},
                      CombinedCase{"10", "", "1", "1", false}, CombinedCase{"10", "0", "1", "1", false},
                      CombinedCase{"10", "6", "0", "1", false}, CombinedCase{"10", "6", "1", "", false}));

// Quit is enabled before each flag is set so the expectation shows that this firing turned it off.
TEST_F(WindowBehaviour, AnEmptyOkayFlagDisablesQuitLikeZero) {
  auto w = W();
  for (const char* flag : {"", "0"}) {
    w->CloseButton1()->SetEnabled(true);
    w->OkayField0()->SetText(flag);
    w->Timer1_Action(*w->Timer1());
    EXPECT_FALSE(w->CloseButton1()->Enabled()) << '"' << flag << '"';
  }
}

// The stages run on the real timers: an edit reaches the mark and "Quit" by themselves. (That three
// rounds of firings are enough is shown below, firing the checks directly; a wait here only guards
// against a hang.)
TEST_F(WindowBehaviour, AnEditReachesQuitOnTheRealTimers) {
  // Only a cap on waiting; the conditions below normally hold much sooner.
  constexpr int kHangGuardMs = 60000;
  // The valid file first brings the window to its passing state, so the edits below start from
  // Quit enabled.
  OpenWith(kValidLegacy);
  auto w = W();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->CloseButton1()->Enabled() && w->OkayField0()->Text() == "1"; },
                              kHangGuardMs));

  // The underlying line edit is used so that keystrokes arrive as a person's typing would, not
  // through SetText.
  auto* field = qobject_cast<QLineEdit*>(w->NameFieldA2()->Widget());
  ASSERT_NE(field, nullptr);
  field->setFocus();
  // Selecting all first makes the typed text replace the name, leaving exactly "abc", three
  // characters and one too few.
  field->selectAll();
  QTest::keyClicks(field, "abc");
  ASSERT_EQ(w->NameFieldA2()->Text(), "abc");
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->StaticText0b()->Text() == "x"; }, kHangGuardMs));
  EXPECT_EQ(w->StaticText0b()->HelpTag(), "Too short or too long");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w->CloseButton1()->Enabled(); }, kHangGuardMs));
  EXPECT_EQ(w->OkayField0()->Text(), "0");

  // Appending one letter gives "abcd", the shortest name that passes, so the mark clears and Quit
  // returns.
  QTest::keyClicks(field, "d");
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->CloseButton1()->Enabled(); }, kHangGuardMs));
  EXPECT_EQ(w->OkayField0()->Text(), "1");
  EXPECT_EQ(w->StaticText0b()->Text(), "");
  EXPECT_EQ(w->StaticText0b()->HelpTag(), "");
}

// One firing of each entry check, in the order the timers were made.
void FireEntryChecks(WindowP& w) {
  w.Timer2_Action(*w.Timer2());
  w.Timer1_Action(*w.Timer1());
  w.Timer3_Action(*w.Timer3());
  w.Timer4_Action(*w.Timer4());
}

// The checks skip their work while nothing changed; a change to anything they read or write, by
// code or by a person, is put right by the next firings as before.
TEST_F(WindowBehaviour, AfterAnyChangeTheChecksShowWhatTheyAlwaysShowed) {
  OpenWith(kValidLegacy);
  auto w = W();
  // Each entry disturbs one thing the checks read or write; the entries run in turn on the same
  // window, and each expects the passing state restored before the next begins.
  const struct {
    const char* name;
    std::function<void(WindowP&)> change;
  } changes[] = {
      {"flag set by code", [](WindowP& v) { v.ValidFieldA2()->SetText("0"); }},
      {"other flag emptied by code", [](WindowP& v) { v.ValidFieldA3()->SetText(""); }},
      {"mark set by code", [](WindowP& v) { v.StaticText0a()->SetText("x"); }},
      {"other mark's help tag set by code", [](WindowP& v) { v.StaticText0b()->SetHelpTag("Too short or too long"); }},
      {"okay flag cleared by code", [](WindowP& v) { v.OkayField0()->SetText("0"); }},
      {"Quit disabled by code", [](WindowP& v) { v.CloseButton1()->SetEnabled(false); }},
      {"name typed", [](WindowP& v) {
         // end(false) moves the caret to the end without selecting, so the "s" is appended and the
         // name still passes.
         auto* field = qobject_cast<QLineEdit*>(v.NameFieldA1()->Widget());
         field->setFocus();
         field->end(false);
         QTest::keyClicks(field, "s");
       }},
  };
  // Two rounds let the flags written by the name checks reach the okay flag before any change is
  // made.
  for (int round = 0; round < 2; ++round) {
    FireEntryChecks(*w);
  }
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    c.change(*w);
    for (int round = 0; round < 3; ++round) {
      FireEntryChecks(*w);
    }
    EXPECT_EQ(w->ValidFieldA2()->Text(), "1");
    EXPECT_EQ(w->ValidFieldA3()->Text(), "1");
    for (const auto& mark : {w->StaticText0a(), w->StaticText0b()}) {
      EXPECT_EQ(mark->Text(), "");
      EXPECT_EQ(mark->HelpTag(), "");
    }
    EXPECT_EQ(w->OkayField0()->Text(), "1");
    EXPECT_TRUE(w->CloseButton1()->Enabled());
  }

  // A name a person makes too short is marked, and Quit goes off, within the same firings.
  auto* field = qobject_cast<QLineEdit*>(w->NameFieldA2()->Widget());
  field->setFocus();
  field->selectAll();
  QTest::keyClicks(field, "ab");
  for (int round = 0; round < 3; ++round) {
    FireEntryChecks(*w);
  }
  EXPECT_EQ(w->StaticText0b()->Text(), "x");
  EXPECT_EQ(w->StaticText0b()->HelpTag(), "Too short or too long");
  EXPECT_EQ(w->ValidFieldA3()->Text(), "0");
  EXPECT_EQ(w->OkayField0()->Text(), "0");
  EXPECT_FALSE(w->CloseButton1()->Enabled());
}

// At rest, the checks look at no control: a mark changed behind the window's back stays.
TEST_F(WindowBehaviour, AtRestTheChecksTouchNoControl) {
  OpenWith(kValidLegacy);
  auto w = W();
  // The first firings write the flags, which the others read: two rounds settle them.
  FireEntryChecks(*w);
  FireEntryChecks(*w);
  // Writing to the QLabel directly, not through the wrapper, changes the mark without the window
  // being told.
  auto* mark = qobject_cast<QLabel*>(w->StaticText0a()->Widget());
  ASSERT_NE(mark, nullptr);
  mark->setText("untouched");
  for (int round = 0; round < 3; ++round) {
    FireEntryChecks(*w);
  }
  EXPECT_EQ(mark->text(), "untouched");
  // Any change the window is told of makes them look again.
  w->MaxFieldA1()->SetText("12");
  FireEntryChecks(*w);
  EXPECT_EQ(mark->text(), "");
}

TEST_F(WindowBehaviour, QuitEndsTheProgramWithZero) {
  OpenWith(kValidLegacy);
  // Quit's action requests program exit, and the exit status must be 0.
  W()->CloseButton1_Action(*W()->CloseButton1());
  EXPECT_TRUE(fw::QuitRequested());
  EXPECT_EQ(fw::ExitStatus(), 0);
}

// ---- Max display ----

struct ArrowCase {
  std::string text;
  bool up;
  std::string result;
};

void PrintTo(const ArrowCase& c, std::ostream* out) { *out << (c.up ? "up from '" : "down from '") << c.text << "'"; }

class Arrows : public WindowBehaviour, public ::testing::WithParamInterface<ArrowCase> {};

// Down stops at 1, and text that is not a number is treated as if it gave 1 on either press; "007"
// is read as 7, so up gives "8" with the zeros dropped, and at the largest int up leaves the value
// unchanged instead of overflowing.
TEST_P(Arrows, StepTheNumberByOneNeverBelowOne) {
  auto w = W();
  w->MaxFieldA1()->SetText(GetParam().text);
  if (GetParam().up) {
    w->UpDownArrowsA1_Up(*w->UpDownArrowsA1());
  } else {
    w->UpDownArrowsA1_Down(*w->UpDownArrowsA1());
  }
  EXPECT_EQ(w->MaxFieldA1()->Text(), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Presses, Arrows,
                         ::testing::Values(ArrowCase{"5", false, "4"}, ArrowCase{"1", false, "1"},
                                           ArrowCase{"0", false, "1"}, ArrowCase{"10", true, "11"},
                                           ArrowCase{"0", true, "1"}, ArrowCase{"999", true, "1000"},
                                           ArrowCase{"007", true, "8"}, ArrowCase{"007", false, "6"},
                                           ArrowCase{"", true, "1"}, ArrowCase{"2147483647", true, "2147483647"},
                                           ArrowCase{"-2147483648", false, "1"}));

// A press replaces the text also when the number stays: a selected number is no longer selected and
// the caret stands at the end, as after any other press.
TEST_P(Arrows, ReplaceTheTextOnEveryPress) {
  auto w = W();
  auto* field = qobject_cast<QLineEdit*>(w->MaxFieldA1()->Widget());
  ASSERT_NE(field, nullptr);
  w->MaxFieldA1()->SetText(GetParam().text);
  field->selectAll();
  if (GetParam().up) {
    w->UpDownArrowsA1_Up(*w->UpDownArrowsA1());
  } else {
    w->UpDownArrowsA1_Down(*w->UpDownArrowsA1());
  }
  EXPECT_FALSE(field->hasSelectedText());
  EXPECT_EQ(field->cursorPosition(), field->text().size());
}

// Text set from code keeps all five digits; only after the field is focused and typed into does
// the mask read "###", and typing "98765" then keeps just "987".
TEST_F(WindowBehaviour, TheMaskComesWithTheFirstSelectionChangeAndLimitsTyping) {
  OpenWith(kValidLegacy);
  auto w = W();
  auto* field = qobject_cast<QLineEdit*>(w->MaxFieldA1()->Widget());
  ASSERT_NE(field, nullptr);
  w->MaxFieldA1()->SetText("12345");  // from code: not cut
  EXPECT_EQ(w->MaxFieldA1()->Text(), "12345");
  field->setFocus();
  field->clear();
  QTest::keyClicks(field, "98765");
  EXPECT_EQ(w->MaxFieldA1()->Mask(), "###");
  EXPECT_EQ(w->MaxFieldA1()->Text(), "987");
}

// ---- Display-only fields ----

// Contrast as accessibility checks measure it, from 1 to 21.
double ContrastRatio(QRgb a, QRgb b) {
  const auto luminance = [](QRgb c) {
    const auto linear = [](int v) {
      const double x = v / 255.0;
      // Below 0.03928 the channel is scaled linearly; above it the power curve applies.
      return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
  };
  const double la = luminance(a) + 0.05;
  const double lb = luminance(b) + 0.05;
  return std::max(la, lb) / std::min(la, lb);
}

// The text of the four display-only fields, disabled by design, is drawn readable: its darkest pixel
// against the field's most common colour reaches 4.5:1, but stays below the enabled text's contrast.
TEST_F(WindowBehaviour, DisabledFieldsDrawTheirTextReadableAndStillDisabled) {
  OpenWith(kValidLegacy);
  auto w = W();
  // Both fields get text so there is something to draw and measure.
  w->LastFieldD1()->SetText("backup-2026-12-01.zip");
  w->LastFieldD2()->SetText("2026-12-01");
  std::vector<std::string> disabled;
  // Only text fields that are disabled and visible are measured; the list is compared at the end
  // so an extra or missing one fails the test.
  for (size_t i = 0; i < w->ControlCount(); ++i) {
    auto* field = dynamic_cast<fw::TextField*>(w->ControlAt(i).get());
    if (field == nullptr || field->Widget()->isEnabled() || field->Widget()->isHidden()) {
      continue;
    }
    disabled.push_back(field->Name());
    // The widget is rendered to an image; masking off alpha makes pixels of one colour count
    // together.
    const QImage image = field->Widget()->grab().toImage();
    std::map<QRgb, int> counts;
    QRgb darkest = qRgb(255, 255, 255);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
        ++counts[pixel];
        if (qGray(pixel) < qGray(darkest)) {
          darkest = pixel;
        }
      }
    }
    // The most frequent colour is taken as the background, and the darkest pixel by gray value as
    // the text.
    const QRgb back = std::ranges::max_element(counts, {}, &std::pair<const QRgb, int>::second)->first;
    const double drawn = ContrastRatio(darkest, back);
    EXPECT_GE(drawn, 4.5) << field->Name();
    const QPalette& palette = field->Widget()->palette();
    const double enabled = ContrastRatio(palette.color(QPalette::Active, QPalette::Text).rgb(),
                                         palette.color(QPalette::Active, QPalette::Base).rgb());
    // The drawn contrast must be more than 3 below the palette's enabled contrast, so the text
    // still looks disabled.
    EXPECT_LT(drawn, enabled - 3) << field->Name();
    std::cout << field->Name() << ": text " << QColor(darkest).name().toStdString() << " on "
              << QColor(back).name().toStdString() << ", contrast " << drawn << ":1\n";
  }
  // Sorting makes the comparison independent of control order.
  std::ranges::sort(disabled);
  EXPECT_EQ(disabled, (std::vector<std::string>{"DefaultFieldB1", "DefaultFieldD1", "LastFieldD1", "LastFieldD2"}));
}

// ---- Help tags ----

TEST_F(WindowBehaviour, CheckBoxHelpTagsNameTheProductOnceTheWindowIsShown) {
  // The help tags are read after the window opens, since the program's name is only put into them
  // once it is shown.
  OpenWith(kValidLegacy);
  auto w = W();
  EXPECT_EQ(w->CheckBoxA1()->HelpTag(),
            "If this checkbox is enabled, Quillora will automatically access software developer's website upon "
            "startup and see if there are any updates available");
  EXPECT_EQ(w->CheckBoxA2()->HelpTag(),
            "If this checkbox is enabled, closing Preferences will automatically relaunch Quillora to make sure "
            "that all new settings will reflected");
  EXPECT_EQ(w->CheckBoxA6()->HelpTag(), "This option is deprecated");
  EXPECT_EQ(w->CheckBoxA10()->HelpTag(), "Enable 'Keep ratio' on Properties by default");
}

// ---- The window position group ----

TEST_F(WindowBehaviour, PositionFieldHelpTagsGiveTheUsableSize) {
  // The tags' bounds come from the screen area set here.
  desktop->screen = {0, 22, 800, 578};
  OpenWith(kValidLegacy);
  EXPECT_EQ(W()->ExFieldA1()->HelpTag(), "The horizontal location must be at least 0 pixels with no more than 800");
  EXPECT_EQ(W()->ExFieldA2()->HelpTag(), "The vertical location must be at least 99 pixels with no more than 578");
}

// Default only fills the position fields from the reference window's size and place; neither the
// reference window nor the shown window moves.
TEST_F(WindowBehaviour, DefaultCentresTheReferenceWindowAndMovesNothing) {
  desktop->screen = {0, 22, 800, 578};
  OpenWith(kValidLegacy);
  auto w = W();
  Window1::Instance()->SetWidth(400);
  Window1::Instance()->SetHeight(300);
  Window1::Instance()->SetLeft(10);
  Window1::Instance()->SetTop(30);
  const int shownLeft = w->Left();
  const int shownTop = w->Top();
  w->DefaultButtonA1_Action(*w->DefaultButtonA1());
  EXPECT_EQ(w->ExFieldA1()->Text(), "200");
  EXPECT_EQ(w->ExFieldA2()->Text(), "161");
  EXPECT_EQ(Window1::Instance()->Left(), 10);
  EXPECT_EQ(w->Left(), shownLeft);
  EXPECT_EQ(w->Top(), shownTop);
}

TEST_F(WindowBehaviour, DefaultFallsBackWhenTheReferenceWindowLiesOutside) {
  desktop->screen = {0, 22, 800, 578};
  OpenWith(kValidLegacy);
  auto w = W();
  // A left of -5 or a top of 0, which is above the screen area's top of 22, both give the same
  // fallback values.
  for (auto [left, top] : {std::pair{-5, 30}, std::pair{10, 0}}) {
    Window1::Instance()->SetLeft(left);
    Window1::Instance()->SetTop(top);
    w->DefaultButtonA1_Action(*w->DefaultButtonA1());
    EXPECT_EQ(w->ExFieldA1()->Text(), "480");
    EXPECT_EQ(w->ExFieldA2()->Text(), "360");
  }
}

// ---- The placement at start-up ----

// The reference window and the fields keep the position computed or stored; the shown window, 680 by
// 579 with its menu bar, is kept inside the screen's available area.
struct PlacementCase {
  const char* name;
  // The first two lines of the legacy file, joined with '\r'.
  std::string line1, line2;
  fw::ScreenArea screen;
  int left, top;
  // Expected text of the position fields, which keep what was stored even when it is not a number.
  std::string field1, field2;
  // Where the preferences window itself must end up after being kept inside the screen area.
  int shownLeft, shownTop;
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class Placement : public WindowBehaviour, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, PutsBothWindowsAndFillsThePositionFields) {
  const PlacementCase& c = GetParam();
  desktop->screen = c.screen;
  OpenWith(c.line1 + "\r" + c.line2 + "\r");
  EXPECT_EQ(Window1::Instance()->Left(), c.left);
  EXPECT_EQ(Window1::Instance()->Top(), c.top);
  EXPECT_EQ(W()->Left(), c.shownLeft);
  EXPECT_EQ(W()->Top(), c.shownTop);
  EXPECT_EQ(W()->ExFieldA1()->Text(), c.field1);
  EXPECT_EQ(W()->ExFieldA2()->Text(), c.field2);
}

const fw::ScreenArea kScreen{0, 22, 1280, 778};

// An unset or empty top, or both lines empty, centres the reference window on the area: 1280 / 2 =
// 640 and 22 + 778 / 2 = 411; the shown window is then pushed back to 1280 - 680 = 600 and 22 +
// 778 - 579 = 221. "00" and "0.0" count as stored zeros, not unset, and the shown top is raised to
// 22. When the area is smaller than the window, its left and top edges win (10, 30); an odd width
// halves down, 1279 giving 639 and 599.
INSTANTIATE_TEST_SUITE_P(
    Positions, Placement,
    ::testing::Values(
        PlacementCase{"stored", "100", "200", kScreen, 100, 200, "100", "200", 100, 200},
        PlacementCase{"top_unset", "100", "0", kScreen, 640, 411, "640", "411", 600, 221},
        PlacementCase{"top_empty", "100", "", kScreen, 640, 411, "640", "411", 600, 221},
        PlacementCase{"both_unset", "", "", kScreen, 640, 411, "640", "411", 600, 221},
        PlacementCase{"word", "left", "50", kScreen, 0, 50, "left", "50", 0, 50},
        PlacementCase{"negative", "-20", "50", kScreen, -20, 50, "-20", "50", 0, 50},
        PlacementCase{"zero_zero_text", "00", "0.0", kScreen, 0, 0, "00", "0.0", 0, 22},
        PlacementCase{"stored_on_a_larger_screen", "3000", "2000", kScreen, 3000, 2000, "3000", "2000", 600, 221},
        PlacementCase{"screen_smaller_than_the_window", "300", "200", fw::ScreenArea{10, 30, 640, 480}, 300, 200,
                      "300", "200", 10, 30},
        PlacementCase{"odd_width", "", "", fw::ScreenArea{0, 0, 1279, 800}, 639, 400, "639", "400", 599, 221}),
    [](const ::testing::TestParamInfo<PlacementCase>& param) { return std::string(param.param.name); });

// With the reference window left of the screen before opening, the fallback both fills the fields
// and moves the reference window to 480.
TEST_F(WindowBehaviour, TheDefaultPositionFallsBackWhenTheReferenceWindowStartsOutside) {
  desktop->screen = kScreen;
  Window1::Instance()->SetLeft(-10);
  OpenWith("\r\r");
  EXPECT_EQ(W()->ExFieldA1()->Text(), "480");
  EXPECT_EQ(W()->ExFieldA2()->Text(), "360");
  EXPECT_EQ(Window1::Instance()->Left(), 480);
}

}  // namespace
