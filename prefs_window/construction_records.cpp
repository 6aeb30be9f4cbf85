#include "prefs_window/construction_records.h"

#include <stdexcept>
#include <type_traits>

#include "framework/object.h"
#include "prefs_window/design_sets.h"

namespace {

// The object a record describes, looked up anew on the window and cast to its framework class.
template <class Framework>
fw::Ref<Framework> Find(const WindowP& window, const ConstructionRecord& record) {
  return fw::Cast<Framework>(record.IsArrayMember() ? window.ControlByNameIndex(record.name, record.index)
                                                    : window.ControlByName(record.name));
}

// Creates, constructs and registers one object, then gives it its text size, text unit, design
// set and handlers, each step through a fresh lookup: no reference to the object is kept here.
template <class Created, class Framework>
void Build(WindowP& window, const ConstructionRecord& record) {
  static_assert(std::is_base_of_v<Framework, Created>);
  {
    auto object = fw::New<Created>(window);
    if constexpr (std::is_base_of_v<fw::RadioButton, Created>) {
      object->Constructor(record.index);
    } else {
      object->Constructor();
    }
    window.AddControl(std::string(record.name), std::move(object), record.index);
  }
  if constexpr (std::is_base_of_v<fw::RectControl, Framework>) {
    if (record.textSize) {
      Find<Framework>(window, record)->SetTextSize(*record.textSize);
    }
    if (record.textUnit) {
      Find<Framework>(window, record)->SetTextUnit(*record.textUnit);
    }
  }
  fw::SetProperties(*Find<Framework>(window, record), *record.designSet);
  for (const EventWiring& wiring : record.handlers) {
    wiring.attach(window, *Find<Framework>(window, record));
  }
}

// Event E of class K handled by method N_E: the event's type and the handler's must agree, and the
// handler must take class K (or a base of it), or the row does not compile.
template <class Framework, auto Event, auto Handler>
EventWiring Wire() {
  return {Event.number, Handler, [](WindowP& window, fw::Object& object) {
            fw::AddHandler(static_cast<Framework&>(object), Event, window, Handler);
          }};
}

// The text unit is set on every control that shows text; the arrows and the timers show none.
template <class Framework>
constexpr std::optional<int32_t> TextUnit() {
  if constexpr (std::is_base_of_v<fw::RectControl, Framework> && !std::is_same_v<Framework, fw::UpDownArrows>) {
    return 0;
  } else {
    return std::nullopt;
  }
}

// (E1, E2, ...) of control N of class K: each event wired to the handler N_E1, N_E2, ...
#define WINDOWP_UNPAREN(...) __VA_ARGS__
// A row with 4 to 8 events counts as MORE, whose wiring does not compile and says why.
#define WINDOWP_COUNT(...) WINDOWP_COUNT_(__VA_OPT__(__VA_ARGS__, ) MORE, MORE, MORE, MORE, MORE, 3, 2, 1, 0)
#define WINDOWP_COUNT_(a, b, c, d, e, f, g, h, n, ...) n
#define WINDOWP_CAT(a, b) WINDOWP_CAT_(a, b)
#define WINDOWP_CAT_(a, b) a##b
#define WINDOWP_WIRE(N, K, E) Wire<K, K::k##E, &WindowP::N##_##E>()
#define WINDOWP_WIRE_0(N, K)
#define WINDOWP_WIRE_1(N, K, a) WINDOWP_WIRE(N, K, a)
#define WINDOWP_WIRE_2(N, K, a, b) WINDOWP_WIRE(N, K, a), WINDOWP_WIRE(N, K, b)
#define WINDOWP_WIRE_3(N, K, a, b, c) WINDOWP_WIRE(N, K, a), WINDOWP_WIRE(N, K, b), WINDOWP_WIRE(N, K, c)
#define WINDOWP_WIRE_MORE(N, K, ...) TooManyEvents<K>()
#define WINDOWP_WIRINGS_(N, K, ...) WINDOWP_CAT(WINDOWP_WIRE_, WINDOWP_COUNT(__VA_ARGS__))(N, K __VA_OPT__(, ) __VA_ARGS__)
#define WINDOWP_WIRINGS_EXPANDED(...) WINDOWP_WIRINGS_(__VA_ARGS__)
#define WINDOWP_WIRINGS(N, K, Events) WINDOWP_WIRINGS_EXPANDED(N, K, WINDOWP_UNPAREN Events)

// What a row with more events than WINDOWP_WIRE_1 to _3 take is wired with: it does not compile.
template <class Kind>
EventWiring TooManyEvents() {
  static_assert(sizeof(Kind) == 0,
                "a row of windowp_controls.def handles at most 3 events: add a WINDOWP_WIRE_4 beside "
                "WINDOWP_WIRE_3 in construction_records.cpp and a 4 to WINDOWP_COUNT");
  return {};
}

std::vector<ConstructionRecord> Records() {
  std::vector<ConstructionRecord> records;
  // The rows with a design are those of ControlDesigns(), in the same order.
  size_t designed = 0;
  const auto withDesign = [&designed](ConstructionRecord record) {
    const std::vector<ControlDesign>& designs = ControlDesigns();
    if (designed >= designs.size() || designs[designed].name != record.name ||
        designs[designed].index != record.index) {
      throw std::logic_error("the design rows miss the control table's row " + std::string(record.name));
    }
    record.textSize = designs[designed].textSize;
    record.designSet = &ControlDesignSets()[designed];
    ++designed;
    return record;
  };
#define CONTROL(Name, Kind, Events, ...)                                                       \
  records.push_back(withDesign({.name = #Name,                                                 \
                                .build = &Build<fw::Kind, fw::Kind>,                           \
                                .textUnit = TextUnit<fw::Kind>(),                              \
                                .handlers = {WINDOWP_WIRINGS(Name, fw::Kind, Events)}}));
#define ARRAY(Name, Kind)
#define MEMBER(Name, Kind, Index, Events, ...)                                                 \
  records.push_back(withDesign({.name = #Name,                                                 \
                                .index = Index,                                                \
                                .build = &Build<WindowP::Name##Member, fw::Kind>,              \
                                .textUnit = TextUnit<fw::Kind>(),                              \
                                .handlers = {WINDOWP_WIRINGS(Name, fw::Kind, Events)}}));
#define TIMER(Name, Events)                                                                    \
  records.push_back({.name = #Name,                                                            \
                     .build = &Build<WindowP::Name##Timer, fw::Timer>,                         \
                     .textUnit = TextUnit<fw::Timer>(),                                        \
                     .handlers = {WINDOWP_WIRINGS(Name, fw::Timer, Events)},                   \
                     .designSet = &TimerDesignSet()});
#include "prefs_window/windowp_controls.def"
  return records;
}

}  // namespace

const std::vector<ConstructionRecord>& ConstructionRecords() {
  static const std::vector<ConstructionRecord> records = Records();
  return records;
}
