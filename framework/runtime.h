#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace fw {

class Application;

// Makes the QApplication when there is none yet (the program's entry); tests bring their own.
void RuntimeInit(int& argc, char** argv);
// The name by which message boxes and the desktop call the program.
void SetApplicationTitle(const std::string& title);
// Runs the program's start-up procedure once the framework has initialised itself.
void RunFrameworkInitialization(const std::function<void()>& startup);
void RuntimeInitExternalClasses();
void InitPluginEntrypoints();
// Delivers the application's Open event once, then runs the event loop until the program quits.
// Returns at once when a quit was requested before. Gives the exit status.
int RuntimeRun();
// Ends the program with that exit code: the event loop returns. Returns to its caller; from now
// on no window is put on screen.
void Quit(int exitCode = 0);
bool QuitRequested();
int ExitStatus();
// Shuts the runtime down after the finalisation; gives the exit status for the process. The quit
// request and the application object are forgotten: a later run starts clean.
int RuntimeShutdown();

// An error that nothing caught: a message naming it, then Quit(1). Never an abort.
void UnhandledException(const std::exception& error);
// The text that message shows.
std::string UnhandledExceptionMessage(const std::exception& error);

// Runs work that the desktop started (an event, a timer, a menu choice); an error that escapes
// it ends in UnhandledException instead of unwinding through Qt.
template <class Work>
void Guarded(Work&& work) noexcept {
  try {
    work();
  } catch (const std::exception& error) {
    UnhandledException(error);
  } catch (...) {
    UnhandledException(std::runtime_error("unknown error"));
  }
}

void RuntimeRegisterAppObject(std::shared_ptr<Application> application);
std::shared_ptr<Application> GetAppObject();

}  // namespace fw
