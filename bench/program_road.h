#pragma once

// The program's own start-up road, run in a benchmark's process: what app/main.cpp does up to the
// moment the Preferences window is on screen.

#include <QCoreApplication>
#include <QMainWindow>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/startup.h"
#include "framework/runtime.h"
#include "prefs_window/windowp.h"

namespace bench {

// Without the legacy file the program would stop at a message box and wait for a person.
inline bool LegacyFileInPlace(const char* program) {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome == nullptr || !std::filesystem::is_regular_file(std::filesystem::path(dataHome) / "Quillora" /
                                                                "Preferences.txt")) {
    std::fprintf(stderr, "%s: set XDG_DATA_HOME to a folder holding Quillora/Preferences.txt (bench/run.sh does)\n",
                 program);
    return false;
  }
  return true;
}

// Initialises the runtime, registers the classes, runs the start-up steps, delivers the
// application's Open event and lets the event loop run once. Gives the window's Qt window, or
// nullptr when it is not on screen.
inline QMainWindow* ShowLikeTheProgram(int& argc, char** argv) {
  fw::RuntimeInit(argc, argv);
  startup::RegisterClasses();
  fw::RunFrameworkInitialization(startup::Startup);
  App::Instance()->Event_Open();
  QCoreApplication::processEvents();
  QMainWindow* window = WindowP::Instance()->Widget();
  return window != nullptr && window->isVisible() ? window : nullptr;
}

// The program's finalisation and shutdown; gives the exit status.
inline int EndLikeTheProgram() {
  startup::Finalize();
  return fw::RuntimeShutdown();
}

}  // namespace bench
