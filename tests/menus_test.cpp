#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/application.h"
#include "framework/desktop.h"
#include "framework/errors.h"
#include "framework/menu.h"
#include "framework/runtime.h"
#include "framework/window.h"
#include "menus/menu_item_accessors.h"
#include "menus/menu_items.h"
#include "menus/menu_tree.h"
#include "menus/menubar1.h"
#include "menus/window1.h"
#include "support/golden.h"
#include "support/qt_menus.h"
#include "support/scripted_desktop.h"

// A window of another class with the same accessors; it is given a bar only when a test says so.
class AccessorTestWindow : public fw::Window {
 public:
  QUILLORA_DECLARE_MENU_ITEM_ACCESSORS
};
QUILLORA_DEFINE_MENU_ITEM_ACCESSORS(AccessorTestWindow)

namespace {

using quillora::MenuRow;

class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    auto desktop = std::make_unique<testsupport::ScriptedDesktop>();
    desktop->screen = fw::ScreenArea{20, 30, 1200, 700};
    desktop_ = desktop.get();
    fw::Desktop::Install(std::move(desktop));
  }

  void TearDown() override {
    EXPECT_TRUE(desktop_->messages.empty());
    fw::ReleaseWindowList();
    MenuBar1::ReleaseInstance();
    fw::Desktop::Install(nullptr);
    testsupport::ResetRuntime();
  }

  static fw::Ref<fw::MenuItem> Item(const char* name) { return MenuBar1::Instance()->Lookup(name); }

  static std::vector<std::string> ChildNames(const fw::MenuItem& menu) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < menu.Count(); ++i) {
      names.push_back(menu.Item(i)->Name());
    }
    return names;
  }

  static int CountBelow(const fw::MenuItem& menu) {
    int count = 0;
    for (int32_t i = 0; i < menu.Count(); ++i) {
      count += 1 + CountBelow(*menu.Item(i));
    }
    return count;
  }

  // Every item of the product's bar.
  static std::vector<fw::MenuItem*> AllItems() {
    std::vector<fw::MenuItem*> items;
    MenuBar1::Instance()->ForEachItem([&](fw::MenuItem& item) { items.push_back(&item); });
    return items;
  }

  // An item of the bar as built, with the names of the top-level menu and the sub-menu head that
  // hold it (both empty for a menu of the bar, the head empty for an item of the menu itself).
  struct Placed {
    const fw::MenuItem* item;
    std::string menu;
    std::string head;
  };

  // The items of the bar as built, in the order of the bar's table: each menu followed by its
  // items from top to bottom, a sub-menu head by its steps.
  static std::vector<Placed> BuiltInOrder() {
    std::vector<Placed> items;
    std::function<void(const fw::MenuItem&, const std::string&, const std::string&)> visit =
        [&](const fw::MenuItem& parent, const std::string& menu, const std::string& head) {
          for (int32_t i = 0; i < parent.Count(); ++i) {
            const fw::MenuItem& item = *parent.Item(i);
            items.push_back({&item, menu, head});
            visit(item, menu.empty() ? item.Name() : menu, menu.empty() ? "" : item.Name());
          }
        };
    visit(*MenuBar1::Instance(), "", "");
    return items;
  }

  testsupport::ScriptedDesktop* desktop_ = nullptr;
};

// ---- The tree ----

// The rows of the bar's table (menus/menu_items.h): all of them, and the menus of the bar.
#define MENUS_TEST_ROW(...) +1
#define MENUS_TEST_NONE(...)
constexpr int kTableRows = 0 QUILLORA_MENU_ITEMS(MENUS_TEST_ROW, MENUS_TEST_ROW, MENUS_TEST_ROW);
constexpr int kBarMenus = 0 QUILLORA_MENU_ITEMS(MENUS_TEST_ROW, MENUS_TEST_NONE, MENUS_TEST_NONE);
#undef MENUS_TEST_ROW
#undef MENUS_TEST_NONE

// One row of the bar's table as menus/menu_items.h writes it: what its item must be once built.
struct TableRow {
  std::string name;
  std::string kind;
  std::string text;
  // Nothing: the row keeps the shortcut of a new item (Keep).
  std::optional<std::string> shortcut;
  bool autoEnable;
  // The top-level menu that holds the item (empty for a menu of the bar), and its sub-menu head
  // (empty for an item of the menu itself).
  std::string menu;
  std::string head;
};

// The bar's table read here from QUILLORA_MENU_ITEMS itself, not through MenuTree(), which the
// bar is built from: so a fault of the tree or of the bar's builders shows as a built item that
// differs from its row. The menus and the steps carry an empty shortcut and a step shows
// "<percentage> %" with auto-enable on, as menus/menu_items.h says.
namespace menus_table {

constexpr bool On = true;
constexpr bool Off = false;
constexpr std::nullopt_t Keep = std::nullopt;

std::vector<TableRow> Rows() {
#define MENU(Name, Text, AutoEnable) TableRow{#Name, "MenuItem", Text, "", AutoEnable, "", ""},
#define ITEM(Name, Kind, Text, Shortcut, AutoEnable, Menu) \
  TableRow{#Name, #Kind, Text, Shortcut, AutoEnable, #Menu, ""},
#define STEP(Prefix, Percent, Menu, Head) TableRow{#Prefix #Percent, "MenuItem", #Percent " %", "", On, #Menu, #Head},
  return {QUILLORA_MENU_ITEMS(MENU, ITEM, STEP)};
#undef MENU
#undef ITEM
#undef STEP
}

}  // namespace menus_table

TEST_F(Menus, TheBarHoldsElevenMenusInOrderWithTheirItems) {
  struct Menu {
    std::string name;
    std::string text;
  };
  const std::vector<Menu> expected{
      {"FileMenu", "&File"}, {"EditMenu", "&Edit"}, {"ImageMenu", "Image"},     {"TextMenu", "Text"},
      {"BackupMenu", "Backup"}, {"WindowMenu", "Window"}, {"HelpMenu", "Help"}, {"ViewMenu", "View"},
      {"ReorderMenu", "Reorder"}, {"AllMenu", "Quillora"}, {"DeveloperMenu", "Developer"},
  };
  // How many items the table puts below each menu, sub-menus' steps included.
  std::map<std::string, int> below;
#define MENU_ROW(Name, Text, Auto)
#define ITEM_ROW(Name, Kind, Text, Key, Auto, Menu) ++below[#Menu];
#define STEP_ROW(Prefix, Percentage, Menu, Head) ++below[#Menu];
  QUILLORA_MENU_ITEMS(MENU_ROW, ITEM_ROW, STEP_ROW)
#undef MENU_ROW
#undef ITEM_ROW
#undef STEP_ROW
  const fw::Ref<MenuBar1> bar = MenuBar1::Instance();
  ASSERT_EQ(bar->Count(), kBarMenus);
  ASSERT_EQ(expected.size(), static_cast<size_t>(kBarMenus));
  for (int32_t i = 0; i < bar->Count(); ++i) {
    const fw::Ref<fw::MenuItem> menu = bar->Item(i);
    EXPECT_EQ(menu->Name(), expected[size_t(i)].name);
    EXPECT_EQ(menu->Text(), expected[size_t(i)].text);
    EXPECT_EQ(CountBelow(*menu), below[menu->Name()]) << menu->Name();
    EXPECT_GT(CountBelow(*menu), 0) << menu->Name();
  }
  EXPECT_EQ(CountBelow(*bar), kTableRows);
  EXPECT_EQ(AllItems().size(), static_cast<size_t>(kTableRows));
}

// One line per item of the bar as built, indented under its menu or sub-menu head in order: the
// item's name, kind, text, shortcut and auto-enable, then what the window's Qt menu shows for it.
void AppendMenuLines(const fw::MenuItem& menu, const QWidget& qtMenu, const std::string& indent, std::string& text) {
  const QList<QAction*> actions = qtMenu.actions();
  if (actions.size() != menu.Count()) {
    text += indent + "(the Qt menu has " + std::to_string(actions.size()) + " entries)\n";
  }
  for (int32_t i = 0; i < menu.Count(); ++i) {
    const fw::Ref<fw::MenuItem> item = menu.Item(i);
    const std::string& key = item->KeyboardShortcut();
    text += indent + item->Name() + " " + std::string(item->Class().name) + " \"" + item->Text() + "\" key=" +
            (key.empty() ? "none" : key) + " auto=" + (item->AutoEnable() ? "on" : "off") + " | qt ";
    QAction* action = i < actions.size() ? actions[i] : nullptr;
    if (action == nullptr) {
      text += "(missing)\n";
      continue;
    }
    const QString shortcut = action->shortcut().toString(QKeySequence::PortableText);
    text += action->isSeparator() ? std::string("separator")
                                  : "\"" + action->text().toStdString() + "\" " +
                                        (shortcut.isEmpty() ? std::string("none") : shortcut.toStdString());
    text += "\n";
    if (QMenu* sub = action->menu<QMenu*>()) {
      AppendMenuLines(*item, *sub, indent + "  ", text);
    } else if (item->Count() > 0) {
      text += indent + "  (no Qt sub-menu)\n";
    }
  }
}

TEST_F(Menus, TheBuiltBarMatchesItsReviewedGolden) {
  std::string text =
      "# The menu bar as it is built, one item per line, indented under its menu in order: name, kind,\n"
      "# text, shortcut and auto-enable of the item, then what the window's Qt menu shows (text, shortcut).\n"
      "# Rewrite after an intended change: QUILLORA_UPDATE_GOLDEN=1 ctest --preset asan -R Golden\n";
  AppendMenuLines(*MenuBar1::Instance(), *Window1::Instance()->Widget()->menuBar(), "", text);
  testsupport::ExpectMatchesGolden("menu_bar.txt", text);
}

TEST_F(Menus, KindsSeparatorsSubMenusAndStepsAddUp) {
  std::map<std::string, int> kinds;
  std::vector<std::string> separators;
  std::vector<std::string> subMenuHeads;
  int steps = 0;
  for (fw::MenuItem* item : AllItems()) {
    ++kinds[std::string(item->Class().name)];
    if (item->IsSeparator()) {
      separators.push_back(item->Name());
    }
    const bool inMenu = item->Parent() != MenuBar1::Instance().get();
    if (inMenu && item->Count() > 0) {
      subMenuHeads.push_back(item->Name());
    }
    if (inMenu && item->Parent()->Parent() != MenuBar1::Instance().get()) {
      ++steps;
    }
  }
  // The counts of the table's rows: of each kind, of separators, of steps.
  std::map<std::string, int> tableKinds;
  size_t tableSeparators = 0;
  int tableSteps = 0;
  for (const TableRow& row : menus_table::Rows()) {
    ++tableKinds[row.kind];
    tableSeparators += row.text == "-" ? 1 : 0;
    tableSteps += row.head.empty() ? 0 : 1;
  }
  EXPECT_EQ(kinds, tableKinds);
  EXPECT_EQ(separators.size(), tableSeparators);
  EXPECT_EQ(steps, tableSteps);
  // The bar has two sub-menus, one Preferences item and one Quit item; the items of the kinds that
  // the desktop may move to its application menu are these.
  EXPECT_EQ(subMenuHeads, (std::vector<std::string>{"ImageView", "WindowTransparent"}));
  EXPECT_EQ(kinds["PrefsMenuItem"], 1);
  EXPECT_EQ(kinds["QuitMenuItem"], 1);
  for (const char* name : {"HelpAbout", "HelpCheckUpdate", "HelpDownload", "Separator1"}) {
    EXPECT_STREQ(Item(name)->Class().name.data(), "AppleMenuItem") << name;
  }
  EXPECT_STREQ(Item("HelpPrefs")->Class().name.data(), "PrefsMenuItem");
  EXPECT_STREQ(Item("FileQuit")->Class().name.data(), "QuitMenuItem");
}

TEST_F(Menus, NamesAreUniqueWhileTextsRepeat) {
  std::set<std::string> names;
  std::map<std::string, int> texts;
  for (fw::MenuItem* item : AllItems()) {
    EXPECT_TRUE(names.insert(item->Name()).second) << item->Name();
    ++texts[item->Text()];
  }
  std::map<std::string, int> tableTexts;
  for (const TableRow& row : menus_table::Rows()) {
    ++tableTexts[row.text];
  }
  EXPECT_EQ(texts, tableTexts);
  EXPECT_EQ(texts["View"], 2);
  EXPECT_EQ(texts["50 %"], 2);
  EXPECT_EQ(texts["100 %"], 2);
}

// Each item of the bar as built is its row of the table, in the table's order: its name, kind,
// text, shortcut (none where the row keeps a new item's), auto-enable, menu and sub-menu head.
TEST_F(Menus, EachBuiltItemIsItsRowOfTheTable) {
  const std::vector<TableRow> rows = menus_table::Rows();
  const std::vector<Placed> built = BuiltInOrder();
  ASSERT_EQ(built.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const TableRow& row = rows[i];
    const fw::MenuItem& item = *built[i].item;
    const std::string at = "row " + std::to_string(i + 1) + " of the bar's table, " + row.name;
    EXPECT_EQ(item.Name(), row.name) << at;
    EXPECT_EQ(std::string(item.Class().name), row.kind) << at;
    EXPECT_EQ(item.Text(), row.text) << at;
    EXPECT_EQ(item.KeyboardShortcut(), row.shortcut.value_or("")) << at;
    EXPECT_EQ(item.AutoEnable(), row.autoEnable) << at;
    EXPECT_EQ(built[i].menu, row.menu) << at;
    EXPECT_EQ(built[i].head, row.head) << at;
  }
}

TEST_F(Menus, TheShortcutIsLeftUnsetOnlyForSeparatorsSubMenuHeadsAndOpenBar) {
  std::vector<std::string> kept;
  for (const MenuRow& row : quillora::MenuTree()) {
    if (!row.shortcut) {
      kept.push_back(row.name);
      EXPECT_TRUE(row.text == "-" || row.name == "ImageView" || row.name == "WindowTransparent" ||
                  row.name == "FileOpen")
          << row.name;
    }
  }
  // The tree that the bar is built from leaves unset exactly the shortcuts that the table keeps.
  std::vector<std::string> keptInTable;
  for (const TableRow& row : menus_table::Rows()) {
    if (!row.shortcut) {
      keptInTable.push_back(row.name);
    }
  }
  EXPECT_EQ(kept, keptInTable);
  // Left unset or set empty, both mean no shortcut.
  for (const char* name : {"FileOpen", "EditClear", "ImageView"}) {
    EXPECT_EQ(Item(name)->KeyboardShortcut(), "") << name;
  }
}

TEST_F(Menus, OnlyTheFirstTwoTitlesCarryAnAmpersand) {
  std::vector<std::string> withAmpersand;
  for (fw::MenuItem* item : AllItems()) {
    if (item->Text().find('&') != std::string::npos) {
      withAmpersand.push_back(item->Name());
    }
  }
  EXPECT_EQ(withAmpersand, (std::vector<std::string>{"FileMenu", "EditMenu"}));
}

TEST_F(Menus, FileAndEditMenusRunTopToBottom) {
  EXPECT_EQ(ChildNames(*Item("FileMenu")),
            (std::vector<std::string>{"FileNew", "FileOpen", "FileRename", "FileDelete", "FileClose",
                                      "UntitledSeparator0", "FileSave", "FileSaveAs", "UntitledSeparator",
                                      "FileQuit"}));
  EXPECT_EQ(ChildNames(*Item("EditMenu")),
            (std::vector<std::string>{"EditUndo", "EditRedo", "UntitledMenu0", "EditCut", "EditCopy", "EditPaste",
                                      "EditClear", "EditSelectAll"}));
  EXPECT_EQ(ChildNames(*Item("ImageMenu")),
            (std::vector<std::string>{"ImageShow", "UntitledSeparator8", "ImageView", "ImageZoomIn", "ImageZoomOut",
                                      "UntitledSeparator9", "ImagePreview"}));
}

TEST_F(Menus, TheStepSubMenusFollowTheirPercentages) {
  struct StepMenu {
    const char* head;
    const char* prefix;
    std::vector<int> percents;
  };
  const StepMenu stepMenus[] = {
      {"ImageView", "ImageView", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 150, 200, 300, 400, 500, 600, 700, 800, 900, 1000}},
      {"WindowTransparent", "WindowTrp", {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
  };
  for (const StepMenu& stepMenu : stepMenus) {
    const fw::Ref<fw::MenuItem> head = Item(stepMenu.head);
    ASSERT_EQ(head->Count(), static_cast<int32_t>(stepMenu.percents.size())) << stepMenu.head;
    for (size_t i = 0; i < stepMenu.percents.size(); ++i) {
      const fw::Ref<fw::MenuItem> step = head->Item(static_cast<int32_t>(i));
      const std::string number = std::to_string(stepMenu.percents[i]);
      EXPECT_EQ(step->Name(), stepMenu.prefix + number);
      EXPECT_EQ(step->Text(), number + " %");
      EXPECT_TRUE(step->AutoEnable());
      EXPECT_EQ(step->KeyboardShortcut(), "");
    }
  }
}

TEST_F(Menus, AWindowShowsTheShortcutsAsTheDesktopDoes) {
  const fw::Ref<Window1> window = Window1::Instance();
  QMenuBar* qtBar = window->Widget()->menuBar();
  EXPECT_EQ(Texts(qtBar), (QStringList{"&File", "&Edit", "Image", "Text", "Backup", "Window", "Help", "View",
                                       "Reorder", "Quillora", "Developer"}));
  const std::map<QString, QKeySequence> shortcuts{
      {"New Bar", QKeySequence(Qt::CTRL | Qt::Key_N)},
      {"Save As...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
      {"Zoom In", QKeySequence(Qt::CTRL | Qt::Key_Plus)},
      {"Zoom Out", QKeySequence(Qt::CTRL | Qt::Key_Minus)},
      {"Preferences...", QKeySequence(Qt::CTRL | Qt::Key_Comma)},
      {"Open Bar", QKeySequence()},
      {"Clear", QKeySequence()},
  };
  for (const auto& [text, sequence] : shortcuts) {
    QAction* action = FindAction(qtBar, text);
    EXPECT_EQ(action->shortcut(), sequence) << text.toStdString();
  }
}

// Each row of the bar's table fits the rows before it: a menu is built by the bar's builders in
// its place, an item belongs to the menu above it, a step to a head above it in the same menu.
TEST_F(Menus, EachRowOfTheTableFitsTheRowsBeforeIt) {
  std::vector<std::string> menus;
  std::map<std::string, const MenuRow*> seen;
  for (const MenuRow& row : quillora::MenuTree()) {
    const std::string at = "the row of " + row.name;
    EXPECT_TRUE(seen.emplace(row.name, &row).second) << at << ": a second item of that name";
    if (row.parent.empty()) {
      menus.push_back(row.name);
      EXPECT_EQ(row.kind, quillora::MenuKind::MenuItem) << at;
      EXPECT_TRUE(row.subParent.empty()) << at;
      continue;
    }
    ASSERT_FALSE(menus.empty()) << at << ": an item before the first menu";
    EXPECT_EQ(row.parent, menus.back()) << at << ": not below its menu";
    if (!row.subParent.empty()) {
      ASSERT_TRUE(seen.count(row.subParent)) << at << ": its head " << row.subParent << " is not above it";
      const MenuRow& head = *seen.at(row.subParent);
      EXPECT_EQ(head.parent, row.parent) << at << ": its head is in another menu";
      EXPECT_TRUE(head.subParent.empty()) << at << ": its head is a step itself";
    }
  }
  // The bar's builders, one per menu, make every menu of the table in the table's order.
  const fw::Ref<MenuBar1> bar = MenuBar1::Instance();
  std::vector<std::string> built;
  for (int32_t i = 0; i < bar->Count(); ++i) {
    built.push_back(bar->Item(i)->Name());
  }
  EXPECT_EQ(built, menus);
}

// ---- The shared instance ----

TEST_F(Menus, EveryWindowGetsTheOneSharedBar) {
  const fw::Ref<MenuBar1> bar = MenuBar1::Instance();
  EXPECT_EQ(MenuBar1::Instance(), bar);
  EXPECT_EQ(fw::MenuBar::ShownBy(*Window1::Instance()), bar);

  auto other = std::make_shared<AccessorTestWindow>();
  other->SetMenuBar(MenuBar1::Instance());
  EXPECT_EQ(other->EditMenu(), Window1::Instance()->EditMenu());
  EXPECT_EQ(bar->Count(), kBarMenus);
}

TEST_F(Menus, AfterTheReleaseTheNextRequestBuildsANewBar) {
  const fw::Ref<MenuBar1> first = MenuBar1::Instance();
  MenuBar1::ReleaseInstance();
  const fw::Ref<MenuBar1> second = MenuBar1::Instance();
  EXPECT_NE(second, first);
  EXPECT_EQ(second->Count(), kBarMenus);
}

struct BrokenTree {
  const char* what;
  std::vector<MenuRow> rows;
  friend void PrintTo(const BrokenTree& c, std::ostream* out) { *out << c.what; }
};

class FailedConstruction : public Menus, public ::testing::WithParamInterface<BrokenTree> {};

TEST_P(FailedConstruction, LeavesNoInstanceAndTheNextRequestBuildsAnew) {
  EXPECT_THROW(MenuBar1::InstanceFrom(GetParam().rows), fw::NilObjectException);
  const fw::Ref<MenuBar1> bar = MenuBar1::Instance();
  EXPECT_EQ(bar->Count(), kBarMenus);
  EXPECT_EQ(CountBelow(*bar), kTableRows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedConstruction,
    ::testing::Values(
        BrokenTree{"missing_menu",
                   {{.name = "FileMenu", .text = "&File"}, {.name = "FileNew", .text = "New", .parent = "NoMenu"}}},
        BrokenTree{"missing_sub_menu",
                   {{.name = "FileMenu", .text = "&File"},
                    {.name = "Step", .text = "1 %", .parent = "FileMenu", .subParent = "NoSubMenu"}}},
        BrokenTree{"step_before_its_head",
                   {{.name = "EditMenu", .text = "&Edit"},
                    {.name = "Step", .text = "1 %", .parent = "EditMenu", .subParent = "Head"},
                    {.name = "Head", .text = "Head", .parent = "EditMenu"}}}),
    [](const auto& test) { return std::string(test.param.what); });

// ---- The reference window ----

TEST_F(Menus, TheReferenceWindowIsMadeOnceAndKeepsItsDesign) {
  const fw::Ref<Window1> window = Window1::Instance();
  EXPECT_EQ(Window1::Instance(), window);
  EXPECT_EQ(fw::WindowList().size(), 1u);
  EXPECT_EQ(fw::GetImplicitWindow("Window1.Window1"), window);
  EXPECT_EQ(window->Width(), 0);
  EXPECT_EQ(window->Height(), 0);
  EXPECT_EQ(window->Title(), "");
  EXPECT_FALSE(window->Resizeable());
  EXPECT_FALSE(window->HasCloseButton());
  EXPECT_EQ(window->ControlCount(), 0u);
  // Visible by design, but a window of no size is never put on screen.
  EXPECT_TRUE(window->Visible());
  EXPECT_FALSE(window->Widget()->isVisible());
  // Never positioned: the top-left corner of the main screen's available area.
  EXPECT_EQ(window->Left(), 20);
  EXPECT_EQ(window->Top(), 30);
  window->SetLeft(140);
  window->SetTop(90);
  EXPECT_EQ(Window1::Instance()->Left(), 140);
  EXPECT_EQ(Window1::Instance()->Top(), 90);
}

// ---- The accessors ----

struct Accessor {
  std::string name;
  std::string kind;
  std::function<std::shared_ptr<fw::MenuItem>(AccessorTestWindow&)> call;
};

std::vector<Accessor> AllAccessors() {
  return {
#define ACCESSOR(name, kind) \
  Accessor{#name, #kind, [](AccessorTestWindow& window) -> std::shared_ptr<fw::MenuItem> { return window.name(); }},
#define MENU(Name, Text, AutoEnable) ACCESSOR(Name, MenuItem)
#define ITEM(Name, Kind, Text, Shortcut, AutoEnable, Menu) ACCESSOR(Name, Kind)
#define STEP(Prefix, Percent, Menu, Head) ACCESSOR(Prefix##Percent, MenuItem)
      QUILLORA_MENU_ITEMS(MENU, ITEM, STEP)
#undef ACCESSOR
#undef MENU
#undef ITEM
#undef STEP
  };
}

TEST_F(Menus, EachAccessorFindsTheItemOfItsNameAsItsKind) {
  AccessorTestWindow window;
  window.SetMenuBar(MenuBar1::Instance());
  const std::vector<Accessor> accessors = AllAccessors();
  ASSERT_EQ(accessors.size(), static_cast<size_t>(kTableRows));
  for (const Accessor& accessor : accessors) {
    const std::shared_ptr<fw::MenuItem> item = accessor.call(window);
    ASSERT_NE(item, nullptr) << accessor.name;
    EXPECT_EQ(item, MenuBar1::Instance()->Lookup(accessor.name));
    EXPECT_EQ(item->Name(), accessor.name);
    EXPECT_EQ(item->Class().name, accessor.kind) << accessor.name;
  }
}

// The accessors and the bar are made from the same rows: a walk of the bar as built, each menu
// followed by its items from top to bottom and a sub-menu head by its steps, meets the accessors'
// items one for one, in their order and of their kinds.
TEST_F(Menus, TheAccessorsFollowTheBarItemByItem) {
  std::vector<std::pair<std::string, std::string>> walked;
  std::function<void(const fw::MenuItem&)> visit = [&](const fw::MenuItem& menu) {
    for (int32_t i = 0; i < menu.Count(); ++i) {
      walked.emplace_back(menu.Item(i)->Name(), std::string(menu.Item(i)->Class().name));
      visit(*menu.Item(i));
    }
  };
  visit(*MenuBar1::Instance());
  std::vector<std::pair<std::string, std::string>> declared;
  for (const Accessor& accessor : AllAccessors()) {
    declared.emplace_back(accessor.name, accessor.kind);
  }
  ASSERT_EQ(declared.size(), walked.size());
  for (size_t i = 0; i < declared.size(); ++i) {
    EXPECT_EQ(declared[i], walked[i]) << "row " << i + 1 << " of the bar's table: " << declared[i].first;
  }
  EXPECT_EQ(declared.front().first, "FileMenu");
  EXPECT_EQ(declared.back().first, "DeveloperShow");
}

TEST_F(Menus, AccessorsReturnTheKindsAndReachTheThirdLevel) {
  const fw::Ref<Window1> window = Window1::Instance();
  static_assert(std::is_same_v<decltype(window->HelpPrefs()), fw::Ref<fw::PrefsMenuItem>>);
  static_assert(std::is_same_v<decltype(window->FileQuit()), fw::Ref<fw::QuitMenuItem>>);
  static_assert(std::is_same_v<decltype(window->HelpAbout()), fw::Ref<fw::AppleMenuItem>>);
  static_assert(std::is_same_v<decltype(window->Separator1()), fw::Ref<fw::AppleMenuItem>>);
  static_assert(std::is_same_v<decltype(window->FileNew()), fw::Ref<fw::MenuItem>>);
  EXPECT_EQ(window->HelpPrefs()->Text(), "Preferences...");
  EXPECT_EQ(window->FileQuit()->Text(), "Quit");
  EXPECT_EQ(window->ImageView1000(), Item("ImageView")->Item(19));
  EXPECT_EQ(window->WindowTrp0(), Item("WindowTransparent")->Item(0));
  // Disabled or hidden, an item is returned all the same.
  window->ViewMenu()->SetVisible(false);
  window->FileNew()->SetEnabled(false);
  EXPECT_EQ(window->ViewMenu()->Name(), "ViewMenu");
  EXPECT_EQ(window->FileNew()->Name(), "FileNew");
}

TEST_F(Menus, AnAccessorOfAWindowWithoutABarRaisesNilObject) {
  AccessorTestWindow window;
  EXPECT_THROW(window.EditMenu(), fw::NilObjectException);
  EXPECT_THROW(window.ImageView10(), fw::NilObjectException);
}

TEST_F(Menus, AnAccessorChecksTheKindAndGivesNilForAMissingItem) {
  auto bar = std::make_shared<fw::MenuBar>();
  auto help = std::make_shared<fw::MenuItem>();
  help->SetName("HelpMenu");
  bar->Append(help);
  auto prefs = std::make_shared<fw::MenuItem>();
  prefs->SetName("HelpPrefs");
  help->Append(prefs);
  AccessorTestWindow window;
  window.SetMenuBar(bar);
  EXPECT_EQ(window.HelpMenu(), help);
  EXPECT_THROW(window.HelpPrefs(), fw::IllegalCastException);
  EXPECT_EQ(window.FileNew(), nullptr);
}

// ---- The bar at work ----

TEST_F(Menus, AChangeShowsInTheMenusOfEveryWindowWithTheBar) {
  const fw::Ref<Window1> reference = Window1::Instance();
  auto other = std::make_shared<AccessorTestWindow>();
  other->SetMenuBar(MenuBar1::Instance());

  other->FileNew()->SetEnabled(false);
  other->ViewMenu()->SetVisible(false);
  for (QMainWindow* widget : {reference->Widget(), other->Widget()}) {
    EXPECT_FALSE(FindAction(widget->menuBar(), "New Bar")->isEnabled());
    EXPECT_TRUE(FindAction(widget->menuBar(), "Rename Bar")->isEnabled());
    // The eighth title; the Image menu's sub-menu head has the text "View" too.
    QAction* viewMenu = widget->menuBar()->actions().at(7);
    EXPECT_EQ(viewMenu->text(), "View");
    EXPECT_FALSE(viewMenu->isVisible());
    EXPECT_TRUE(FindAction(widget->menuBar(), "View")->isVisible());
  }
}

TEST_F(Menus, UpdatingTheMenusRespectsEachItemsAutoEnable) {
  const fw::Ref<Window1> window = Window1::Instance();
  window->FileSave()->SetEnabled(false);
  window->FileSaveAs()->SetEnabled(false);
  window->UpdateMenus();
  EXPECT_FALSE(window->FileSave()->Enabled());
  EXPECT_TRUE(window->FileSaveAs()->Enabled());
  EXPECT_FALSE(window->EditSelectAll()->Enabled());
}

TEST_F(Menus, ChoosingNewBarRunsTheApplicationsHandler) {
  auto application = std::make_shared<fw::Application>();
  int newBars = 0;
  application->AddMenuHandler("FileNew", [&] {
    ++newBars;
    return true;
  });
  fw::RuntimeRegisterAppObject(application);
  QAction* newBar = FindAction(Window1::Instance()->Widget()->menuBar(), "New Bar");
  newBar->trigger();
  EXPECT_EQ(newBars, 1);
  Window1::Instance()->FileNew()->SetEnabled(false);
  newBar->trigger();
  EXPECT_EQ(newBars, 1);
}

TEST_F(Menus, TheEditMenuPopsUpThroughTheDesktop) {
  const fw::Ref<Window1> window = Window1::Instance();
  desktop_->popUpChoice = window->EditCopy();
  EXPECT_EQ(window->EditMenu()->PopUp(), window->EditCopy());
  ASSERT_EQ(desktop_->popUps.size(), 1u);
  EXPECT_EQ(desktop_->popUps[0], window->EditMenu()->Text());
}

}  // namespace
