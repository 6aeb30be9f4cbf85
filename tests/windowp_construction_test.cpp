/*
 * Checks how the preferences window builds itself from its control table and construction records.
 * Every object is registered once, in record order, under its own name and index, and gets exactly
 * the event handlers its table row lists. Each object takes its text size, timer settings and
 * window design from the design sets. The table is read through X-macros whose CONTROL, ARRAY,
 * MEMBER and TIMER definitions pick the rows and fields each list needs. WindowP::Instance builds
 * the window once, and the fixture releases the window list after each test.
 */
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/controls.h"
#include "framework/errors.h"
#include "framework/property_set_writer.h"
#include "framework/window.h"
#include "prefs_window/construction_records.h"
#include "prefs_window/design_sets.h"
#include "prefs_window/design_tables.h"
#include "prefs_window/windowp.h"

namespace {

// Each test builds the window anew in its own process; the windows go before the QApplication.
class WindowPConstruction : public testing::Test {
 protected:
  void TearDown() override { fw::ReleaseWindowList(); }
};

struct Accessor {
  std::string name;
  bool array;
};

// One accessor per CONTROL or TIMER row and one per ARRAY row, marked as an array; MEMBER rows add
// none, so the list follows the table's order with each array in its own row's place.
std::vector<Accessor> Accessors() {
  return {
#define CONTROL(Name, Kind, Events, ...) {#Name, false},
#define ARRAY(Name, Kind) {#Name, true},
#define MEMBER(Name, Kind, Index, Events, ...)
#define TIMER(Name, Events) {#Name, false},
#include "prefs_window/windowp_controls.def"
  };
}

// The rows of the control table that make an object (the array's own row makes none, its members
// do), with the events each row handles as written there, e.g. "(Action, Open)".
struct ObjectRow {
  std::string name;
  std::string events;
};

// Takes the CONTROL, MEMBER and TIMER rows; stringizing keeps the Events argument as written,
// parentheses and commas included.
std::vector<ObjectRow> ObjectRows() {
  return {
#define CONTROL(Name, Kind, Events, ...) {#Name, #Events},
#define ARRAY(Name, Kind)
#define MEMBER(Name, Kind, Index, Events, ...) {#Name, #Events},
#define TIMER(Name, Events) {#Name, #Events},
#include "prefs_window/windowp_controls.def"
  };
}

// The handler names of a row: event E of control N is handled by N_E.
std::vector<std::string> HandlerNames(const ObjectRow& row) {
  std::vector<std::string> names;
  std::string event;
  // Every character but '(' and a space joins the current event, and each ',' or ')' closes it:
  // "(Action, Open)" on CheckBoxA1 gives CheckBoxA1_Action then CheckBoxA1_Open, while "()" closes
  // an empty event and gives no name.
  for (char c : row.events) {
    if (c == ',' || c == ')') {
      if (!event.empty()) {
        names.push_back(row.name + "_" + event);
      }
      event.clear();
    } else if (c != '(' && c != ' ') {
      event += c;
    }
  }
  return names;
}

// Looks a record's object up the way it was registered: array members by name and index, all
// others by name alone.
std::shared_ptr<fw::Object> Registered(const WindowP& window, const ConstructionRecord& record) {
  return record.IsArrayMember() ? window.ControlByNameIndex(record.name, record.index)
                                : window.ControlByName(record.name);
}

TEST_F(WindowPConstruction, BuildsEveryObjectInCreationOrderUnderItsName) {
  auto window = WindowP::Instance();
  const std::vector<ConstructionRecord>& records = ConstructionRecords();
  // One record per object-making row, and the window holds exactly those objects.
  ASSERT_EQ(records.size(), ObjectRows().size());
  ASSERT_EQ(window->ControlCount(), records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    // The i-th registered control is the i-th record's object, so registration follows record
    // order.
    EXPECT_EQ(window->ControlAt(i), Registered(*window, records[i])) << records[i].name;
  }
  // The construction order, with the array at its first member, is the accessors' order.
  std::vector<std::string> created;
  // Collapses runs of one name, so both members of an array count once, at the first member's
  // place.
  for (const ConstructionRecord& record : records) {
    if (created.empty() || created.back() != record.name) {
      created.push_back(std::string(record.name));
    }
  }
  std::vector<std::string> accessors;
  for (const Accessor& accessor : Accessors()) {
    accessors.push_back(accessor.name);
  }
  EXPECT_EQ(created, accessors);
  // Spot checks of the order against the design, by neighbours rather than by creation number.
  const auto position = [&created](std::string_view name) {
    // Position is the distance from the front; a name not found gives the list's length.
    return std::find(created.begin(), created.end(), name) - created.begin();
  };
  EXPECT_EQ(created.front(), "TabPanel1");
  // Timer2 is created right before Timer1, Timer1 right before OkayField0, and CloseButton1 right
  // before Timer2.
  EXPECT_EQ(position("Timer1"), position("Timer2") + 1);
  EXPECT_EQ(position("OkayField0"), position("Timer1") + 1);
  EXPECT_EQ(position("Timer2"), position("CloseButton1") + 1);
  EXPECT_EQ(created.back(), "Timer4");
}

TEST_F(WindowPConstruction, FindsEachNameAndTheTwoArrayMembers) {
  auto window = WindowP::Instance();
  for (const Accessor& accessor : Accessors()) {
    if (accessor.array) {
      // Each array has exactly the members 0 and 1, as distinct objects, and nothing at 2.
      auto first = window->ControlByNameIndex(accessor.name, 0);
      auto second = window->ControlByNameIndex(accessor.name, 1);
      ASSERT_NE(first, nullptr) << accessor.name;
      ASSERT_NE(second, nullptr) << accessor.name;
      EXPECT_NE(first, second) << accessor.name;
      EXPECT_EQ(window->ControlByNameIndex(accessor.name, 2), nullptr) << accessor.name;
    } else {
      EXPECT_NE(window->ControlByName(accessor.name), nullptr) << accessor.name;
    }
  }
  // Array members are built as the window's own member subclass and carry the index and caption of
  // their own row.
  EXPECT_NE(dynamic_cast<WindowP::RadioButtonA1Member*>(window->RadioButtonA1(0).get()), nullptr);
  EXPECT_NE(dynamic_cast<WindowP::RadioButtonA1Member*>(window->RadioButtonA1(1).get()), nullptr);
  EXPECT_EQ(window->RadioButtonA1(0)->Index(), 0);
  EXPECT_EQ(window->RadioButtonA1(1)->Index(), 1);
  EXPECT_EQ(window->RadioButtonA1(1)->Caption(), "Resize");
  // Each timer is an object of its own subclass.
  EXPECT_NE(dynamic_cast<WindowP::Timer1Timer*>(window->Timer1().get()), nullptr);
  EXPECT_NE(dynamic_cast<WindowP::Timer2Timer*>(window->Timer2().get()), nullptr);
  EXPECT_NE(dynamic_cast<WindowP::Timer3Timer*>(window->Timer3().get()), nullptr);
  EXPECT_NE(dynamic_cast<WindowP::Timer4Timer*>(window->Timer4().get()), nullptr);
  // The timer subclasses are distinct types: Timer2 is not a Timer1Timer.
  EXPECT_EQ(dynamic_cast<WindowP::Timer1Timer*>(window->Timer2().get()), nullptr);
}

TEST_F(WindowPConstruction, AttachesAHandlerToEachEventItsRowHandles) {
  auto window = WindowP::Instance();
  size_t attached = 0;
  // Sums the handlers actually attached over every registered object.
  for (size_t i = 0; i < window->ControlCount(); ++i) {
    attached += window->ControlAt(i)->EventHandlerCount();
  }
  size_t handled = 0;
  std::set<std::string> handlerNames;
  // Counts the handler names each row implies; the set also drops names that repeat across rows,
  // as those of the two radio members do.
  for (const ObjectRow& row : ObjectRows()) {
    const std::vector<std::string> names = HandlerNames(row);
    handled += names.size();
    handlerNames.insert(names.begin(), names.end());
  }
  // The totals agree, and each object has exactly its record's handlers, each on the event number
  // its wiring names.
  EXPECT_EQ(attached, handled);
  for (const ConstructionRecord& record : ConstructionRecords()) {
    auto object = Registered(*window, record);
    EXPECT_EQ(object->EventHandlerCount(), record.handlers.size()) << record.name;
    for (const EventWiring& wiring : record.handlers) {
      EXPECT_TRUE(object->HasEventHandler(wiring.eventNumber)) << record.name;
    }
  }
  // One method per handler name: the radio array's members share theirs.
  std::vector<HandlerMethod> methods;
  for (const ConstructionRecord& record : ConstructionRecords()) {
    for (const EventWiring& wiring : record.handlers) {
      // Handler methods are compared as member-function pointers; one already seen is not counted
      // again.
      if (std::find(methods.begin(), methods.end(), wiring.handler) == methods.end()) {
        methods.push_back(wiring.handler);
      }
    }
  }
  // Distinct methods match distinct handler names, so the members of one array share their
  // methods.
  EXPECT_EQ(methods.size(), handlerNames.size());
}

// Every record carries the design set made from its own row (the timers share theirs), so the
// object built from it gets its own name and index.
TEST(ConstructionRecords, EachRecordCarriesTheSetOfItsOwnRow) {
  // Walks the records alongside the control designs: each record that does not use the shared
  // timer set takes the next design, in order.
  size_t designed = 0;
  for (const ConstructionRecord& record : ConstructionRecords()) {
    const std::string row = "the row of " + std::string(record.name) + " " + std::to_string(record.index);
    // Timer records point at the one timer set and give no text size.
    if (record.designSet == &TimerDesignSet()) {
      EXPECT_FALSE(record.textSize.has_value()) << row;
      continue;
    }
    ASSERT_LT(designed, ControlDesigns().size()) << row;
    EXPECT_EQ(record.designSet, &ControlDesignSets()[designed]) << row;
    const ControlDesign& design = ControlDesigns()[designed++];
    EXPECT_EQ(design.name, record.name) << row;
    EXPECT_EQ(design.index, record.index) << row;
    EXPECT_EQ(design.textSize, record.textSize) << row;
    fw::PropertySetWriter head;
    head.AddString("Name", record.name).AddInt32("Index", record.index);
    // A set starts with the Name and Index entries written for the record, so applying it names
    // and indexes the object.
    EXPECT_EQ(record.designSet->substr(0, head.Bytes().size()), head.Bytes()) << row;
  }
  // Every design was taken by exactly one record.
  EXPECT_EQ(designed, ControlDesigns().size());
}

// Attachment order within an object follows the design's wiring table.
TEST(ConstructionRecords, WireHandlersInTheDesignsOrder) {
  struct Expected {
    std::string name;
    std::vector<EventWiring> handlers;
  };
  // CheckBoxA1 and CheckBoxA3 wire the same two events in opposite orders, so the order comes from
  // each design, not from the event numbers; StaticText0a has no handlers.
  const std::vector<Expected> samples = {
      {"CheckBoxA1", {{15, &WindowP::CheckBoxA1_Action}, {1, &WindowP::CheckBoxA1_Open}}},
      {"CheckBoxA3", {{1, &WindowP::CheckBoxA3_Open}, {15, &WindowP::CheckBoxA3_Action}}},
      {"UpDownArrowsA1", {{16, &WindowP::UpDownArrowsA1_Down}, {15, &WindowP::UpDownArrowsA1_Up}}},
      {"MaxFieldA1", {{19, &WindowP::MaxFieldA1_SelChange}}},
      {"MailFieldC3", {{17, &WindowP::MailFieldC3_MouseDown}}},
      {"PopupMenuA7", {{15, &WindowP::PopupMenuA7_Change}}},
      {"ExFieldA2", {{1, &WindowP::ExFieldA2_Open}}},
      {"Timer2", {{0, &WindowP::Timer2_Action}}},
      {"StaticText0a", {}},
  };
  for (const Expected& sample : samples) {
    for (const ConstructionRecord& record : ConstructionRecords()) {
      // A name can match several records, as an array's members do; each one is checked against
      // the sample.
      if (record.name != sample.name) continue;
      ASSERT_EQ(record.handlers.size(), sample.handlers.size()) << sample.name;
      for (size_t i = 0; i < sample.handlers.size(); ++i) {
        EXPECT_EQ(record.handlers[i].eventNumber, sample.handlers[i].eventNumber) << sample.name;
        EXPECT_TRUE(record.handlers[i].handler == sample.handlers[i].handler) << sample.name << " " << i;
      }
    }
  }
}

TEST_F(WindowPConstruction, GivesTextSizesAsDesigned) {
  auto window = WindowP::Instance();
  // The size each row gives, in points; a row that gives none keeps the framework's default (0).
  std::map<std::string, std::optional<float>, std::less<>> given;
  // Keyed by name, so the radio members share one key and the later member's size overwrites the
  // earlier one.
  for (const ControlDesign& design : ControlDesigns()) {
    given[std::string(design.name)] = design.textSize;
  }
  for (const ConstructionRecord& record : ConstructionRecords()) {
    const std::string name(record.name);
    // The cast gives null for an object that is not a RectControl, which the branch below allows
    // for.
    auto control = std::dynamic_pointer_cast<fw::RectControl>(Registered(*window, record));
    // The timers and the arrows show no text: they get neither a size nor a unit.
    if (!given.count(name) || std::dynamic_pointer_cast<fw::UpDownArrows>(control)) {
      EXPECT_FALSE(record.textSize.has_value()) << name;
      EXPECT_FALSE(record.textUnit.has_value()) << name;
      if (control) {
        EXPECT_EQ(control->TextSize(), 0.0f) << name;
      }
      continue;
    }
    ASSERT_NE(control, nullptr) << name;
    // Every sized control uses unit 0, both in its record and on the control.
    EXPECT_EQ(record.textUnit, 0) << name;
    EXPECT_EQ(control->TextUnit(), 0) << name;
    // value_or turns a design without a size into the default the control keeps.
    EXPECT_EQ(control->TextSize(), given.at(name).value_or(0.0f)) << name;
  }
  // Spot checks against the design: the two marks are smaller, and the buttons and the hidden
  // companions keep the default.
  for (const auto& [name, points] : std::vector<std::pair<std::string, float>>{
           {"StaticText0a", 10.0f}, {"StaticText0b", 10.0f}, {"CheckBoxA1", 12.0f}, {"TabPanel1", 12.0f},
           {"OpenButtonA1", 0.0f}, {"EditFieldA1", 0.0f}, {"DefaultFieldB1", 0.0f}}) {
    EXPECT_EQ(fw::Cast<fw::RectControl>(window->ControlByName(name))->TextSize(), points) << name;
  }
}

TEST_F(WindowPConstruction, TimersRepeatEveryQuarterSecondFromOneSet) {
  auto window = WindowP::Instance();
  // All four timers take the single shared set, mode 2 and period 250, and each reports this
  // window as its own.
  for (const fw::Ref<fw::Timer>& timer : {window->Timer1(), window->Timer2(), window->Timer3(), window->Timer4()}) {
    EXPECT_EQ(timer->Mode(), 2);
    EXPECT_EQ(timer->Period(), 250);
    EXPECT_EQ(timer->TrueWindow(), window.get());
  }
}

TEST_F(WindowPConstruction, TheWindowIsBuiltHiddenWithItsDesign) {
  auto window = WindowP::Instance();
  // The design set's size, title and visibility reach the window: it is constructed, yet neither
  // marked visible nor shown.
  EXPECT_EQ(window->Width(), 680);
  EXPECT_EQ(window->Height(), 560);
  EXPECT_EQ(window->Title(), "Preferences");
  EXPECT_FALSE(window->Visible());
  EXPECT_FALSE(window->Widget()->isVisible());
  EXPECT_FALSE(window->Resizeable());
  EXPECT_TRUE(window->IsConstructed());
  // The class is registered under its qualified name, and the implicit-window lookup by that name
  // gives this same instance.
  EXPECT_EQ(window->Class().name, "WindowP.WindowP");
  EXPECT_EQ(fw::GetImplicitWindow("WindowP.WindowP"), window);
}

TEST_F(WindowPConstruction, ASecondInstanceCallReturnsTheSameWindowAndBuildsNothing) {
  auto first = WindowP::Instance();
  auto second = WindowP::Instance();
  // Instance hands back one shared window: no second set of controls, and a single entry in the
  // window list.
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->ControlCount(), ConstructionRecords().size());
  EXPECT_EQ(fw::WindowList().size(), 1u);
}

TEST_F(WindowPConstruction, AccessorsReturnTheRegisteredObjectTyped) {
  auto window = WindowP::Instance();
// SINGLE checks at compile time that the accessor returns a Ref of the row's class, then at run
// time that it is the object registered under that name; timers are typed as fw::Timer.
#define SINGLE(Name, Class)                                                              \
  static_assert(std::is_same_v<decltype(window->Name()), fw::Ref<fw::Class>>);           \
  EXPECT_NE(window->Name(), nullptr) << #Name;                                           \
  EXPECT_EQ(window->Name(), window->ControlByName(#Name)) << #Name;
#define CONTROL(Name, Kind, Events, ...) SINGLE(Name, Kind)
// Array accessors take the member index and must give what the index lookup gives.
#define ARRAY(Name, Kind)                                                                   \
  static_assert(std::is_same_v<decltype(window->Name(0)), fw::Ref<fw::Kind>>);              \
  EXPECT_EQ(window->Name(0), window->ControlByNameIndex(#Name, 0)) << #Name;                \
  EXPECT_EQ(window->Name(1), window->ControlByNameIndex(#Name, 1)) << #Name;                \
  EXPECT_NE(window->Name(0), window->Name(1)) << #Name;
#define MEMBER(Name, Kind, Index, Events, ...)
#define TIMER(Name, Events) SINGLE(Name, Timer)
#include "prefs_window/windowp_controls.def"
#undef SINGLE
  // The index goes to the lookup unchanged: a member the array lacks comes back empty.
  EXPECT_EQ(window->RadioButtonA1(2), nullptr);
  // Index -1 also comes back empty, and a call through the empty Ref throws NilObjectException.
  EXPECT_THROW(window->RadioButtonA1(-1)->Caption(), fw::NilObjectException);
}

TEST(WindowPAccessors, AnEmptyWindowReferenceRaisesNilObjectException) {
  // Calling any kind of accessor, single, timer or array, through an empty window Ref throws
  // NilObjectException.
  fw::Ref<WindowP> none;
  EXPECT_THROW(none->CheckBoxA1(), fw::NilObjectException);
  EXPECT_THROW(none->Timer4(), fw::NilObjectException);
  EXPECT_THROW(none->RadioButtonA1(0), fw::NilObjectException);
}

// Replaces the timers' handlers with counters while the window is still being built, and gives
// the event loop time to fire them there.
class ProbedWindow : public WindowP {
 public:
  std::map<std::string, int> firedDuringConstruction;
  std::map<std::string, int> fired;

  // Runs the window's own control creation, then hooks a counter onto each timer's action event
  // and lets the event loop run 600 ms, more than two 250 ms periods, before the snapshot; any
  // count there means a timer fired while Constructor was still running.
  void CreateControls() override {
    WindowP::CreateControls();
    for (const char* name : {"Timer1", "Timer2", "Timer3", "Timer4"}) {
      fw::AddHandler(*fw::Cast<fw::Timer>(ControlByName(name)), fw::Timer::kAction,
                     [this, name](fw::Timer&) { ++fired[name]; });
    }
    QTest::qWait(600);
    firedDuringConstruction = fired;
  }
};

TEST_F(WindowPConstruction, TimersDoNotFireBeforeConstructionHasFinished) {
  auto window = std::make_shared<ProbedWindow>();
  window->Constructor();
  // Nothing fired while the controls were being made; fired gains a name only when its handler
  // runs.
  EXPECT_TRUE(window->firedDuringConstruction.empty());
  // After construction every timer must fire at least once within 60 s; the operator[] reads in
  // the condition insert zero counts, which do not pass it.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return window->fired["Timer1"] > 0 && window->fired["Timer2"] > 0 && window->fired["Timer3"] > 0 &&
               window->fired["Timer4"] > 0;
      },
      60000));
  for (const char* name : {"Timer1", "Timer2", "Timer3", "Timer4"}) {
    EXPECT_GE(window->fired[name], 1) << name;
  }
}

}  // namespace
