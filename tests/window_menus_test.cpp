/*
 * Tests the menus while the preferences window is active on its "Mail" page. UpdateMenus is
 * checked directly, through the window's Qt menu bar, and through right-clicks in the mail fields,
 * which go through the fixture's desktop, whose popUps list records each pop-up menu shown and
 * whose popUpChoice sets the item chosen. Setup must finish with the window active before any test
 * runs.
 */
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include "app/app.h"
#include "framework/menu.h"
#include "prefs_window/legacy_lines.h"
#include "prefs_window/windowp.h"
#include "support/startup_fixture.h"

namespace {

class WindowMenus : public StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    // One '\r' per legacy line gives a file of legacy::kLines empty lines.
    WriteLegacyFile(std::string(legacy::kLines, '\r'));
    App::Instance()->Event_Open();
    W()->TabPanel1()->SetValue(2);  // the "Mail" page
    // The wait fails setup if the window never becomes active, so no test runs against an inactive
    // window.
    W()->Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(W()->Widget()));
  }
  static fw::Ref<WindowP> W() { return WindowP::Instance(); }
};

TEST_F(WindowMenus, ThePassDisablesAndHidesItsMenusAndLeavesTheRest) {
  auto w = W();
  // Two passes show that running the update again leaves the same state.
  for (int pass = 1; pass <= 2; ++pass) {
    w->UpdateMenus();
    for (fw::Ref<fw::MenuItem> item : std::vector<fw::Ref<fw::MenuItem>>{w->HelpMenu(), w->HelpPrefs(), w->FileMenu(), w->FileNew(), w->FileQuit(), w->ReorderMenu()}) {
      EXPECT_FALSE(item->Enabled()) << item->Name() << " pass " << pass;
      EXPECT_TRUE(item->Visible()) << item->Name();
    }
    for (fw::Ref<fw::MenuItem> item : {w->ViewMenu(), w->DeveloperMenu()}) {
      EXPECT_FALSE(item->Visible()) << item->Name() << " pass " << pass;
    }
    for (fw::Ref<fw::MenuItem> item : std::vector<fw::Ref<fw::MenuItem>>{w->EditMenu(), w->ImageMenu(), w->TextMenu(), w->BackupMenu(), w->WindowMenu(), w->AllMenu(),
                      w->FileOpen(), w->HelpAbout()}) {
      EXPECT_TRUE(item->Visible()) << item->Name();
    }
    for (fw::Ref<fw::MenuItem> item : {w->ImageMenu(), w->TextMenu(), w->BackupMenu(), w->WindowMenu(), w->AllMenu(), w->FileOpen()}) {
      EXPECT_TRUE(item->Enabled()) << item->Name();
    }
  }
}

TEST_F(WindowMenus, TheWindowsQtMenuBarShowsThePass) {
  W()->UpdateMenus();
  // Menus are keyed by their text as Qt holds it, '&' mnemonic markers included; View is asserted
  // present first because operator[] on a missing key would insert a null action.
  QMenuBar* bar = W()->Widget()->menuBar();
  std::map<QString, QAction*> menus;
  for (QAction* action : bar->actions()) {
    menus[action->text()] = action;
  }
  ASSERT_TRUE(menus.count("View"));
  EXPECT_FALSE(menus["View"]->isVisible());
  EXPECT_FALSE(menus["Developer"]->isVisible());
  EXPECT_FALSE(menus["&File"]->isEnabled());
  EXPECT_FALSE(menus["Help"]->isEnabled());
  EXPECT_FALSE(menus["Reorder"]->isEnabled());
  EXPECT_TRUE(menus["&Edit"]->isEnabled());
  EXPECT_TRUE(menus["Quillora"]->isVisible());
}

TEST_F(WindowMenus, AContextualPressInEachMailFieldPopsUpTheEditMenu) {
  auto w = W();
  for (auto field : {w->MailFieldC1(), w->MailFieldC2(), w->MailFieldC3(), w->MailFieldC4()}) {
    // The list is cleared for each field so exactly one pop-up per press can be asserted.
    desktop->popUps.clear();
    QTest::mousePress(field->Widget(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(field->Widget(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_EQ(desktop->popUps.size(), 1u) << field->Name();
    EXPECT_EQ(desktop->popUps[0], w->EditMenu()->Text());
    // The handler returns false: the field goes on to take the press.
    EXPECT_TRUE(field->Widget()->hasFocus()) << field->Name();
  }
}

TEST_F(WindowMenus, APlainPressShowsNoMenu) {
  auto w = W();
  // A left click in a mail field and a right click in a name field both must show no menu.
  QTest::mouseClick(w->MailFieldC3()->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_TRUE(desktop->popUps.empty());
  QTest::mouseClick(w->NameFieldA1()->Widget(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_TRUE(desktop->popUps.empty());
}

TEST_F(WindowMenus, TheChosenEditCommandActsOnTheMailField) {
  auto w = W();
  w->MailFieldC2()->SetText("me@example.com");
  // The preset choice makes the desktop pick Select All, which must then select the whole field
  // text.
  desktop->popUpChoice = w->EditSelectAll();
  QTest::mouseClick(w->MailFieldC2()->Widget(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
  auto* edit = qobject_cast<QLineEdit*>(w->MailFieldC2()->Widget());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->selectedText(), "me@example.com");
}

}  // namespace
