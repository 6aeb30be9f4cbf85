#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

// Every test process gets a real QApplication on the offscreen platform, so the tests need no display.
int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
