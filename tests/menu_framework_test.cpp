/*
 * Tests the menu framework. A tree of fw::MenuItem under a fw::MenuBar is the model, and every
 * window given the bar builds its own Qt menu bar from it. The tests cover how shortcut texts are
 * read, lookup and the rules of Append, and how enabled and visible changes reach each window's Qt
 * actions. They also cover what UpdateMenus does (auto-enable, the window's Event_EnableMenuItems,
 * and the edit commands that follow the focused QLineEdit) and how a choice flows through window
 * handlers, application handlers, the Quit item and pop-ups. The MenuFramework fixture installs a
 * ScriptedDesktop, registers a TestApp and builds a fresh bar for each test; TearDown releases the
 * windows and resets the runtime.
 */
#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/desktop.h"
#include "framework/errors.h"
#include "framework/menu.h"
#include "framework/runtime.h"
#include "framework/window.h"
#include "support/qt_menus.h"
#include "support/scripted_desktop.h"

namespace {

using fw::MenuItem;

// ---- Shortcut texts ----

struct ShortcutCase {
  // The text given to ShortcutKeySequence, such as "Cmd+Shift+S".
  const char* text;
  QKeySequence expected;
  friend void PrintTo(const ShortcutCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }
};

class ShortcutText : public ::testing::TestWithParam<ShortcutCase> {};

// The cases show that Cmd stands for Ctrl, that modifier order and letter case do not matter, and
// that a single character with no modifier is a key on its own.
TEST_P(ShortcutText, ReadsModifiersAndTakesTheLastCharacterAsKey) {
  EXPECT_EQ(fw::ShortcutKeySequence(GetParam().text), GetParam().expected) << GetParam().text;
}

// Malformed text gives an empty QKeySequence, never a partial one. "Cmd+" has no key, "Ctl" and
// "Alt" are not known modifiers, "Cmd++N" has an empty modifier name before "N", and "CmdN" has no
// separator. "Cmd++" is valid because its last character, "+", is the key.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortcutText,
    ::testing::Values(ShortcutCase{"Cmd+N", QKeySequence(Qt::CTRL | Qt::Key_N)},
                      ShortcutCase{"Cmd+n", QKeySequence(Qt::CTRL | Qt::Key_N)},
                      ShortcutCase{"Cmd+Shift+S", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
                      ShortcutCase{"Shift+Cmd+Z", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                      ShortcutCase{"Cmd++", QKeySequence(Qt::CTRL | Qt::Key_Plus)},
                      ShortcutCase{"Cmd+-", QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                      ShortcutCase{"Cmd+,", QKeySequence(Qt::CTRL | Qt::Key_Comma)},
                      ShortcutCase{"+", QKeySequence(Qt::Key_Plus)},
                      ShortcutCase{"Q", QKeySequence(Qt::Key_Q)},
                      ShortcutCase{"", QKeySequence()},
                      // A modifier with no key after it, an unknown modifier, an empty modifier name.
                      ShortcutCase{"Cmd+", QKeySequence()}, ShortcutCase{"Ctl+N", QKeySequence()}, ShortcutCase{"Alt+X", QKeySequence()},
                      ShortcutCase{"Cmd++N", QKeySequence()}, ShortcutCase{"CmdN", QKeySequence()}));

// ---- A small bar and windows that show it ----

template <class Kind = MenuItem>
std::shared_ptr<Kind> NewItem(const std::string& name, const std::string& text, const std::string& shortcut = "",
                              bool autoEnable = true) {
  // Kind defaults to MenuItem; passing fw::QuitMenuItem gives the quit behaviour tested later.
  // autoEnable defaults to true, so every item not given false is turned on again by each
  // UpdateMenus.
  auto item = std::make_shared<Kind>();
  item->SetName(name);
  item->SetText(text);
  item->SetKeyboardShortcut(shortcut);
  item->SetAutoEnable(autoEnable);
  return item;
}

// Three titles. File has five children: Open, Close, Save, the "-" separator and the Quit item.
// Edit has seven items, and all but Select All have auto-enable off. View holds a Zoom sub-menu
// with Zoom50 and Zoom100. The File and Edit titles and Save are not auto-enabled. The tests rely
// on these exact names, texts, counts and shortcuts.
std::shared_ptr<fw::MenuBar> MakeBar() {
  auto bar = std::make_shared<fw::MenuBar>();
  auto file = NewItem("FileMenu", "&File", "", false);
  bar->Append(file);
  file->Append(NewItem("Open", "Open", "Cmd+O"));
  file->Append(NewItem("Close", "Close", "Cmd+W"));
  file->Append(NewItem("Save", "Save", "Cmd+S", false));
  file->Append(NewItem("Separator", "-"));
  file->Append(NewItem<fw::QuitMenuItem>("Quit", "Quit", "Cmd+Q"));
  auto edit = NewItem("EditMenu", "&Edit", "", false);
  bar->Append(edit);
  edit->Append(NewItem("EditUndo", "Undo", "Cmd+Z", false));
  edit->Append(NewItem("EditRedo", "Redo", "Cmd+Shift+Z", false));
  edit->Append(NewItem("EditCut", "Cut", "Cmd+X", false));
  edit->Append(NewItem("EditCopy", "Copy", "Cmd+C", false));
  edit->Append(NewItem("EditPaste", "Paste", "Cmd+V", false));
  edit->Append(NewItem("EditClear", "Clear", "", false));
  edit->Append(NewItem("EditSelectAll", "Select All", "Cmd+A"));
  auto view = NewItem("ViewMenu", "View");
  bar->Append(view);
  auto zoom = NewItem("Zoom", "Zoom");
  view->Append(zoom);
  zoom->Append(NewItem("Zoom50", "50 %"));
  zoom->Append(NewItem("Zoom100", "100 %", "Cmd++"));
  return bar;
}

// Fixed size, one QLineEdit in the content area to act as the edit target, and a counter plus an
// optional hook for each Event_EnableMenuItems.
class TestWindow : public fw::Window {
 public:
  std::function<void(TestWindow&)> onEnableMenuItems;
  int enableMenuItemsCount = 0;
  QLineEdit* field = nullptr;

  void Layout() override {
    SetWidth(400);
    SetHeight(300);
  }
  void CreateControls() override {
    // Parented to the content area, so the raw pointer is only valid while the window lives.
    field = new QLineEdit(ContentArea());
    field->setGeometry(10, 10, 200, 24);
  }
  // Counting every call lets tests assert how many updates an opening menu, a shortcut or a pop-up
  // caused. The hook lets a test change items during the window's own pass.
  void Event_EnableMenuItems() override {
    ++enableMenuItemsCount;
    if (onEnableMenuItems) {
      onEnableMenuItems(*this);
    }
  }
};

class TestApp : public fw::Application {
 public:
  int closeCount = 0;
  // Counted because the Quit item falls back to this when no handler takes the choice.
  void Event_Close() override { ++closeCount; }
};

class MenuFramework : public ::testing::Test {
 protected:
  void SetUp() override {
    // The raw pointer is kept before ownership moves into Desktop::Install, so tests can script
    // pop-up choices and read the desktop's messages.
    auto desktop = std::make_unique<testsupport::ScriptedDesktop>();
    desktop_ = desktop.get();
    fw::Desktop::Install(std::move(desktop));
    app_ = std::make_shared<TestApp>();
    fw::RuntimeRegisterAppObject(app_);
    // A fresh bar for each test, so enabled and visible changes made in one test do not reach the
    // next.
    bar_ = MakeBar();
  }

  // The messages.front() streamed into the failure text is only evaluated when the expectation
  // fails, that is when messages is not empty.
  void TearDown() override {
    // A handler error would have ended in the unhandled-error message.
    EXPECT_TRUE(desktop_->messages.empty()) << desktop_->messages.front();
    fw::ReleaseWindowList();
    fw::Desktop::Install(nullptr);
    testsupport::ResetRuntime();
  }

  // Constructor() is called explicitly, then the shared bar is attached. The window is not shown,
  // yet its Qt menus already exist for the tests to inspect.
  std::shared_ptr<TestWindow> NewWindow() {
    auto window = std::make_shared<TestWindow>();
    window->Constructor();
    window->SetMenuBar(bar_);
    return window;
  }

  // Waits until Qt reports the window active, because shortcuts, the focused field and the
  // pop-up's active window depend on it. A failed wait is recorded, but the window is still
  // returned.
  std::shared_ptr<TestWindow> ActiveWindow() {
    auto window = NewWindow();
    window->Show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window->Widget()));
    return window;
  }

  // Lookup searches every level of the bar, so any name from MakeBar works; an unknown name gives
  // null.
  fw::Ref<MenuItem> Item(const char* name) { return bar_->Lookup(name); }

  // Counts the runs of the application's handler of each item named.
  void CountHandlers(std::initializer_list<const char*> names, bool result = true) {
    for (const char* name : names) {
      app_->AddMenuHandler(name, [this, name, result] {
        ++handled_[name];
        return result;
      });
    }
  }

  testsupport::ScriptedDesktop* desktop_ = nullptr;
  std::shared_ptr<TestApp> app_;
  std::shared_ptr<fw::MenuBar> bar_;
  std::map<std::string, int> handled_;
};

// ---- The tree ----

TEST_F(MenuFramework, ChildFindsOnlyDirectChildrenAndLookupSearchesEveryLevel) {
  // Child only looks at direct children, so "Open" under FileMenu is not found from the bar.
  // Lookup descends, but only below the item it starts from, so FileMenu does not reach Zoom50.
  EXPECT_EQ(bar_->Child("FileMenu")->Name(), "FileMenu");
  EXPECT_EQ(bar_->Child("Open"), nullptr);
  EXPECT_EQ(bar_->Lookup("Open")->Text(), "Open");
  EXPECT_EQ(bar_->Lookup("Zoom100")->Text(), "100 %");
  // Parent() returns a raw pointer, hence the comparison with .get().
  EXPECT_EQ(bar_->Lookup("Zoom100")->Parent(), bar_->Lookup("Zoom").get());
  EXPECT_EQ(bar_->Lookup("Nothing"), nullptr);
  EXPECT_EQ(Item("FileMenu")->Lookup("Zoom50"), nullptr);

  // Count and Item see only direct children, and Item gives null outside 0..Count-1, including -1.
  // FileMenu's count of five includes the separator.
  EXPECT_EQ(bar_->Count(), 3);
  EXPECT_EQ(bar_->Item(0)->Name(), "FileMenu");
  EXPECT_EQ(bar_->Item(2)->Name(), "ViewMenu");
  EXPECT_EQ(bar_->Item(3), nullptr);
  EXPECT_EQ(bar_->Item(-1), nullptr);
  EXPECT_EQ(Item("FileMenu")->Count(), 5);
}

TEST_F(MenuFramework, AppendRefusesNilAnItemInAnotherMenuAndAnItemAboveItself) {
  // A null item throws NilObjectException. An item that already sits in another menu, an item
  // appended below itself, and an item appended to itself each throw RuntimeException.
  EXPECT_THROW(bar_->Append(nullptr), fw::NilObjectException);
  EXPECT_THROW(Item("EditMenu")->Append(Item("Open")), fw::RuntimeException);
  EXPECT_THROW(Item("Zoom")->Append(Item("ViewMenu")), fw::RuntimeException);
  EXPECT_THROW(Item("Zoom")->Append(Item("Zoom")), fw::RuntimeException);
  // The counts are unchanged, so a refused Append leaves the tree as it was.
  EXPECT_EQ(Item("EditMenu")->Count(), 7);
  EXPECT_EQ(Item("Zoom")->Count(), 2);
}

// ---- One model, a Qt menu bar per window ----

TEST_F(MenuFramework, EveryWindowShowsTheBarAsQtMenus) {
  // Two windows share one model, and each builds a Qt bar of its own from it.
  auto first = NewWindow();
  auto second = NewWindow();
  for (const auto& window : {first, second}) {
    QMenuBar* qtBar = window->Widget()->menuBar();
    EXPECT_EQ(Texts(qtBar), (QStringList{"&File", "&Edit", "View"}));
    // menu<QMenu*>() gives a title action's sub-menu; null would mean the title was built as a
    // plain action.
    QMenu* file = qtBar->actions().at(0)->menu<QMenu*>();
    ASSERT_NE(file, nullptr);
    // The separator item appears as "-" in the texts.
    EXPECT_EQ(Texts(file), (QStringList{"Open", "Close", "Save", "-", "Quit"}));
    EXPECT_EQ(FindAction(qtBar, "Open")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(FindAction(qtBar, "Quit")->shortcut().toString(QKeySequence::NativeText),
              QKeySequence(Qt::CTRL | Qt::Key_Q).toString(QKeySequence::NativeText));
    QMenu* zoom = FindAction(qtBar, "Zoom")->menu<QMenu*>();
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(Texts(zoom), (QStringList{"50 %", "100 %"}));
    // Inside a sub-menu, "Cmd++" becomes Ctrl+Plus.
    EXPECT_EQ(FindAction(zoom, "100 %")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
  }
  // The mnemonic of "&File" is the desktop's: Qt shows F underlined and answers Alt+F.
  EXPECT_EQ(QKeySequence::mnemonic(first->Widget()->menuBar()->actions().at(0)->text()),
            QKeySequence(Qt::ALT | Qt::Key_F));
}

TEST_F(MenuFramework, EnabledAndVisibleShowAtOnceInEveryWindow) {
  auto first = NewWindow();
  auto second = NewWindow();
  const std::vector<QMenuBar*> bars{first->Widget()->menuBar(), second->Widget()->menuBar()};

  // The changes are made on the model after both Qt bars exist, and no update is called. The loop
  // checks each bar, so a change must reach every window at once.
  Item("Open")->SetEnabled(false);
  Item("EditMenu")->SetVisible(false);
  Item("Zoom50")->SetVisible(false);
  for (QMenuBar* qtBar : bars) {
    EXPECT_FALSE(FindAction(qtBar, "Open")->isEnabled());
    EXPECT_TRUE(FindAction(qtBar, "Close")->isEnabled());
    // Hiding the Edit title hides its action in the bar, not just its menu.
    EXPECT_FALSE(FindAction(qtBar, "&Edit")->isVisible());
    EXPECT_TRUE(FindAction(qtBar, "View")->isVisible());
    EXPECT_FALSE(FindAction(qtBar, "50 %")->isVisible());
  }

  Item("Open")->SetEnabled(true);
  Item("EditMenu")->SetVisible(true);
  // A title can be disabled on its own, and its Qt action follows.
  Item("FileMenu")->SetEnabled(false);
  for (QMenuBar* qtBar : bars) {
    EXPECT_TRUE(FindAction(qtBar, "Open")->isEnabled());
    EXPECT_TRUE(FindAction(qtBar, "&Edit")->isVisible());
    EXPECT_FALSE(FindAction(qtBar, "&File")->isEnabled());
  }
}

TEST_F(MenuFramework, ATreeThatChangesShapeOnScreenIsShownAnew) {
  auto first = NewWindow();
  auto second = NewWindow();
  // Appending a child and turning Close into "-" change the menu's shape, so each window's Qt
  // menus must be rebuilt, not just updated in place.
  Item("Zoom")->Append(NewItem("Zoom200", "200 %"));
  Item("Open")->SetText("Open...");
  Item("Close")->SetText("-");
  for (const auto& window : {first, second}) {
    QMenuBar* qtBar = window->Widget()->menuBar();
    EXPECT_EQ(Texts(FindAction(qtBar, "Zoom")->menu<QMenu*>()), (QStringList{"50 %", "100 %", "200 %"}));
    EXPECT_EQ(Texts(qtBar->actions().at(0)->menu<QMenu*>()), (QStringList{"Open...", "-", "Save", "-", "Quit"}));
  }
  // The views of the earlier shape are gone: a change reaches only what is on screen.
  Item("Zoom200")->SetEnabled(false);
  // Only the first window is checked here; the new "200 %" action must follow the model.
  EXPECT_FALSE(FindAction(first->Widget()->menuBar(), "200 %")->isEnabled());
}

TEST_F(MenuFramework, AWindowGivenNoBarShowsNoMenus) {
  auto first = NewWindow();
  auto second = NewWindow();
  // Removing the bar from one window leaves it with no menu widget at all. A later model change
  // still reaches the window that kept the bar.
  second->SetMenuBar(nullptr);
  EXPECT_EQ(second->Widget()->menuWidget(), nullptr);
  Item("Open")->SetEnabled(false);
  EXPECT_FALSE(FindAction(first->Widget()->menuBar(), "Open")->isEnabled());
}

// ---- Bringing the menus up to date ----

TEST_F(MenuFramework, UpdateEnablesAutoItemsThenLetsTheWindowDisable) {
  auto window = NewWindow();
  std::map<std::string, bool> seenByWindow;
  // The hook records the model state as the window's pass sees it, then disables Close, which
  // UpdateMenus must then show in the Qt bar.
  window->onEnableMenuItems = [&](TestWindow&) {
    for (const char* name : {"Open", "Close", "Save", "Zoom50"}) {
      seenByWindow[name] = Item(name)->Enabled();
    }
    Item("Close")->SetEnabled(false);
  };
  // All four start disabled, so the record shows which ones auto-enable turned back on; Save was
  // built with auto-enable off.
  for (const char* name : {"Open", "Close", "Save", "Zoom50"}) {
    Item(name)->SetEnabled(false);
  }

  window->UpdateMenus();

  // Auto-enable ran before the window's own pass; an item without it is left as it was.
  EXPECT_EQ(seenByWindow, (std::map<std::string, bool>{{"Open", true}, {"Close", true}, {"Save", false},
                                                        {"Zoom50", true}}));
  EXPECT_TRUE(Item("Open")->Enabled());
  EXPECT_FALSE(Item("Close")->Enabled());
  EXPECT_FALSE(Item("Save")->Enabled());
  // A change made during the window's pass reaches the Qt action by the time UpdateMenus returns.
  EXPECT_FALSE(FindAction(window->Widget()->menuBar(), "Close")->isEnabled());
  // Without a focused text field no edit command can act, auto-enable or not.
  for (const char* name : {"EditUndo", "EditCopy", "EditPaste", "EditSelectAll"}) {
    EXPECT_FALSE(Item(name)->Enabled()) << name;
  }
}

TEST_F(MenuFramework, AMenuAboutToOpenIsBroughtUpToDate) {
  auto window = NewWindow();
  Item("Open")->SetEnabled(false);
  const int before = window->enableMenuItemsCount;
  QMenu* file = window->Widget()->menuBar()->actions().at(0)->menu<QMenu*>();
  // Emitting aboutToShow by hand does what Qt does when the menu opens. One more
  // Event_EnableMenuItems and the enabled Open show that opening a menu runs a full update.
  emit file->aboutToShow();
  EXPECT_EQ(window->enableMenuItemsCount, before + 1);
  EXPECT_TRUE(FindAction(file, "Open")->isEnabled());
}

TEST_F(MenuFramework, ShowingOrActivatingAWindowBringsItsMenusUpToDate) {
  auto window = NewWindow();
  Item("Open")->SetEnabled(false);
  // Show runs an update at once, before the window is even active.
  window->Show();
  EXPECT_TRUE(Item("Open")->Enabled());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window->Widget()));

  // Another window becomes active and Open is turned off again; activating the first window must
  // turn it back on.
  auto other = ActiveWindow();
  Item("Open")->SetEnabled(false);
  window->Widget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window->Widget()));
  EXPECT_TRUE(Item("Open")->Enabled());
}

// Counts the changes that reach each Qt action of a window's bar.
class ActionChanges : public QObject {
 public:
  // Installs itself as event filter on the bar and, recursively, on every sub-menu present now;
  // menus built later are not watched.
  explicit ActionChanges(QMenuBar& bar) {
    Watch(bar);
  }
  std::map<QString, int> counts;

 protected:
  // Counts by action text and returns the base filter's result, so the event still reaches the
  // menu.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ActionChanged) {
      ++counts[static_cast<QActionEvent*>(event)->action()->text()];
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // Recurses through each action's sub-menu, so Zoom's menu is reached through View.
  void Watch(QWidget& menu) {
    menu.installEventFilter(this);
    for (QAction* action : menu.actions()) {
      if (QMenu* sub = action->menu<QMenu*>()) {
        Watch(*sub);
      }
    }
  }
};

TEST_F(MenuFramework, AnUpdateSetsEachQtActionOnceWithItsFinalState) {
  auto window = NewWindow();
  // The window's pass turns off a title and an item that auto-enable turns on.
  window->onEnableMenuItems = [&](TestWindow&) {
    Item("ViewMenu")->SetEnabled(false);
    Item("Zoom50")->SetEnabled(false);
    Item("Open")->SetEnabled(false);
    Item("Open")->SetEnabled(true);
  };
  // Watching starts after the Qt bar was built and before the update, so only what UpdateMenus
  // sends to Qt is counted.
  ActionChanges changes(*window->Widget()->menuBar());

  // A count of 1 for each action shows that the states reach Qt once, with their final values, not
  // once for each SetEnabled during the pass.
  window->UpdateMenus();
  // Without a focused field the edit items go off too; "Open" ends as it began and is not touched.
  EXPECT_EQ(changes.counts, (std::map<QString, int>{{"View", 1}, {"50 %", 1}, {"Undo", 1}, {"Redo", 1}, {"Cut", 1},
                                                     {"Copy", 1}, {"Paste", 1}, {"Clear", 1}, {"Select All", 1}}));
  EXPECT_FALSE(FindAction(window->Widget()->menuBar(), "View")->isEnabled());
  EXPECT_FALSE(FindAction(window->Widget()->menuBar(), "50 %")->isEnabled());

  // Nothing changed since: the Qt menus are not touched at all.
  changes.counts.clear();
  // Two more updates with nothing changed send nothing, so an update passes on only what differs
  // from what Qt shows.
  window->UpdateMenus();
  window->UpdateMenus();
  EXPECT_EQ(changes.counts, (std::map<QString, int>{}));
  EXPECT_FALSE(FindAction(window->Widget()->menuBar(), "View")->isEnabled());
}

TEST_F(MenuFramework, AnUpdateEndedByAnErrorStillShowsTheStatesReached) {
  auto window = NewWindow();
  // The hook changes Close and then throws. UpdateMenus lets the exception out, yet the Close
  // change is already on screen.
  window->onEnableMenuItems = [&](TestWindow&) {
    Item("Close")->SetEnabled(false);
    throw fw::NilObjectException("no item");
  };
  EXPECT_THROW(window->UpdateMenus(), fw::NilObjectException);
  EXPECT_FALSE(FindAction(window->Widget()->menuBar(), "Close")->isEnabled());
  // The views are not held any longer: a later change shows at once.
  Item("Close")->SetEnabled(true);
  EXPECT_TRUE(FindAction(window->Widget()->menuBar(), "Close")->isEnabled());
}

TEST_F(MenuFramework, TypingIntoAFieldBringsNoMenuUpToDate) {
  auto window = ActiveWindow();
  // Handlers on every item whose shortcut uses one of the letters typed below, so a key press that
  // fired a shortcut would show up in handled_.
  CountHandlers({"Open", "Close", "Save", "Quit", "EditUndo", "EditRedo", "Zoom100"});
  window->field->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), window->field);
  const int before = window->enableMenuItemsCount;

  // Every key of the bar's shortcuts, typed plainly, with Shift, and with Alt.
  QTest::keyClicks(window->field, "owsqzxcva+");
  QTest::keyClicks(window->field, "OWZ", Qt::ShiftModifier);
  QTest::keyClick(window->field, Qt::Key_O, Qt::AltModifier);
  QTest::keyClick(window->field, Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
  // Only the prefix is checked; what the two Alt combinations leave in the field is not asserted.
  EXPECT_TRUE(window->field->text().startsWith("owsqzxcva+OWZ")) << window->field->text().toStdString();
  EXPECT_EQ(window->enableMenuItemsCount, before);
  EXPECT_TRUE(handled_.empty());

  // The shortcuts themselves bring the menus up to date first, each once.
  QTest::keyClick(window->field, Qt::Key_O, Qt::ControlModifier);
  // Ctrl+O runs exactly one update before Open's handler.
  EXPECT_EQ(window->enableMenuItemsCount, before + 1);
  QTest::keyClick(window->field, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(window->enableMenuItemsCount, before + 2);
  // Ctrl+Plus reaches Zoom100 inside the View > Zoom sub-menu, though that menu is not open.
  EXPECT_EQ(handled_, (std::map<std::string, int>{{"Open", 1}, {"Zoom100", 1}}));
  // "+" typed with Shift, as on many keyboards, is the same shortcut to the desktop's key mapping.
  QTest::keyClick(window->field, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
  // For Ctrl+Shift+Plus only the update count is asserted, not which handler ran.
  EXPECT_EQ(window->enableMenuItemsCount, before + 3);
}

TEST_F(MenuFramework, AShortcutSeesTheMenusAsTheyAreAtThatMoment) {
  auto window = ActiveWindow();
  CountHandlers({"Open", "Close"});
  // The hook disables Close on every update. Ctrl+W comes after that update, finds Close disabled,
  // and its handler does not run. The same update auto-enables Open again.
  window->onEnableMenuItems = [&](TestWindow&) { Item("Close")->SetEnabled(false); };
  // Left disabled since the last update; the update before the shortcut enables it again.
  Item("Open")->SetEnabled(false);
  window->field->setFocus();

  QTest::keyClick(window->field, Qt::Key_O, Qt::ControlModifier);
  QTest::keyClick(window->field, Qt::Key_W, Qt::ControlModifier);

  EXPECT_EQ(handled_, (std::map<std::string, int>{{"Open", 1}}));
}

// ---- Choosing an item ----

TEST_F(MenuFramework, ChoosingFromTheBarRunsTheApplicationsHandler) {
  auto window = NewWindow();
  CountHandlers({"Open", "Zoom100"});
  // trigger() acts as a click on the Qt action, which goes to the model item's choice and from
  // there to the application's handler.
  FindAction(window->Widget()->menuBar(), "Open")->trigger();
  FindAction(window->Widget()->menuBar(), "100 %")->trigger();
  FindAction(window->Widget()->menuBar(), "Close")->trigger();  // no handler: nothing happens
  EXPECT_EQ(handled_, (std::map<std::string, int>{{"Open", 1}, {"Zoom100", 1}}));
  // Close has no handler, so triggering it must not fall through to Event_Close; only the Quit
  // item does that.
  EXPECT_EQ(app_->closeCount, 0);
}

TEST_F(MenuFramework, AWindowsHandlerEnablesItsItemLastAndRunsBeforeTheApplications) {
  auto window = ActiveWindow();
  int windowRuns = 0;
  // A window handler for Save, added before the application handler of the same name.
  window->AddMenuHandler("Save", [&] {
    ++windowRuns;
    return true;
  });
  CountHandlers({"Save", "Open"});
  // The window's own pass disables both; the handler's item comes back, the other stays off.
  window->onEnableMenuItems = [&](TestWindow&) {
    Item("Save")->SetEnabled(false);
    Item("Open")->SetEnabled(false);
  };
  window->UpdateMenus();
  // An application handler alone does not turn an item back on, so Open stays off.
  EXPECT_TRUE(Item("Save")->Enabled());
  EXPECT_FALSE(Item("Open")->Enabled());
  // The window's handler runs first and returns true, so the application's Save handler never
  // runs.
  Item("Save")->Choose();
  EXPECT_EQ(windowRuns, 1);
  EXPECT_EQ(handled_.count("Save"), 0u);
}

// arrange changes the bar before Choose; runs tells whether Zoom100's handler should run.
struct ChoiceCase {
  const char* what;
  std::function<void(fw::MenuBar&)> arrange;
  bool runs;
  friend void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.what; }
};

class Choosing : public MenuFramework, public ::testing::WithParamInterface<ChoiceCase> {};

// No window exists here, so Choose decides from the model alone. Disabling or hiding Zoom100,
// disabling its Zoom sub-menu or hiding the View title blocks the handler; a disabled sibling does
// not.
TEST_P(Choosing, RunsOnlyWhatIsAvailable) {
  CountHandlers({"Zoom100"});
  GetParam().arrange(*bar_);
  Item("Zoom100")->Choose();
  EXPECT_EQ(handled_["Zoom100"], GetParam().runs ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Choosing,
    ::testing::Values(
        ChoiceCase{"enabled", [](fw::MenuBar&) {}, true},
        ChoiceCase{"disabled", [](fw::MenuBar& bar) { bar.Lookup("Zoom100")->SetEnabled(false); }, false},
        ChoiceCase{"hidden", [](fw::MenuBar& bar) { bar.Lookup("Zoom100")->SetVisible(false); }, false},
        ChoiceCase{"in_a_disabled_sub_menu", [](fw::MenuBar& bar) { bar.Lookup("Zoom")->SetEnabled(false); },
                   false},
        ChoiceCase{"in_a_hidden_menu", [](fw::MenuBar& bar) { bar.Lookup("ViewMenu")->SetVisible(false); }, false},
        ChoiceCase{"beside_a_disabled_item", [](fw::MenuBar& bar) { bar.Lookup("Zoom50")->SetEnabled(false); },
                   true}),
    [](const auto& test) { return std::string(test.param.what); });

TEST_F(MenuFramework, TheQuitItemHandsTheChoiceToTheQuitActionUnlessAHandlerTakesIt) {
  auto window = NewWindow();
  // With no handler, the Quit item falls back to the application's close, and Event_Close runs
  // once.
  FindAction(window->Widget()->menuBar(), "Quit")->trigger();
  EXPECT_EQ(app_->closeCount, 1);

  // A handler that declines passes the choice on; one that accepts keeps it.
  CountHandlers({"Quit"}, false);
  Item("Quit")->Choose();
  EXPECT_EQ(app_->closeCount, 2);
  // Now the handler returns true: it keeps the choice and no close follows. handled_ counts two
  // runs over the two Choose calls.
  CountHandlers({"Quit"}, true);
  Item("Quit")->Choose();
  EXPECT_EQ(app_->closeCount, 2);
  EXPECT_EQ(handled_["Quit"], 2);
}

TEST_F(MenuFramework, AnErrorInAHandlerEndsInTheUnhandledErrorMessage) {
  auto window = NewWindow();
  // The return type is written out because a lambda that only throws would otherwise not return
  // bool.
  app_->AddMenuHandler("Open", []() -> bool { throw fw::NilObjectException("no item"); });
  // The exception does not leave trigger(). It ends as one desktop message naming the exception
  // type, plus a quit request.
  FindAction(window->Widget()->menuBar(), "Open")->trigger();
  ASSERT_EQ(desktop_->messages.size(), 1u);
  EXPECT_NE(desktop_->messages[0].find("NilObjectException"), std::string::npos);
  EXPECT_TRUE(fw::QuitRequested());
  // Cleared so the empty-messages check in TearDown passes.
  desktop_->messages.clear();
}

// ---- The standard edit commands ----

struct FieldState {
  const char* what;
  const char* text;
  bool selectAll;
  bool readOnly;
  QLineEdit::EchoMode echo;
  const char* clipboard;
  // The edit items expected to be enabled, in the order the test collects them: Undo, Redo, Cut,
  // Copy, Paste, Clear, Select All.
  std::vector<std::string> enabled;
  friend void PrintTo(const FieldState& c, std::ostream* out) { *out << c.what; }
};

class EditEnabling : public MenuFramework, public ::testing::WithParamInterface<FieldState> {};

TEST_P(EditEnabling, FollowsWhatTheFocusedFieldAllows) {
  const FieldState& state = GetParam();
  auto window = ActiveWindow();
  // Set first, because whether Paste is enabled depends on the clipboard having text.
  QApplication::clipboard()->setText(state.clipboard);
  window->field->setText(state.text);
  window->field->setReadOnly(state.readOnly);
  window->field->setEchoMode(state.echo);
  if (state.selectAll) {
    window->field->selectAll();
  }
  window->field->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), window->field);

  // The update reads the focused field: its text, selection, read-only state, echo mode and undo
  // history, together with the clipboard, decide each edit item.
  window->UpdateMenus();

  std::vector<std::string> enabled;
  for (const char* name : {"EditUndo", "EditRedo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}) {
    if (Item(name)->Enabled()) {
      enabled.push_back(name);
    }
  }
  EXPECT_EQ(enabled, state.enabled);
}

// Without a selection only Paste and Select All are enabled. A selection adds Cut, Copy and Clear.
// An empty field with an empty clipboard enables nothing, not even Select All. Read-only keeps
// only Copy and Select All. A password field gives Clear but neither Cut nor Copy. Undo and Redo
// stay off throughout, since QLineEdit::setText leaves no undo history.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditEnabling,
    ::testing::Values(
        FieldState{"text_without_selection", "hello", false, false, QLineEdit::Normal, "clip",
                   {"EditPaste", "EditSelectAll"}},
        FieldState{"selection", "hello", true, false, QLineEdit::Normal, "clip",
                   {"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}},
        FieldState{"empty_clipboard_and_field", "", false, false, QLineEdit::Normal, "", {}},
        FieldState{"read_only_selection", "hello", true, true, QLineEdit::Normal, "clip",
                   {"EditCopy", "EditSelectAll"}},
        FieldState{"password_selection", "secret", true, false, QLineEdit::Password, "",
                   {"EditClear", "EditSelectAll"}}),
    [](const auto& test) { return std::string(test.param.what); });

// The items in chosen are chosen in order; text and clipboard are the expected end state of the
// field and the clipboard.
struct EditRun {
  const char* what;
  bool readOnly;
  std::vector<const char*> chosen;
  const char* text;
  const char* clipboard;
  friend void PrintTo(const EditRun& c, std::ostream* out) { *out << c.what; }
};

class EditCommands : public MenuFramework, public ::testing::WithParamInterface<EditRun> {};

TEST_P(EditCommands, ActOnTheFocusedField) {
  const EditRun& run = GetParam();
  auto window = ActiveWindow();
  QApplication::clipboard()->setText("clip");
  window->field->setText("hello");
  window->field->setReadOnly(run.readOnly);
  window->field->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), window->field);
  // Even a handler of the application does not take a command that the field carries out.
  CountHandlers({"EditCopy"});

  // An update before each choice, so every item reflects the field as the previous command left
  // it. A disabled item's Choose does nothing, as in the read-only case.
  for (const char* name : run.chosen) {
    window->UpdateMenus();
    Item(name)->Choose();
  }

  // EditCopy's application handler never runs, because the field carries the command out itself.
  EXPECT_EQ(window->field->text().toStdString(), run.text);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), run.clipboard);
  EXPECT_TRUE(handled_.empty());
}

// Select all then cut leaves "" and puts "hello" on the clipboard. Pasting at the cursor appends,
// since setText leaves the cursor at the end, giving "helloclip". Clear then undo restores
// "hello", and redo clears it again.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditCommands,
    ::testing::Values(EditRun{"select_all_then_copy", false, {"EditSelectAll", "EditCopy"}, "hello", "hello"},
                      EditRun{"select_all_then_cut", false, {"EditSelectAll", "EditCut"}, "", "hello"},
                      EditRun{"select_all_then_clear", false, {"EditSelectAll", "EditClear"}, "", "clip"},
                      EditRun{"clear_then_undo", false, {"EditSelectAll", "EditClear", "EditUndo"}, "hello", "clip"},
                      EditRun{"undo_then_redo", false, {"EditSelectAll", "EditClear", "EditUndo", "EditRedo"}, "",
                              "clip"},
                      EditRun{"paste_over_selection", false, {"EditSelectAll", "EditPaste"}, "clip", "clip"},
                      EditRun{"paste_at_cursor", false, {"EditPaste"}, "helloclip", "clip"},
                      EditRun{"read_only_keeps_its_text", true, {"EditSelectAll", "EditClear", "EditPaste"}, "hello",
                              "clip"}),
    [](const auto& test) { return std::string(test.param.what); });

TEST_F(MenuFramework, WhileTheBarHoldsTheFocusTheEditCommandsActOnTheFieldItCameFrom) {
  auto window = ActiveWindow();
  QApplication::clipboard()->setText("clip");
  window->field->setText("hello world");
  window->field->setFocus();
  // Selects from position 11 back five characters, so the selection is "world" and the cursor ends
  // at 6, the start of "world".
  window->field->setSelection(11, -5);  // "world", chosen backwards
  ASSERT_EQ(QApplication::focusWidget(), window->field);

  // The bar takes the focus as it does when a person opens it from the keyboard.
  QMenuBar* qtBar = window->Widget()->menuBar();
  qtBar->setFocus(Qt::MenuBarFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), qtBar);
  EXPECT_EQ(window->field->selectedText(), "world");
  EXPECT_EQ(window->field->cursorPosition(), 6);

  // The field has lost focus to the bar, yet the update must still target it as the window's last
  // focused field.
  window->UpdateMenus();
  std::vector<std::string> enabled;
  for (const char* name : {"EditUndo", "EditRedo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}) {
    // Checked on the Qt actions, found by each item's text, not on the model.
    if (FindAction(qtBar, QString::fromStdString(Item(name)->Text()))->isEnabled()) {
      enabled.push_back(name);
    }
  }
  EXPECT_EQ(enabled, (std::vector<std::string>{"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}));

  // Copy takes the selected "world"; Cut then removes it, leaving "hello " with its trailing
  // space.
  FindAction(qtBar, "Copy")->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "world");
  FindAction(qtBar, "Cut")->trigger();
  EXPECT_EQ(window->field->text(), "hello ");
}

TEST_F(MenuFramework, AFieldOfAnotherWindowIsNotTheEditTarget) {
  auto window = ActiveWindow();
  auto other = ActiveWindow();
  other->field->setText("other");
  other->field->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), other->field);
  // The edit target must belong to the window being updated. The other window's focused field
  // enables Select All only in that window's own update.
  window->UpdateMenus();
  EXPECT_FALSE(Item("EditSelectAll")->Enabled());
  other->UpdateMenus();
  EXPECT_TRUE(Item("EditSelectAll")->Enabled());
}

TEST_F(MenuFramework, WithoutAFocusedFieldAnEditItemGoesToTheApplication) {
  CountHandlers({"EditCopy"});
  // No window and no focused field: the edit item behaves like any other item and goes to the
  // application's handler.
  Item("EditCopy")->Choose();
  EXPECT_EQ(handled_["EditCopy"], 1);
}

// ---- Pop-up menus ----

TEST_F(MenuFramework, PopUpAsksTheDesktopAndCarriesTheChoiceOut) {
  auto window = ActiveWindow();
  CountHandlers({"Open", "Close"});
  // The scripted desktop answers the pop-up with Open, which starts disabled. PopUp updates the
  // menus first, which auto-enables Open, so the choice is carried out.
  desktop_->popUpChoice = Item("Open");
  Item("Open")->SetEnabled(false);
  const int before = window->enableMenuItemsCount;

  const std::shared_ptr<MenuItem> chosen = Item("FileMenu")->PopUp();

  ASSERT_EQ(desktop_->popUps.size(), 1u);
  // The desktop records each pop-up by the menu's text.
  EXPECT_EQ(desktop_->popUps[0], Item("FileMenu")->Text());
  EXPECT_EQ(chosen, Item("Open"));
  // The active window's menus were brought up to date before the menu showed.
  EXPECT_EQ(window->enableMenuItemsCount, before + 1);
  EXPECT_EQ(handled_, (std::map<std::string, int>{{"Open", 1}}));
}

TEST_F(MenuFramework, APopUpClosedWithoutAChoiceOrOnADisabledItemDoesNothing) {
  CountHandlers({"Open", "Close"});
  // With no choice scripted, PopUp returns null and runs nothing.
  EXPECT_EQ(Item("FileMenu")->PopUp(), nullptr);
  desktop_->popUpChoice = Item("Close");
  Item("Close")->SetEnabled(false);
  // With no window, nothing turns Close back on. The disabled item is still returned, but its
  // handler does not run.
  EXPECT_EQ(Item("FileMenu")->PopUp(), Item("Close"));
  EXPECT_TRUE(handled_.empty());
  EXPECT_EQ(desktop_->popUps.size(), 2u);
}

TEST_F(MenuFramework, TheQtPopUpShowsTheChildrenAndReturnsTheActionChosen) {
  // A real QtDesktop, not the fixture's scripted one, so an actual QMenu is shown and driven by
  // keys.
  fw::QtDesktop desktop;
  Item("Open")->SetEnabled(false);
  Item("Save")->SetVisible(false);
  QStringList shown;
  std::vector<bool> enabled;
  // The timer belongs to this test: it ends with it, and cannot fire into a later test that runs
  // in the same process.
  QObject thisTest;
  // A zero-delay single shot fires once the pop-up's event loop is running, while the menu is
  // open.
  QTimer::singleShot(0, &thisTest, [&] {
    auto* popUp = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popUp, nullptr);
    for (const QAction* action : popUp->actions()) {
      if (action->isVisible()) {
        // The hidden Save is skipped, while the disabled Open is still listed.
        shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
        enabled.push_back(action->isEnabled());
      }
    }
    // The first item is disabled: the arrow key lands on the second.
    QTest::keyClick(popUp, Qt::Key_Down);
    QTest::keyClick(popUp, Qt::Key_Return);
  });

  QMenu popUp;
  // AddChildViews fills popUp with one action per child and returns a map from each action to its
  // item. The map holds the items weakly.
  const std::map<const QAction*, std::weak_ptr<MenuItem>> items = Item("FileMenu")->AddChildViews(popUp);
  // Blocks until the timer's key presses close the menu, then returns the chosen action.
  const QAction* picked = desktop.PopUpMenu(popUp);

  EXPECT_EQ(shown, (QStringList{"Open", "Close", "-", "Quit"}));
  EXPECT_EQ(enabled, (std::vector<bool>{false, true, true, true}));
  ASSERT_EQ(items.count(picked), 1u);
  // Mapping the picked action back through items gives the model item Close.
  EXPECT_EQ(items.at(picked).lock(), Item("Close"));
}

}  // namespace
