/*
 * Builds sample windows of framework controls and checks that each control's Qt widget lands at
 * its designed window coordinates, across tab pages, beyond the window edge, when hidden and when
 * added after the window appeared. It also checks tab order, focus policy, fonts, alignment, that
 * re-setting unchanged values causes no repaint, and how a control behaves once its window is
 * released. Each test builds a window with testsupport::MakeControlWindow and a builder that adds
 * controls, usually shows it with ShowAndWait, and then inspects the widgets behind the controls.
 * A testsupport::DesktopScope lives for the whole of each test.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "framework/controls.h"
#include "support/control_window.h"

namespace {

using testsupport::ControlWindow;
using testsupport::SetBytes;

// Fixture shared by the layout tests; each test gets its own scope member.
class ControlLayoutTest : public testing::Test {
 protected:
  // Constructed before the test body and destroyed after it, so it spans every window a test
  // creates.
  testsupport::DesktopScope scope;

  // Later geometry and visibility checks need a widget that is actually exposed on screen, so this
  // helper waits for that before returning.
  static void ShowAndWait(fw::Window& window) {
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Widget()));
  }
};

// Walks the window's controls by index and keeps only the rectangular ones. The returned raw
// pointers stay owned by the window and are valid only while it lives.
std::vector<fw::RectControl*> RectControls(const fw::Window& window) {
  std::vector<fw::RectControl*> controls;
  for (size_t i = 0; i < window.ControlCount(); ++i) {
    if (auto* control = dynamic_cast<fw::RectControl*>(window.ControlAt(i).get())) {
      controls.push_back(control);
    }
  }
  return controls;
}

// Where the control's widget is, in window coordinates.
QRect WindowRect(const fw::Window& window, const fw::RectControl& control) {
  // mapTo adds up the offsets of every parent between the widget and the content area, such as a
  // tab page or a group box, so nesting does not change the result.
  return QRect(control.Widget()->mapTo(window.ContentArea(), QPoint(0, 0)), control.Widget()->size());
}

// A window like the real ones: a tab panel with pages, group boxes on a page, controls on the
// window itself, hidden ones, and a group box beyond the right edge.
void BuildSampleWindow(ControlWindow& w) {
  // The three titles separated by "\r" give three pages. The test later selects page value 1 and
  // finds FileName, placed with In("Panel", 2), visible. So the In numbers count pages from 1,
  // while Value counts from 0.
  w.Add<fw::TabPanel>("Panel", SetBytes()
                                   .Bounds(40, 30, 600, 450)
                                   .Str("TabDefinition", "Settings\rExport\rMail")
                                   .Int("Value", 0)
                                   .Int("TabIndex", 13));
  w.Add<fw::CheckBox>("Check", SetBytes().Bounds(70, 80, 180, 22).Str("Caption", "Run").In("Panel", 1));
  w.Add<fw::TextField>("Max", SetBytes().Bounds(190, 190, 32, 22).Bool("TabStop", true).In("Panel", 1));
  w.Add<fw::UpDownArrows>("Arrows", SetBytes().Bounds(228, 190, 13, 22).In("Panel", 1));
  w.Add<fw::TextField>("HiddenOnPage", SetBytes().Bounds(300, 80, 30, 22).Bool("Visible", false).In("Panel", 1));
  // Name and NameLabel below use In("Group", 1), the same number as the page Group sits on. Far's
  // children on the window use 0.
  w.Add<fw::GroupBox>("Group", SetBytes().Bounds(350, 70, 255, 85).Str("Caption", "Default text copy").In("Panel", 1));
  w.Add<fw::TextField>("Name", SetBytes().Bounds(425, 110, 150, 22).In("Group", 1));
  w.Add<fw::Label>("NameLabel", SetBytes().Bounds(370, 110, 55, 22).Str("Text", "Name:").In("Group", 1));
  w.Add<fw::PopupMenu>("Popup", SetBytes().Bounds(90, 260, 132, 20).Str("InitialValue", "a\rb").In("Panel", 1));
  // Folder on page 2 shares Check's designed origin (70, 80); they never show together because
  // they sit on different pages.
  w.Add<fw::GroupBox>("Folder", SetBytes().Bounds(70, 80, 340, 120).Str("Caption", "Folder").In("Panel", 2));
  w.Add<fw::PushButton>("Set", SetBytes().Bounds(160, 150, 76, 20).Str("Caption", "Set").In("Folder", 2));
  w.Add<fw::TextField>("FileName", SetBytes().Bounds(140, 230, 160, 22).In("Panel", 2));
  w.Add<fw::Label>("MailTitle", SetBytes().Bounds(70, 80, 540, 20).Str("Text", "Mail").In("Panel", 3));
  w.Add<fw::PushButton>("Quit", SetBytes().Bounds(302, 510, 76, 20).Str("Caption", "Quit"));
  w.Add<fw::TextField>("Flag", SetBytes().Bounds(40, 510, 20, 22).Bool("Visible", false));
  // Left 700 lies past the 680-pixel content width checked later, so Far and its children start
  // off the window.
  w.Add<fw::GroupBox>("Far", SetBytes().Bounds(700, 80, 145, 130).Str("Caption", "Window position"));
  w.Add<fw::Label>("FarLabel", SetBytes().Bounds(730, 115, 20, 20).Str("Text", "H:").In("Far", 0));
  w.Add<fw::TextField>("FarField", SetBytes().Bounds(760, 115, 50, 22).In("Far", 0));
  w.Add<fw::PushButton>("FarButton", SetBytes().Bounds(739, 172, 76, 20).Str("Caption", "Default").In("Far", 0));
}

// Far and its three children, all with a designed left of at least 700.
const char* const kOffWindow[] = {"Far", "FarLabel", "FarField", "FarButton"};
// One hidden control on the first page and one on the window itself.
const char* const kHidden[] = {"HiddenOnPage", "Flag"};

// A reference dynamic_cast throws std::bad_cast when the named control is not a RectControl, which
// fails the test at that point.
fw::RectControl& Named(const fw::Window& window, const char* name) {
  return dynamic_cast<fw::RectControl&>(*window.ControlByName(name));
}

// Designed Left/Top are window coordinates whatever the parent is, so each control's mapped
// rectangle must equal its own bounds. `when` labels any failure.
void ExpectAtDesignedPlaces(const fw::Window& window, const std::string& when) {
  for (fw::RectControl* control : RectControls(window)) {
    EXPECT_EQ(WindowRect(window, *control), QRect(control->Left(), control->Top(), control->Width(), control->Height()))
        << control->Name() << " " << when;
  }
}

// Checks positions on the first page, on the second page and after the tab bar grows.
TEST_F(ControlLayoutTest, ControlsAppearAtTheirWindowCoordinatesOnEveryPage) {
  auto window = testsupport::MakeControlWindow(BuildSampleWindow);
  ShowAndWait(*window);
  ExpectAtDesignedPlaces(*window, "after the window first appeared");
  // Named already returned a RectControl, so this cast also needs the control to be a TabPanel.
  auto& panel = dynamic_cast<fw::TabPanel&>(Named(*window, "Panel"));
  // The pages lie below the tabs, so a page's origin is not the panel's.
  EXPECT_GT(Named(*window, "Check").Widget()->parentWidget()->mapTo(window->ContentArea(), QPoint()).y(), 30);
  // Value 0 shows the first page, so Check is visible and FileName, on the second page, is not.
  EXPECT_TRUE(Named(*window, "Check").Widget()->isVisible());
  EXPECT_FALSE(Named(*window, "FileName").Widget()->isVisible());

  // Value 1 selects the second page. processEvents lets Qt apply the resulting show and hide
  // before the checks.
  panel.SetValue(1);
  QApplication::processEvents();
  EXPECT_TRUE(Named(*window, "FileName").Widget()->isVisible());
  ExpectAtDesignedPlaces(*window, "on the second page");

  // Larger tab titles make the tab bar taller: the pages move, the controls stay where designed.
  panel.SetTextSize(24);
  // Lets the tab bar resize and the pages move before positions are compared again.
  QApplication::processEvents();
  ExpectAtDesignedPlaces(*window, "after the tabs grew");
}

TEST_F(ControlLayoutTest, ControlsBeyondTheWindowExistKeepValuesAndAreNeverSeen) {
  auto window = testsupport::MakeControlWindow(BuildSampleWindow);
  ShowAndWait(*window);
  const QRect content = window->ContentArea()->rect();
  // A content area of 680 by 560 puts Far, at left 700, 20 pixels past the right edge.
  EXPECT_EQ(content.size(), QSize(680, 560));
  for (const char* name : kOffWindow) {
    fw::RectControl& control = Named(*window, name);
    // Off the window means the rectangle does not overlap the content area at all.
    EXPECT_FALSE(WindowRect(*window, control).intersects(content)) << name;
    // The widget exists but has an empty visible region, so nothing of it is drawn.
    EXPECT_TRUE(control.Widget()->visibleRegion().isEmpty()) << name;
  }
  // Values set on an unseen control must still read back unchanged.
  auto& field = dynamic_cast<fw::TextField&>(Named(*window, "FarField"));
  field.SetText("480");
  field.SetHelpTag("Number of pixels");
  EXPECT_EQ(field.Text(), "480");
  EXPECT_EQ(field.HelpTag(), "Number of pixels");
  // Showing the window again changes nothing.
  window->Show();
  QApplication::processEvents();
  // Still nothing visible after the window was shown a second time.
  EXPECT_TRUE(field.Widget()->visibleRegion().isEmpty());
}

// Switching pages shows the widgets of the chosen page. Going to page 1 and back to 0 re-shows the
// first page, where HiddenOnPage lives, and it must stay hidden.
TEST_F(ControlLayoutTest, HiddenControlsStayHidden) {
  auto window = testsupport::MakeControlWindow(BuildSampleWindow);
  ShowAndWait(*window);
  auto& panel = dynamic_cast<fw::TabPanel&>(Named(*window, "Panel"));
  for (int32_t page : {1, 0}) {
    panel.SetValue(page);
    QApplication::processEvents();
    for (const char* name : kHidden) {
      EXPECT_FALSE(Named(*window, name).Widget()->isVisible()) << name << " on page " << page;
    }
  }
  // A hidden control that code shows appears, and hides again.
  fw::RectControl& flag = Named(*window, "Flag");
  // SetVisible acts at once on the widget; no event processing is needed before the check.
  flag.SetVisible(true);
  EXPECT_TRUE(flag.Widget()->isVisible());
  flag.SetVisible(false);
  EXPECT_FALSE(flag.Widget()->isVisible());
}

// Controls added to an already visible window must be visible and placed like those built before
// showing.
TEST_F(ControlLayoutTest, ControlsMadeAfterTheWindowAppearedShowAtTheirPlace) {
  auto window = testsupport::MakeControlWindow(BuildSampleWindow);
  ShowAndWait(*window);
  // Its set says nothing about visibility: a control is visible unless it says otherwise.
  auto late = window->Add<fw::TextField>("Late", SetBytes().Bounds(140, 300, 100, 22).In("Panel", 1));
  EXPECT_TRUE(late->Widget()->isVisible());
  // The control's parent is the first page, yet its rectangle is the designed 140, 300 in window
  // coordinates.
  EXPECT_EQ(WindowRect(*window, *late), QRect(140, 300, 100, 22));
  // Added straight to the window, with no container.
  auto onWindow = window->Add<fw::PushButton>("OnWindow", SetBytes().Bounds(500, 510, 76, 20));
  EXPECT_TRUE(onWindow->Widget()->isVisible());
}

// Tab must visit the fields of a page in TabIndex order, skipping controls without TabStop.
TEST_F(ControlLayoutTest, KeyboardFocusFollowsTabIndexWithinAPage) {
  // The order of TabIndex 0 to 3, not the order of creation.
  std::vector<std::string> expected = {"MailFieldC1", "MailFieldC2", "MailFieldC3", "MailFieldC4"};
  auto window = testsupport::MakeControlWindow([](ControlWindow& w) {
    w.Add<fw::TabPanel>("Panel", SetBytes().Bounds(40, 30, 600, 450).Str("TabDefinition", "One\rMail"));
    // On the other page, so it must never appear in the Mail page's tab order.
    w.Add<fw::TextField>("Other", SetBytes().Bounds(70, 80, 100, 22).Bool("TabStop", true).In("Panel", 1));
    // Created out of order, with controls that take no part in between.
    w.Add<fw::TextField>("MailFieldC2",
                         SetBytes().Bounds(185, 150, 220, 22).Int("TabIndex", 1).Bool("TabStop", true).In("Panel", 2));
    // Shares TabIndex 3 with MailFieldC4 but has no TabStop, so it must not be visited.
    w.Add<fw::Label>("LabelC2", SetBytes().Bounds(70, 150, 115, 22).Int("TabIndex", 3).In("Panel", 2));
    w.Add<fw::TextField>("MailFieldC1",
                         SetBytes().Bounds(185, 120, 220, 22).Int("TabIndex", 0).Bool("TabStop", true).In("Panel", 2));
    // Shares TabIndex 2 with MailFieldC3 and lacks TabStop, so it must not be visited either.
    w.Add<fw::CheckBox>("NoStop", SetBytes().Bounds(70, 300, 100, 22).Int("TabIndex", 2).In("Panel", 2));
    w.Add<fw::TextField>("MailFieldC3",
                         SetBytes().Bounds(185, 180, 425, 22).Int("TabIndex", 2).Bool("TabStop", true).In("Panel", 2));
    w.Add<fw::TextField>("MailFieldC4",
                         SetBytes().Bounds(185, 210, 425, 22).Int("TabIndex", 3).Bool("TabStop", true).In("Panel", 2));
  });
  // Value 1 selects the Mail page before showing, so its fields are visible and can take focus.
  dynamic_cast<fw::TabPanel&>(Named(*window, "Panel")).SetValue(1);
  ShowAndWait(*window);
  // Keyboard focus and Tab handling need an active window, hence the activation and the wait.
  window->Widget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window->Widget()));
  QWidget* first = Named(*window, "MailFieldC1").Widget();
  // Starts the chain at TabIndex 0 with a tab-focus reason.
  first->setFocus(Qt::TabFocusReason);
  std::vector<std::string> visited;
  // Each step records which control holds focus, then presses Tab. Four steps record four names,
  // and the result of the last press is not checked.
  for (size_t step = 0; step < expected.size(); ++step) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // Kept when the focused widget belongs to no control, so a stray focus shows up in the
    // compared list.
    std::string name = "(not a control)";
    for (fw::RectControl* control : RectControls(*window)) {
      if (control->Widget() == focused) {
        name = control->Name();
      }
    }
    visited.push_back(name);
    QTest::keyClick(focused, Qt::Key_Tab);
  }
  EXPECT_EQ(visited, expected);
}

// TabStop maps to a Qt focus policy that depends on the kind of control.
TEST_F(ControlLayoutTest, TabStopDecidesWhoTakesTheKeyboardFocus) {
  auto window = testsupport::MakeControlWindow([](ControlWindow& w) {
    w.Add<fw::TextField>("FieldStop", SetBytes().Bool("TabStop", true));
    w.Add<fw::TextField>("FieldNoStop", SetBytes().Bool("TabStop", false));
    w.Add<fw::CheckBox>("BoxStop", SetBytes().Bool("TabStop", true));
    w.Add<fw::CheckBox>("BoxNoStop", SetBytes().Bool("TabStop", false));
    w.Add<fw::PushButton>("ButtonNoStop", SetBytes().Bool("TabStop", false));
  });
  // A field without TabStop keeps ClickFocus, while a check box or button without it gets NoFocus.
  const std::pair<const char*, Qt::FocusPolicy> cases[] = {
      {"FieldStop", Qt::StrongFocus},
      // A field out of the tab order can still be clicked into and typed in.
      {"FieldNoStop", Qt::ClickFocus},
      {"BoxStop", Qt::StrongFocus},
      {"BoxNoStop", Qt::NoFocus},
      {"ButtonNoStop", Qt::NoFocus},
  };
  for (const auto& [name, policy] : cases) {
    EXPECT_EQ(Named(*window, name).Widget()->focusPolicy(), policy) << name;
  }
}

// ---- Rendering ----

TEST_F(ControlLayoutTest, TextSizesArePixelSizesAndSystemIsTheDesktopFont) {
  // One font case: the size given to SetTextSize, the font name and bold flag from the set, and
  // the expected pixel size and family.
  struct FontCase {
    float size;
    const char* font;
    bool bold;
    int pixels;
    QString family;
  };
  // "System" must resolve to the application's default font family.
  const QString system = QApplication::font().family();
  // A size of 0 gives 13 pixels. Any other size is taken directly as pixels, and bold does not
  // change the size.
  const FontCase cases[] = {
      {0, "System", false, 13, system},
      {12, "System", false, 12, system},
      {10, "System", true, 10, system},
      {12, "Courier", false, 12, "Courier"},
  };
  for (const FontCase& test : cases) {
    std::shared_ptr<fw::Label> label;
    // The label is built bare and sized before the set is applied, so applying TextFont and Bold
    // must keep the pixel size already set.
    auto window = testsupport::MakeControlWindow([&](ControlWindow& w) {
      label = fw::New<fw::Label>(w);
      label->Constructor();
      w.AddControl("Label", label);
      label->SetTextSize(test.size);
      fw::SetProperties(*label, SetBytes().Str("TextFont", test.font).Bool("Bold", test.bold).bytes());
    });
    const QFont font = label->Widget()->font();
    EXPECT_EQ(font.pixelSize(), test.pixels) << test.size;
    EXPECT_EQ(font.family(), test.family) << test.font;
    EXPECT_EQ(font.bold(), test.bold);
  }
}

TEST_F(ControlLayoutTest, AlignmentsMapToQtAlignments) {
  std::shared_ptr<fw::Label> label;
  std::shared_ptr<fw::TextField> field;
  auto window = testsupport::MakeControlWindow([&](ControlWindow& w) {
    label = w.Add<fw::Label>("Label", SetBytes());
    field = w.Add<fw::TextField>("Field", SetBytes());
  });
  // Label values 0, 1 and 2 map to left, centre and right, always combined with vertical centring.
  const std::pair<int32_t, Qt::Alignment> labelCases[] = {
      {0, Qt::AlignLeft}, {1, Qt::AlignHCenter}, {2, Qt::AlignRight}};
  for (const auto& [value, horizontal] : labelCases) {
    label->SetTextAlign(value);
    EXPECT_EQ(static_cast<QLabel*>(label->Widget())->alignment(), horizontal | Qt::AlignVCenter) << value;
  }
  // Field values 2 and 3 give centre and right, while 0 and 1 both give left. Alignment() must
  // still return 1 as stored, and only the horizontal bits of the Qt alignment are compared.
  const std::pair<int32_t, Qt::Alignment> fieldCases[] = {
      {2, Qt::AlignHCenter}, {0, Qt::AlignLeft}, {3, Qt::AlignRight}, {1, Qt::AlignLeft}};
  for (const auto& [value, horizontal] : fieldCases) {
    field->SetAlignment(value);
    EXPECT_EQ(field->Alignment(), value);
    EXPECT_EQ(static_cast<QLineEdit*>(field->Widget())->alignment() & Qt::AlignHorizontal_Mask, horizontal) << value;
  }
}

// Counts the paint and tool-tip events that reach a widget.
class EventCounter : public QObject {
 public:
  // Shared by every widget the filter is installed on, so these are totals across all of them.
  int paints = 0;
  int toolTips = 0;

 protected:
  // Counting only; returning false lets every event go on to the widget.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
    } else if (event->type() == QEvent::ToolTipChange) {
      ++toolTips;
    }
    return false;
  }
};

// Re-setting values a control already has must neither repaint it nor change its tool tip.
TEST_F(ControlLayoutTest, SettingAValueItAlreadyHasRepaintsNothing) {
  std::shared_ptr<fw::Label> label;
  std::shared_ptr<fw::TextField> field;
  std::shared_ptr<fw::CheckBox> box;
  auto window = testsupport::MakeControlWindow([&](ControlWindow& w) {
    // Each control starts with exactly the text, caption and help tag set again below.
    label = w.Add<fw::Label>("Label", SetBytes().Bounds(10, 10, 200, 22).Str("Text", "Max display").Str("HelpTag", "t"));
    field = w.Add<fw::TextField>("Field", SetBytes().Bounds(10, 40, 200, 22).Str("Text", "abcdef").Str("HelpTag", "t"));
    box = w.Add<fw::CheckBox>("Box", SetBytes().Bounds(10, 70, 200, 22).Str("Caption", "Border").Str("HelpTag", "t"));
  });
  ShowAndWait(*window);
  EventCounter counter;
  std::vector<fw::RectControl*> controls = {label.get(), field.get(), box.get()};
  for (fw::RectControl* control : controls) {
    control->Widget()->installEventFilter(&counter);
  }
  auto* edit = static_cast<QLineEdit*>(field->Widget());
  // Lets the paints from showing arrive before the count is cleared. toolTips needs no reset
  // because the tool tips were set before the filter was installed.
  QTest::qWait(50);
  counter.paints = 0;

  label->SetText("Max display");
  field->SetText("abcdef");
  box->SetCaption("Border");
  for (fw::RectControl* control : controls) {
    control->SetHelpTag("t");
    control->SetEnabled(true);
  }
  QTest::qWait(50);
  EXPECT_EQ(counter.paints, 0);
  EXPECT_EQ(counter.toolTips, 0);
  // 6 is the length of "abcdef"; the cursor must not move.
  EXPECT_EQ(edit->cursorPosition(), 6);

  // The counter does see real changes.
  label->SetText("Other");
  label->SetHelpTag("u");
  // Waits up to 60 seconds for a paint from the real change.
  EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 60000));
  // Only the label's help tag changed, so exactly one tool-tip change is seen.
  EXPECT_EQ(counter.toolTips, 1);
}

// A control that outlives its window loses its widget. Text calls then throw NilObjectException,
// while geometry and refresh calls do nothing.
TEST_F(ControlLayoutTest, AControlOutlivingItsWindowFailsCleanly) {
  std::shared_ptr<fw::TextField> field;
  {
    auto window = testsupport::MakeControlWindow(
        [&](ControlWindow& w) { field = w.Add<fw::TextField>("Field", SetBytes().Str("Text", "x")); });
    // Releases the windows inside the scope, so `field` is the last holder once `window` goes.
    fw::ReleaseWindowList();
  }
  // The widget pointer is cleared rather than left pointing at a destroyed widget.
  EXPECT_EQ(field->Widget(), nullptr);
  EXPECT_THROW(field->SetText("y"), fw::NilObjectException);
  EXPECT_NO_THROW(field->SetLeft(5));
  EXPECT_NO_THROW(field->Refresh(true));
}

}  // namespace
