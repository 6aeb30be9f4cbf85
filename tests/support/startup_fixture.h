#pragma once

#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/startup.h"
#include "framework/desktop.h"
#include "framework/runtime.h"
#include "support/scripted_desktop.h"

// Runs the real start-up steps against a temporary application-data folder and the scripted
// desktop, and tears them down with the real finalisation.
class StartupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dataFolder.isValid());
    qputenv("XDG_DATA_HOME", dataFolder.path().toUtf8());
    auto scripted = std::make_unique<testsupport::ScriptedDesktop>();
    desktop = scripted.get();
    fw::Desktop::Install(std::move(scripted));
    startup::Startup();
  }

  void TearDown() override {
    startup::Finalize();
    testsupport::ResetRuntime();
    fw::Desktop::Install(nullptr);
  }

  std::filesystem::path ProductFolder() const {
    return std::filesystem::path(dataFolder.path().toStdString()) / "Quillora";
  }

  std::filesystem::path LegacyFile() const { return ProductFolder() / "Preferences.txt"; }

  // Writes "Preferences.txt" with exactly these bytes.
  void WriteLegacyFile(const std::string& bytes) const {
    std::filesystem::create_directories(ProductFolder());
    std::ofstream file(LegacyFile(), std::ios::binary);
    file << bytes;
  }

  // Runs the event loop as the program does (Open first); a watchdog ends a loop that hangs. The
  // watchdog is stopped with the loop, so it never quits a later test run in the same process.
  int RunEventLoop(int watchdogMs = 60000) {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { fw::Quit(99); });
    watchdog.start(watchdogMs);
    return fw::RuntimeRun();
  }

  QTemporaryDir dataFolder;
  testsupport::ScriptedDesktop* desktop = nullptr;
};
