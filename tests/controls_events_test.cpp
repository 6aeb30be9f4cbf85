/*
 * Tests the framework's controls on their Qt widgets. They check the events raised by setters
 * called from code and by clicks and keys, the bytes and limits of text fields, radio button
 * arrays, timers, and handlers bound to a receiving window. Each test builds a small window
 * through MakeControlWindow, attaches Recorder or FieldLog handlers, drives the widgets with
 * QTest, and checks counts and values. Each test has its own DesktopScope, whose desktop collects
 * the messages shown when a handler's error goes unhandled; QuitRequested and ExitStatus report
 * what that path did.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QDropEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "framework/controls.h"
#include "framework/errors.h"
#include "framework/runtime.h"
#include "support/control_window.h"

namespace {

using testsupport::ControlWindow;
using testsupport::SetBytes;

// scope.desktop().messages holds what the unhandled-error handler showed during the test.
class ControlEventsTest : public testing::Test {
 protected:
  testsupport::DesktopScope scope;

  // Clicks, keys and focus need a widget that is on screen, so the helper waits for exposure. An
  // ASSERT inside a void helper ends only this helper, not the calling test.
  static void ShowAndWait(fw::Window& window) {
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Widget()));
  }
};

// Counts the times an event of an object is raised, and fails on demand.
struct Recorder {
  int count = 0;
  bool fail = false;
  // The lambda captures this, so the Recorder must stay alive for as long as the control can still
  // raise the event.
  auto Handler() {
    return [this](fw::Object&) {
      ++count;
      if (fail) {
        // The count rises before the throw, so a failing handler still shows up in count.
        throw fw::RuntimeException("handler failed");
      }
    };
  }
};

// ---- Setters from code raise their event every time, and its errors reach the caller ----

struct CodeSetterCase {
  const char* kind;
  std::function<void(fw::RectControl&, Recorder&)> attach;  // the recorder to the setter's event
  std::function<std::shared_ptr<fw::RectControl>(ControlWindow&)> make;
  // set and read go through int32_t so that bool values, check states and list indexes share one
  // table; a nonzero value means true.
  std::function<void(fw::RectControl&, int32_t)> set;
  std::function<int32_t(fw::RectControl&)> read;
  std::vector<std::pair<int32_t, int32_t>> steps;  // value set, value read back
};

TEST_F(ControlEventsTest, SettersFromCodeRaiseTheirEventEveryTime) {
  // A repeated value still raises the event: {1, 1} twice gives two events. For the pop-up menu
  // with rows 0 to 3, -1 clears the selection, and an out-of-range 4 or -7 also reads back as -1.
  // Each of those steps still raises one Change.
  const CodeSetterCase cases[] = {
      {"CheckBox.Value",
       [](fw::RectControl& c, Recorder& r) { fw::AddHandler(dynamic_cast<fw::CheckBox&>(c), fw::CheckBox::kAction, r.Handler()); },
       [](ControlWindow& w) { return w.Add<fw::CheckBox>("Box", SetBytes()); },
       [](fw::RectControl& c, int32_t v) { dynamic_cast<fw::CheckBox&>(c).SetValue(v != 0); },
       [](fw::RectControl& c) { return static_cast<int32_t>(dynamic_cast<fw::CheckBox&>(c).Value()); },
       {{1, 1}, {1, 1}, {0, 0}, {0, 0}}},
      {"CheckBox.State",
       [](fw::RectControl& c, Recorder& r) { fw::AddHandler(dynamic_cast<fw::CheckBox&>(c), fw::CheckBox::kAction, r.Handler()); },
       [](ControlWindow& w) { return w.Add<fw::CheckBox>("Box", SetBytes()); },
       [](fw::RectControl& c, int32_t v) { dynamic_cast<fw::CheckBox&>(c).SetState(v); },
       [](fw::RectControl& c) { return dynamic_cast<fw::CheckBox&>(c).State(); },
       {{2, 2}, {1, 1}, {1, 1}, {0, 0}}},
      {"RadioButton.Value",
       [](fw::RectControl& c, Recorder& r) { fw::AddHandler(dynamic_cast<fw::RadioButton&>(c), fw::RadioButton::kAction, r.Handler()); },
       [](ControlWindow& w) { return w.Add<fw::RadioButton>("Radio", SetBytes(), 0); },
       [](fw::RectControl& c, int32_t v) { dynamic_cast<fw::RadioButton&>(c).SetValue(v != 0); },
       [](fw::RectControl& c) { return static_cast<int32_t>(dynamic_cast<fw::RadioButton&>(c).Value()); },
       {{1, 1}, {1, 1}, {0, 0}, {0, 0}}},
      {"PopupMenu.ListIndex",
       [](fw::RectControl& c, Recorder& r) { fw::AddHandler(dynamic_cast<fw::PopupMenu&>(c), fw::PopupMenu::kChange, r.Handler()); },
       [](ControlWindow& w) { return w.Add<fw::PopupMenu>("Popup", SetBytes().Str("InitialValue", "a\rb\rc\rd")); },
       [](fw::RectControl& c, int32_t v) { dynamic_cast<fw::PopupMenu&>(c).SetListIndex(v); },
       [](fw::RectControl& c) { return dynamic_cast<fw::PopupMenu&>(c).ListIndex(); },
       {{1, 1}, {1, 1}, {-1, -1}, {3, 3}, {4, -1}, {-7, -1}}},
  };
  for (const CodeSetterCase& test : cases) {
    SCOPED_TRACE(test.kind);
    std::shared_ptr<fw::RectControl> control;
    // MakeControlWindow runs the lambda while it builds the window, so control is set before
    // attach uses it.
    auto window = testsupport::MakeControlWindow([&](ControlWindow& w) { control = test.make(w); });
    Recorder recorder;
    test.attach(*control, recorder);
    // expected rises by one per step, so every set, including one that repeats the current value,
    // must raise exactly one event.
    int expected = 0;
    for (const auto& [value, readBack] : test.steps) {
      test.set(*control, value);
      EXPECT_EQ(recorder.count, ++expected) << "after setting " << value;
      EXPECT_EQ(test.read(*control), readBack) << "after setting " << value;
    }
    // A failing handler under a setter called from code throws back to the caller instead of going
    // to the unhandled-error path, so no quit is requested.
    recorder.fail = true;
    EXPECT_THROW(test.set(*control, test.steps.front().first), fw::RuntimeException);
    EXPECT_FALSE(fw::QuitRequested());
  }
}

// A text that is not UTF-8 (a folder named in Latin-1) comes back from the field byte for byte while
// the field shows it; once a person edits it, the field gives what it shows.
TEST_F(ControlEventsTest, ATextFieldGivesBackTheBytesSetFromCode) {
  std::shared_ptr<fw::TextField> field;
  auto window = testsupport::MakeControlWindow(
      [&](ControlWindow& w) { field = w.Add<fw::TextField>("Field", SetBytes().Bounds(20, 20, 200, 22)); });
  const std::string latin1 = "/home/d\xE9/Desktop";
  field->SetText(latin1);
  // Read back before the window is shown: the field returns the exact bytes it was given, not a
  // converted form.
  EXPECT_EQ(field->Text(), latin1);
  // Valid UTF-8 also comes back unchanged.
  field->SetText("Caf\xC3\xA9");
  EXPECT_EQ(field->Text(), "Caf\xC3\xA9");
  // Set again so that the person's edit below starts from the non-UTF-8 text.
  field->SetText(latin1);
  ShowAndWait(*window);
  auto* edit = qobject_cast<QLineEdit*>(field->Widget());
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  // Moves the caret to the end without selecting, so the typed x is appended.
  edit->end(false);
  QTest::keyClicks(edit, "x");
  // After a person's edit the field gives what it shows: the byte that was not UTF-8 comes back as
  // the three-byte UTF-8 replacement character, with x appended.
  EXPECT_EQ(field->Text(), "/home/d\xEF\xBF\xBD/Desktopx");
}

TEST_F(ControlEventsTest, APopupMenuHasNoRowSelectedUntilOneIsChosen) {
  std::shared_ptr<fw::PopupMenu> menu;
  auto window = testsupport::MakeControlWindow(
      [&](ControlWindow& w) { menu = w.Add<fw::PopupMenu>("Popup", SetBytes().Str("InitialValue", "x\ry")); });
  // A new pop-up menu selects no row, so ListIndex is -1 and Text is empty.
  EXPECT_EQ(menu->ListIndex(), -1);
  EXPECT_EQ(menu->Text(), "");
  menu->SetListIndex(1);
  // Text follows the selected row: row 1 of "x\ry" is y.
  EXPECT_EQ(menu->Text(), "y");
  // A new list starts without a selection again.
  menu->SetInitialValue("p\rq\rr");
  EXPECT_EQ(menu->ListIndex(), -1);
  EXPECT_EQ(menu->ListCount(), 3);
  // An empty InitialValue gives no rows at all, not one empty row.
  menu->SetInitialValue("");
  EXPECT_EQ(menu->ListCount(), 0);
}

// ---- A person's actions raise the same events, guarded ----

TEST_F(ControlEventsTest, ClicksAndKeysRaiseTheSameEvents) {
  std::shared_ptr<fw::CheckBox> box;
  std::shared_ptr<fw::PushButton> button;
  std::shared_ptr<fw::PushButton> disabled;
  std::shared_ptr<fw::PopupMenu> menu;
  std::shared_ptr<fw::UpDownArrows> arrows;
  auto window = testsupport::MakeControlWindow([&](ControlWindow& w) {
    box = w.Add<fw::CheckBox>("Box", SetBytes().Bounds(10, 10, 150, 22).Str("Caption", "Border"));
    button = w.Add<fw::PushButton>("Button", SetBytes().Bounds(10, 40, 76, 20).Str("Caption", "Set"));
    disabled = w.Add<fw::PushButton>("Off", SetBytes().Bounds(100, 40, 76, 20).Bool("Enabled", false));
    menu = w.Add<fw::PopupMenu>("Popup", SetBytes().Bounds(10, 70, 150, 20).Str("InitialValue", "a\rb\rc"));
    arrows = w.Add<fw::UpDownArrows>("Arrows", SetBytes().Bounds(200, 10, 13, 22));
  });
  ShowAndWait(*window);
  Recorder boxAction, buttonAction, disabledAction, menuChange, up, down;
  fw::AddHandler(*box, fw::CheckBox::kAction, boxAction.Handler());
  fw::AddHandler(*button, fw::PushButton::kAction, buttonAction.Handler());
  fw::AddHandler(*disabled, fw::PushButton::kAction, disabledAction.Handler());
  fw::AddHandler(*menu, fw::PopupMenu::kChange, menuChange.Handler());
  fw::AddHandler(*arrows, fw::UpDownArrows::kUp, up.Handler());
  fw::AddHandler(*arrows, fw::UpDownArrows::kDown, down.Handler());

  QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(8, 11));
  EXPECT_EQ(boxAction.count, 1);
  EXPECT_TRUE(box->Value());
  QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(8, 11));
  EXPECT_EQ(boxAction.count, 2);
  EXPECT_FALSE(box->Value());

  // A click and a Push from code each raise Action once, which makes two.
  QTest::mouseClick(button->Widget(), Qt::LeftButton);
  button->Push();
  EXPECT_EQ(buttonAction.count, 2);
  // A disabled button raises nothing, whether it is clicked or pushed from code.
  QTest::mouseClick(disabled->Widget(), Qt::LeftButton);
  disabled->Push();
  EXPECT_EQ(disabledAction.count, 0);

  // Selecting from code also raises Change, so the count is reset before the key press is
  // measured.
  menu->SetListIndex(0);
  menuChange.count = 0;
  // Down moves from row 0 to row 1 and raises exactly one Change.
  QTest::keyClick(menu->Widget(), Qt::Key_Down);
  EXPECT_EQ(menuChange.count, 1);
  EXPECT_EQ(menu->ListIndex(), 1);

  // The arrows control is made of two QToolButton children, which the test tells apart by
  // arrowType and not by their order.
  auto buttons = arrows->Widget()->findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), 2);
  for (QToolButton* arrow : buttons) {
    QTest::mouseClick(arrow, Qt::LeftButton);
    // Each click must bring its own counter to 1, so an up arrow that raised Down would fail here.
    EXPECT_EQ(arrow->arrowType() == Qt::UpArrow ? up.count : down.count, 1);
  }
  EXPECT_EQ(up.count + down.count, 2);
  // The upper one is Up.
  EXPECT_LT(buttons[0]->arrowType() == Qt::UpArrow ? buttons[0]->y() : buttons[1]->y(),
            buttons[0]->arrowType() == Qt::DownArrow ? buttons[0]->y() : buttons[1]->y());
}

TEST_F(ControlEventsTest, AnErrorInAHandlerOfAClickEndsInTheUnhandledErrorHandler) {
  std::shared_ptr<fw::PushButton> button;
  auto window = testsupport::MakeControlWindow([&](ControlWindow& w) {
    button = w.Add<fw::PushButton>("Button", SetBytes().Bounds(10, 40, 76, 20).Str("Caption", "Set"));
  });
  ShowAndWait(*window);
  Recorder action;
  action.fail = true;
  fw::AddHandler(*button, fw::PushButton::kAction, action.Handler());
  // An error from a click's handler has no code caller to reach. It goes to the unhandled-error
  // handler: one message containing the error's text is shown, quit is requested and the exit
  // status becomes 1.
  QTest::mouseClick(button->Widget(), Qt::LeftButton);
  EXPECT_EQ(action.count, 1);
  ASSERT_EQ(scope.desktop().messages.size(), 1U);
  EXPECT_NE(scope.desktop().messages[0].find("handler failed"), std::string::npos);
  EXPECT_TRUE(fw::QuitRequested());
  EXPECT_EQ(fw::ExitStatus(), 1);
}

// ---- Radio buttons of one control array ----

TEST_F(ControlEventsTest, SelectingAMemberDeselectsTheOtherMembersOfItsArrayOnly) {
  std::shared_ptr<fw::RadioButton> r0, r1, other;
  auto window = testsupport::MakeControlWindow([&](ControlWindow& w) {
    w.Add<fw::GroupBox>("Group", SetBytes().Bounds(10, 10, 300, 100));
    // r0 and r1 share the array name RadioButtonA1 with Index 0 and 1; other is a separate control
    // in the same group box.
    r0 = w.Add<fw::RadioButton>("RadioButtonA1", SetBytes().Bounds(20, 40, 80, 20).In("Group", 0).Int("Index", 0), 0);
    r1 = w.Add<fw::RadioButton>("RadioButtonA1", SetBytes().Bounds(120, 40, 80, 20).In("Group", 0).Int("Index", 1), 1);
    other = w.Add<fw::RadioButton>("Other", SetBytes().Bounds(20, 70, 80, 20).In("Group", 0), 0);
  });
  std::shared_ptr<fw::RadioButton> elsewhere;
  // A control with the same array name in a second window shows that the array stops at its
  // window.
  auto secondWindow = testsupport::MakeControlWindow(
      [&](ControlWindow& w) { elsewhere = w.Add<fw::RadioButton>("RadioButtonA1", SetBytes(), 0); });
  ShowAndWait(*window);
  auto values = [&] { return std::vector<bool>{r0->Value(), r1->Value(), other->Value(), elsewhere->Value()}; };
  EXPECT_EQ(values(), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(r1->Index(), 1);

  elsewhere->SetValue(true);
  other->SetValue(true);
  // Selecting r0 leaves other and elsewhere selected: only members of one array in one window
  // exclude each other, not buttons in a shared group box.
  r0->SetValue(true);
  EXPECT_EQ(values(), (std::vector<bool>{true, false, true, true}));
  // Selecting r1 deselects r0 and nothing else.
  r1->SetValue(true);
  EXPECT_EQ(values(), (std::vector<bool>{false, true, true, true}));

  Recorder action;
  fw::AddHandler(*r0, fw::RadioButton::kAction, action.Handler());
  QTest::mouseClick(r0->Widget(), Qt::LeftButton, {}, QPoint(8, 10));
  EXPECT_EQ(values(), (std::vector<bool>{true, false, true, true}));
  // A click on the selected member keeps it selected.
  QTest::mouseClick(r0->Widget(), Qt::LeftButton, {}, QPoint(8, 10));
  EXPECT_EQ(values(), (std::vector<bool>{true, false, true, true}));
  // Both clicks raised Action, including the click on the member that was already selected.
  EXPECT_EQ(action.count, 2);

  // Code may leave the array with no member selected.
  r0->SetValue(false);
  // Deselecting from code also raises Action, which brings the count to 3.
  EXPECT_EQ(values(), (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(action.count, 3);
}

// ---- Text fields ----

struct FieldLog {
  std::vector<std::string> events;
  // What the MouseDown handler returns: true consumes the press, so the field does not handle it.
  bool consume = false;
  bool contextual = false;
  // -1 until a MouseDown handler records the caret position it saw.
  int caretInHandler = -1;
  bool focusedInHandler = false;
  QPoint position;
};

// The field's text has eight characters, so a caret at the end is at position 8. Both handlers
// append to log.events, and MouseDown also records the caret, the focus, the contextual flag and
// the position it sees.
std::shared_ptr<fw::TextField> LoggedField(ControlWindow& w, FieldLog& log) {
  auto field = w.Add<fw::TextField>("Field", SetBytes().Bounds(20, 20, 200, 22).Str("Text", "abcdefgh"));
  fw::AddHandler(*field, fw::TextField::kSelChange,
                         [&log](fw::TextField&) { log.events.push_back("SelChange"); });
  fw::AddHandler(*field, fw::TextField::kMouseDown,
                         [&log](fw::TextField& sender, int32_t x, int32_t y) {
                           auto* edit = static_cast<QLineEdit*>(sender.Widget());
                           log.events.push_back("MouseDown");
                           log.contextual = fw::IsContextualClick();
                           log.caretInHandler = edit->cursorPosition();
                           log.focusedInHandler = edit->window()->focusWidget() == edit;
                           log.position = QPoint(x, y);
                           // The returned value decides whether the field goes on to handle the
                           // press.
                           return log.consume;
                         });
  return field;
}

TEST_F(ControlEventsTest, SelChangeFollowsEveryMoveOfTheCaretOrSelection) {
  FieldLog log;
  std::shared_ptr<fw::TextField> field;
  auto window = testsupport::MakeControlWindow([&](ControlWindow& w) { field = LoggedField(w, log); });
  ShowAndWait(*window);
  QWidget* edit = field->Widget();
  struct KeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool changes;
  };
  // changes tells whether the key should move the caret or the selection; Ctrl+A counts as a
  // change even though the caret stays put.
  const KeyCase cases[] = {
      {Qt::Key_Left, Qt::NoModifier, true},      {Qt::Key_Home, Qt::NoModifier, true},
      {Qt::Key_Left, Qt::NoModifier, false},     // already at the start
      {Qt::Key_Right, Qt::ShiftModifier, true},  // selects one character
      {Qt::Key_Right, Qt::NoModifier, true},     {Qt::Key_End, Qt::NoModifier, true},
      {Qt::Key_A, Qt::ControlModifier, true},  // selects everything; the caret stays at the end
  };
  for (const KeyCase& test : cases) {
    // The log is cleared for each key, so every case sees only the events from its own key.
    log.events.clear();
    QTest::keyClick(edit, test.key, test.modifiers);
    // Only whether any SelChange came is checked, not how many came.
    EXPECT_EQ(!log.events.empty(), test.changes) << test.key;
  }
  // Text set from code raises no event of the field.
  log.events.clear();
  field->SetText("other");
  EXPECT_TRUE(log.events.empty());
}

TEST_F(ControlEventsTest, MouseDownRunsBeforeTheFieldHandlesThePress) {
  struct PressCase {
    const char* what;
    Qt::MouseButton button;
    bool consume;
    bool contextual;
    bool caretMoves;
  };
  // A consumed left press and a right press both leave the caret at 8; only the right press is
  // contextual.
  const PressCase cases[] = {
      {"left press, not consumed", Qt::LeftButton, false, false, true},
      {"left press, consumed", Qt::LeftButton, true, false, false},
      {"right press", Qt::RightButton, false, true, false},
  };
  for (const PressCase& test : cases) {
    SCOPED_TRACE(test.what);
    FieldLog log;
    log.consume = test.consume;
    std::shared_ptr<fw::TextField> field;
    std::shared_ptr<fw::TextField> elsewhere;
    auto window = testsupport::MakeControlWindow([&](ControlWindow& w) {
      field = LoggedField(w, log);
      elsewhere = w.Add<fw::TextField>("Elsewhere", SetBytes().Bounds(20, 60, 200, 22));
    });
    ShowAndWait(*window);
    // The window is activated and the focus put on the other field, so the test can see the
    // pressed field take the focus before its handler runs.
    window->Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->Widget()));
    elsewhere->Widget()->setFocus();
    auto* edit = static_cast<QLineEdit*>(field->Widget());
    log.events.clear();
    // The press at (3, 11) is near the start of the text, so a press the field handles moves the
    // caret away from 8.
    QTest::mousePress(edit, test.button, {}, QPoint(3, 11));
    QTest::mouseRelease(edit, test.button, {}, QPoint(3, 11));
    ASSERT_FALSE(log.events.empty());
    EXPECT_EQ(log.events.front(), "MouseDown");
    EXPECT_EQ(log.caretInHandler, 8);  // the field had not yet moved its caret
    EXPECT_EQ(log.contextual, test.contextual);
    EXPECT_EQ(log.position, QPoint(3, 11));
    // The field has the focus while the handler runs, so that an Edit menu acts on it.
    EXPECT_TRUE(log.focusedInHandler);
    // The caret moves only when the handler leaves the press to the field.
    EXPECT_EQ(edit->cursorPosition() != 8, test.caretMoves);
    // The contextual flag holds only while the handler runs.
    EXPECT_FALSE(fw::IsContextualClick());
    // The field shows no Qt context menu of its own.
    EXPECT_EQ(edit->contextMenuPolicy(), Qt::NoContextMenu);
  }
}

TEST_F(ControlEventsTest, MaskLimitsWhatIsTypedOrPastedButNotTextFromCode) {
  struct MaskCase {
    const char* mask;
    const char* start;
    const char* typed;
    const char* expected;
  };
  // # takes one digit: under ### typing 12345 keeps 123 and typing 1a2b keeps 12. In ##-# the dash
  // is a literal, so 12-34 gives 12-3, while 123 stops at 12 because the 3 cannot stand where the
  // dash goes.
  const MaskCase cases[] = {
      {"###", "", "12345", "123"}, {"###", "", "1a2b", "12"},    {"", "", "12345", "12345"},
      {"##-#", "", "12-34", "12-3"}, {"##-#", "", "123", "12"},
      // Text from code that does not fit stands, and typing does not make it longer.
      {"###", "1000", "5", "1000"},
  };
  for (const MaskCase& test : cases) {
    SCOPED_TRACE(std::string(test.mask) + " typed " + test.typed);
    std::shared_ptr<fw::TextField> field;
    auto window = testsupport::MakeControlWindow([&](ControlWindow& w) {
      // SetMask below replaces the design's own ###, so each case tests its own mask.
      field = w.Add<fw::TextField>("Max", SetBytes().Str("Mask", "###").Str("Text", test.start));
    });
    // The text is set after the mask, so text from code is not cut: the 1000 case keeps four
    // characters under ###.
    field->SetMask(test.mask);
    EXPECT_EQ(field->Mask(), test.mask);
    field->SetText(test.start);
    auto* edit = static_cast<QLineEdit*>(field->Widget());
    edit->end(false);
    QTest::keyClicks(edit, test.typed);
    EXPECT_EQ(field->Text(), test.expected);
  }

  std::shared_ptr<fw::TextField> field;
  auto window = testsupport::MakeControlWindow([&](ControlWindow& w) { field = w.Add<fw::TextField>("Max", {}); });
  field->SetText("12345");
  field->SetMask("###");  // a mask set later does not cut the text either
  EXPECT_EQ(field->Text(), "12345");
  auto* edit = static_cast<QLineEdit*>(field->Widget());
  edit->end(false);
  QTest::keyClick(edit, Qt::Key_Backspace);  // shortening a text that does not fit is allowed
  EXPECT_EQ(field->Text(), "1234");
  // At four characters the text is still too long for ###, so a typed 9 is refused.
  QTest::keyClick(edit, Qt::Key_9);
  EXPECT_EQ(field->Text(), "1234");
  field->SetText("");
  QApplication::clipboard()->setText("98765");
  // For a paste too long for the mask only the resulting size is checked; the second paste must
  // give exactly 42.
  edit->paste();
  EXPECT_LE(field->Text().size(), 3U);
  QApplication::clipboard()->setText("42");
  edit->paste();
  EXPECT_EQ(field->Text(), "42");
}

TEST_F(ControlEventsTest, LimitTextZeroMeansNoLimitAndAGivenLimitStopsTyping) {
  // 40000 is more than QLineEdit's default maximum length of 32767, so keeping 40001 characters
  // shows that no limit means none at all.
  const std::string longText(40000, 'w');
  struct LimitCase {
    const char* name;
    std::optional<int32_t> limit;  // none: the design gives no LimitText
    size_t kept;                   // of the long text set from code and of one more typed key
  };
  // Under LimitText 5 the text from code is cut to 5 and the typed x is refused, unlike a mask,
  // which leaves text from code whole.
  const LimitCase cases[] = {{"no LimitText", std::nullopt, 40001}, {"LimitText 0", 0, 40001}, {"LimitText 5", 5, 5}};
  for (const LimitCase& test : cases) {
    SCOPED_TRACE(test.name);
    std::shared_ptr<fw::TextField> field;
    auto window = testsupport::MakeControlWindow([&](ControlWindow& w) {
      SetBytes design;
      if (test.limit) {
        design.Int("LimitText", *test.limit);
      }
      field = w.Add<fw::TextField>("Long", design);
    });
    field->SetText(longText);
    auto* edit = static_cast<QLineEdit*>(field->Widget());
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(field->Text().size(), test.kept);
  }
}

// The mask admits only digits whichever way the text is edited; deleting part of a text from code that
// does not fit stays allowed.
TEST_F(ControlEventsTest, MaskAdmitsOnlyDigitsOnEveryWayOfEditing) {
  using Edit = std::function<void(QLineEdit&, const QString&)>;
  const Edit typeOverAll = [](QLineEdit& edit, const QString& text) {
    edit.selectAll();
    QTest::keyClicks(&edit, text);
  };
  const Edit typeAtEnd = [](QLineEdit& edit, const QString& text) {
    edit.end(false);
    QTest::keyClicks(&edit, text);
  };
  const Edit pasteOverAll = [](QLineEdit& edit, const QString& text) {
    QApplication::clipboard()->setText(text);
    edit.selectAll();
    edit.paste();
  };
  // A drag is imitated by sending the enter, move and drop events with the text as MIME data at
  // the field's left edge, so the text lands at the start.
  const Edit dropAtStart = [](QLineEdit& edit, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPoint at(1, edit.height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &drop);
  };
  // Deletes the last character of the text from code, types the text over it all, then undoes that.
  const Edit typeThenUndo = [](QLineEdit& edit, const QString& text) {
    // With "1e25", the backspace leaves "1e2", the 7 replaces it, and the undo must not bring back
    // the non-digit text: the result stays 7.
    edit.end(false);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    edit.selectAll();
    QTest::keyClicks(&edit, text);
    edit.undo();
  };
  struct Case {
    const char* way;
    const Edit& edit;
    const char* start;
    const char* input;
    const char* expected;
  };
  // A paste or drop containing any non-digit changes nothing, and its digits are not kept either:
  // +5, 1e2, ' 05' and -3 all leave 1000. An input is also refused when the result would be longer
  // than three characters, as with 9 dropped onto 12345, whereas 12 dropped before 4 gives 124.
  const Case cases[] = {
      {"typed at the end", typeAtEnd, "25", "a", "25"},
      {"typed at the end", typeAtEnd, "25", "ab", "25"},
      {"typed at the end", typeAtEnd, "25", "3", "253"},
      {"typed over a selection", typeOverAll, "25", "q", "25"},
      {"typed over a selection", typeOverAll, "25", "7", "7"},
      {"typed over a selection", typeOverAll, "1000", "+", "1000"},
      {"pasted over a selection", pasteOverAll, "1000", "+5", "1000"},
      {"pasted over a selection", pasteOverAll, "1000", "1e2", "1000"},
      {"pasted over a selection", pasteOverAll, "1000", " 05", "1000"},
      {"pasted over a selection", pasteOverAll, "1000", "-3", "1000"},
      {"pasted over a selection", pasteOverAll, "1000", "42", "42"},
      {"dropped", dropAtStart, "", "q5", ""},
      {"dropped", dropAtStart, "12345", "9", "12345"},
      {"dropped", dropAtStart, "4", "12", "124"},
      {"undone", typeThenUndo, "1e25", "7", "7"},
      {"undone", typeThenUndo, "q9", "5", "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.way) + ": '" + c.input + "' over '" + c.start + "'");
    std::shared_ptr<fw::TextField> field;
    auto window = testsupport::MakeControlWindow([&](ControlWindow& w) { field = w.Add<fw::TextField>("Max", {}); });
    field->SetText(c.start);
    // Text first and then the mask, so a start such as 1e25 or q9, which the mask would refuse, is
    // in the field.
    field->SetMask("###");
    auto* edit = static_cast<QLineEdit*>(field->Widget());
    // The focus lets typed keys, pastes and undo reach the field.
    edit->setFocus();
    c.edit(*edit, QString::fromUtf8(c.input));
    EXPECT_EQ(field->Text(), c.expected);
  }
}

// ---- Timers ----

TEST_F(ControlEventsTest, ARepeatingTimerRaisesActionEveryPeriodOnTheRunLoop) {
  std::shared_ptr<fw::Timer> timer;
  Recorder action;
  // The design's Mode starts the timer while the window is built, so the clock starts before that:
  // a clock started later would give the first firing less than its period.
  QElapsedTimer clock;
  clock.start();
  auto window = testsupport::MakeControlWindow([&](ControlWindow& w) {
    timer = fw::New<fw::Timer>(w);
    timer->Constructor();
    w.AddControl("Timer1", timer);
    // Mode 2 repeats; setting the properties is what starts the timer, here during the build.
    fw::SetProperties(*timer, SetBytes().Int("Mode", 2).Int("Period", 250).bytes());
    fw::AddHandler(*timer, fw::Timer::kAction, action.Handler());
  });
  EXPECT_EQ(action.count, 0);  // nothing runs without the run loop
  // qWaitFor runs the event loop, which lets the timer fire; the 60 s only bounds a stuck run. The
  // lower bound checked next is 3 * 250 * 95 / 100 = 712 ms.
  ASSERT_TRUE(QTest::qWaitFor([&] { return action.count >= 3; }, 60000));
  // A busy machine makes the firings later, never earlier: three take at least three periods, less
  // the few per cent by which Qt may fire a timer early.
  EXPECT_GE(clock.elapsed(), 3 * 250 * 95 / 100);
  EXPECT_FALSE(window->Visible());  // it runs while the window is invisible too
}

TEST_F(ControlEventsTest, NoTimerRaisesActionBeforeItsWindowIsBuilt) {
  Recorder action;
  int countAtEndOfConstruction = -1;
  auto window = testsupport::MakeControlWindow([&](ControlWindow& w) {
    auto timer = fw::New<fw::Timer>(w);
    timer->Constructor();
    w.AddControl("Timer2", timer);
    // A 5 ms period over the 60 ms wait would give several firings if the timer were live during
    // construction.
    fw::SetProperties(*timer, SetBytes().Int("Mode", 2).Int("Period", 5).bytes());
    fw::AddHandler(*timer, fw::Timer::kAction, action.Handler());
    // Something during construction runs the event loop.
    QTest::qWait(60);
    countAtEndOfConstruction = action.count;
  });
  // None fired during construction, and some fire once the window is built.
  EXPECT_EQ(countAtEndOfConstruction, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return action.count > 0; }, 60000));
}

TEST_F(ControlEventsTest, TimerModesAndErrors) {
  struct ModeCase {
    int32_t mode;
    int expectedActions;
    int32_t modeAfter;
  };
  // Mode 0 never fires and stays 0; mode 1 fires once and afterwards reads back as 0.
  const ModeCase cases[] = {{0, 0, 0}, {1, 1, 0}};
  for (const ModeCase& test : cases) {
    // A firing that should come is waited for; one that should not is given twelve periods.
    Recorder action;
    std::shared_ptr<fw::Timer> timer;
    auto window = testsupport::MakeControlWindow([&](ControlWindow& w) {
      timer = fw::New<fw::Timer>(w);
      w.AddControl("Timer", timer);
      fw::SetProperties(*timer, SetBytes().Int("Mode", test.mode).Int("Period", 10).bytes());
      fw::AddHandler(*timer, fw::Timer::kAction, action.Handler());
    });
    // With zero firings expected, qWaitFor passes at once, so the fixed wait after it is what lets
    // a wrong firing show.
    ASSERT_TRUE(QTest::qWaitFor([&] { return action.count >= test.expectedActions; }, 60000));
    QTest::qWait(120);
    EXPECT_EQ(action.count, test.expectedActions) << "mode " << test.mode;
    EXPECT_EQ(timer->Mode(), test.modeAfter) << "mode " << test.mode;
  }

  // An error in a timer's handler ends in the unhandled-error handler.
  Recorder failing;
  failing.fail = true;
  auto window = testsupport::MakeControlWindow([&](ControlWindow& w) {
    auto timer = fw::New<fw::Timer>(w);
    w.AddControl("Timer", timer);
    // Mode 1 fires once; its error shows one message and sets exit status 1, as an error from a
    // click does.
    fw::SetProperties(*timer, SetBytes().Int("Mode", 1).Int("Period", 10).bytes());
    fw::AddHandler(*timer, fw::Timer::kAction, failing.Handler());
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return failing.count >= 1; }, 60000));
  QTest::qWait(80);
  EXPECT_EQ(failing.count, 1);
  EXPECT_EQ(scope.desktop().messages.size(), 1U);
  EXPECT_EQ(fw::ExitStatus(), 1);
}

TEST_F(ControlEventsTest, ATimerHeldBeyondItsWindowStaysQuiet) {
  Recorder action;
  std::shared_ptr<fw::Timer> timer;
  {
    auto window = testsupport::MakeControlWindow([&](ControlWindow& w) {
      timer = fw::New<fw::Timer>(w);
      w.AddControl("Timer", timer);
      fw::SetProperties(*timer, SetBytes().Int("Mode", 2).Int("Period", 5).bytes());
      fw::AddHandler(*timer, fw::Timer::kAction, action.Handler());
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return action.count > 0; }, 60000));
    // Releasing the window list while the test still holds the timer must stop its firings.
    fw::ReleaseWindowList();
  }
  const int before = action.count;
  EXPECT_GT(before, 0);
  // The count is taken after the release; 40 ms is eight 5 ms periods, and none of them may fire.
  QTest::qWait(40);
  EXPECT_EQ(action.count, before);
}


// ---- Handlers bound to their window ----

// A window whose handlers count on the window itself and report to a count that outlives it.
class CountingWindow : public ControlWindow {
 public:
  // Points at a count owned by the test, so the result can still be read after the window is gone.
  int* reported = nullptr;
  // Writes the running total, so two pushes leave 2.
  void ButtonAction(fw::PushButton&) { *reported = ++actions_; }
  bool FieldMouseDown(fw::TextField&, int32_t x, int32_t y) {
    *reported = ++actions_;
    // FieldMouseDown is used only for its type in the Bindable checks below.
    return x > 0 && y > 0;
  }

 private:
  int actions_ = 0;
};

TEST_F(ControlEventsTest, AKeptControlRunsNoHandlerOfAReleasedWindow) {
  int reported = 0;
  std::shared_ptr<fw::PushButton> button;
  {
    auto window = std::make_shared<CountingWindow>();
    window->reported = &reported;
    // Constructor runs create, which builds the button before the handler is bound.
    window->create = [&](ControlWindow& w) {
      button = w.Add<fw::PushButton>("Button", SetBytes().Bounds(10, 40, 76, 20).Str("Caption", "Set"));
    };
    window->Constructor();
    // The window itself is bound as the receiver, which requires it to be held by a shared_ptr.
    fw::AddHandler(*button, fw::PushButton::kAction, *window, &CountingWindow::ButtonAction);
    button->Push();
    button->Push();
    EXPECT_EQ(reported, 2);
    // The list lets go of the window, and the block's end drops the last shared_ptr to it.
    fw::ReleaseWindowList();
  }
  // The window is gone; the button is still held. Its handler would touch freed memory.
  button->Push();
  // The count stays 2: the push after the release ran no handler.
  EXPECT_EQ(reported, 2);
}

// A receiver that nothing holds could be freed under its handler: binding one is refused.
TEST_F(ControlEventsTest, AHandlerNeedsAReceiverHeldByASharedPointer) {
  std::shared_ptr<fw::PushButton> button;
  auto window = testsupport::MakeControlWindow([&](ControlWindow& w) { button = w.Add<fw::PushButton>("B", SetBytes()); });
  // A stack object that no shared_ptr holds.
  CountingWindow unheld;
  EXPECT_THROW(fw::AddHandler(*button, fw::PushButton::kAction, unheld, &CountingWindow::ButtonAction),
               std::logic_error);
  // The refused binding leaves no handler behind.
  EXPECT_FALSE(button->HasEventHandler(fw::PushButton::kAction.number));
}

// A wrong pair of event and handler does not compile.
template <class T, class E, class H>
concept Bindable = requires(T& sender, E event, CountingWindow& receiver, H handler) {
  // Bindable holds only when AddHandler with a receiver and a member function compiles for these
  // types.
  fw::AddHandler(sender, event, receiver, handler);
};
template <class T, class E, class C>
concept Callable = requires(T& sender, E event, C handler) { fw::AddHandler(sender, event, handler); };
using ButtonMethod = void (CountingWindow::*)(fw::PushButton&);
using MouseMethod = bool (CountingWindow::*)(fw::TextField&, int32_t, int32_t);
// A handler matching its own class's event compiles, for a plain event and for MouseDown with its
// coordinates.
static_assert(Bindable<fw::PushButton, decltype(fw::PushButton::kAction), ButtonMethod>);
static_assert(Bindable<fw::TextField, decltype(fw::TextField::kMouseDown), MouseMethod>);
// Another class's event, an event the handler's class lacks, or another signature: refused.
static_assert(!Bindable<fw::PushButton, decltype(fw::CheckBox::kAction), ButtonMethod>);
// A CheckBox cannot take a PushButton event even when the handler's signature matches it.
static_assert(!Bindable<fw::CheckBox, decltype(fw::PushButton::kAction), ButtonMethod>);
static_assert(!Bindable<fw::TextField, decltype(fw::TextField::kSelChange), MouseMethod>);
static_assert(!Bindable<fw::PushButton, decltype(fw::PushButton::kAction), MouseMethod>);
// Open belongs to every control with a rectangle; a timer has none.
static_assert(Callable<fw::CheckBox, decltype(fw::RectControl::kOpen), std::function<void(fw::CheckBox&)>>);
// A timer has no Open, because Open is declared on RectControl, whatever the handler.
static_assert(!Callable<fw::Timer, decltype(fw::RectControl::kOpen), std::function<void(fw::Timer&)>>);
// A handler for another control class is refused for Change.
static_assert(!Callable<fw::PopupMenu, decltype(fw::PopupMenu::kChange), std::function<void(fw::CheckBox&)>>);
// A MouseDown handler must take the coordinates; one that takes only the sender does not compile.
static_assert(!Callable<fw::TextField, decltype(fw::TextField::kMouseDown), std::function<void(fw::TextField&)>>);

}  // namespace
