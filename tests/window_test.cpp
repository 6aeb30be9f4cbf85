/*
 * Exercises the base window on a scripted desktop. A small subclass lays itself out with a size
 * and size limits, and the tests show it and read back its content area for fixed and resizeable
 * windows. They also check that a requested quit keeps Show off screen, and how controls
 * registered by name and array index are found again. A desktop is installed before any window is
 * built and removed only after the window list is released and the runtime reset.
 */
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

#include "framework/desktop.h"
#include "framework/runtime.h"
#include "framework/window.h"
#include "support/scripted_desktop.h"

namespace {

class PlainWindow : public fw::Window {
 public:
  PlainWindow(int32_t width, int32_t height, bool resizeable) : width_(width), height_(height), resizeable_(resizeable) {}
  // Sets the size directly and hides the window, then gives the resize flag and the four limits by
  // looking each property up by name in the class registry and calling its setter with a variant
  // value.
  void Layout() override {
    SetWidth(width_);
    SetHeight(height_);
    SetVisible(false);
    // Through the registry, as a design set would.
    for (auto [name, value] : std::vector<std::pair<const char*, fw::PropertyValue>>{
             {"Resizeable", resizeable_}, {"MinWidth", int32_t{200}}, {"MinHeight", int32_t{150}},
             {"MaxWidth", int32_t{900}}, {"MaxHeight", int32_t{700}}}) {
      Class().FindProperty(name)->set(*this, value);
    }
  }

 private:
  int32_t width_, height_;
  bool resizeable_;
};

struct SizeCase {
  bool resizeable;
};

class WindowSize : public ::testing::TestWithParam<SizeCase> {
 protected:
  void SetUp() override { fw::Desktop::Install(std::make_unique<testsupport::ScriptedDesktop>()); }
  void TearDown() override {
    fw::ReleaseWindowList();
    testsupport::ResetRuntime();
    fw::Desktop::Install(nullptr);
  }
};

TEST_P(WindowSize, TheContentAreaHasTheDesignedSizeOnceShown) {
  auto window = std::make_shared<PlainWindow>(400, 300, GetParam().resizeable);
  window->Constructor();
  window->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window->Widget()));
  EXPECT_EQ(window->ContentArea()->size(), QSize(400, 300));
  EXPECT_EQ(window->Widget()->isWindow(), true);
  // A resizeable window takes its limits from MinWidth through MaxHeight; a fixed one has both
  // limits pinned to its designed 400 by 300, so the limits given in Layout do not reach its
  // content area.
  if (GetParam().resizeable) {
    EXPECT_EQ(window->ContentArea()->minimumSize(), QSize(200, 150));
    EXPECT_EQ(window->ContentArea()->maximumSize(), QSize(900, 700));
  } else {
    EXPECT_EQ(window->ContentArea()->minimumSize(), QSize(400, 300));
    EXPECT_EQ(window->ContentArea()->maximumSize(), QSize(400, 300));
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, WindowSize, ::testing::Values(SizeCase{false}, SizeCase{true}),
                         [](const ::testing::TestParamInfo<SizeCase>& param) {
                           return std::string(param.param.resizeable ? "resizeable" : "fixed");
                         });

// A plain test, so it installs the desktop and tears everything down itself, in the same order as
// the fixture.
TEST(WindowShow, NothingGoesOnScreenOnceAQuitIsRequested) {
  fw::Desktop::Install(std::make_unique<testsupport::ScriptedDesktop>());
  auto window = std::make_shared<PlainWindow>(400, 300, false);
  window->Constructor();
  // The quit is requested before Show, so Show must see it and leave the widget hidden.
  fw::Quit(0);
  window->Show();
  EXPECT_FALSE(window->Widget()->isVisible());
  fw::ReleaseWindowList();
  testsupport::ResetRuntime();
  fw::Desktop::Install(nullptr);
}

TEST(WindowControls, ByNameTheFirstRegisteredByNameAndIndexTheMember) {
  auto window = std::make_shared<PlainWindow>(400, 300, false);
  std::vector<std::shared_ptr<fw::Object>> made;
  const struct {
    const char* name;
    int32_t index;
  } registered[] = {{"Cells", 1}, {"Field", fw::kNoArrayIndex}, {"Cells", 0}, {"Cell", fw::kNoArrayIndex},
                    {"Cells", 2}};
  for (const auto& r : registered) {
    made.push_back(std::make_shared<fw::Object>());
    window->AddControl(r.name, made.back(), r.index);
  }
  // By name alone the first registration wins whatever its index: made[0] is "Cells" at index 1,
  // registered before index 0.
  EXPECT_EQ(window->ControlByName("Cells"), made[0]);
  EXPECT_EQ(window->ControlByName("Field"), made[1]);
  EXPECT_EQ(window->ControlByName("Cell"), made[3]);
  EXPECT_EQ(window->ControlByNameIndex("Cells", 0), made[2]);
  EXPECT_EQ(window->ControlByNameIndex("Cells", 1), made[0]);
  EXPECT_EQ(window->ControlByNameIndex("Cells", 2), made[4]);
  // Index lookup needs an exact match: "Cells" has no member 3, and "Field" was registered with no
  // array index, so index 0 finds nothing.
  EXPECT_EQ(window->ControlByNameIndex("Cells", 3), nullptr);
  EXPECT_EQ(window->ControlByNameIndex("Field", 0), nullptr);
  // Names match whole and in exact letter case; a prefix, another case or the empty name find
  // nothing.
  EXPECT_EQ(window->ControlByName("Cel"), nullptr);
  EXPECT_EQ(window->ControlByName("cells"), nullptr);
  EXPECT_EQ(window->ControlByName(""), nullptr);
  // All five registrations count, repeated names included, and ControlAt keeps registration order.
  EXPECT_EQ(window->ControlCount(), 5u);
  EXPECT_EQ(window->ControlAt(4), made[4]);
}

}  // namespace
