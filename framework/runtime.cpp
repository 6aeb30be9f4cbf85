/*
 * Process-wide run state held in one RuntimeState. RuntimeInit makes a QApplication when none
 * exists. RuntimeRun delivers Open once the loop starts and returns the first requested quit code.
 * Quit records that code and stops the loop. UnhandledException shows a message and then quits
 * with 1. RuntimeShutdown clears everything so a later run starts clean.
 */
#include "framework/runtime.h"

#include <QApplication>
#include <QTimer>

#include <memory>
#include <optional>
#include <stdexcept>

#include "framework/application.h"
#include "framework/desktop.h"
#include "framework/errors.h"

namespace fw {

namespace {
struct RuntimeState {
  // Set only when RuntimeInit made the QApplication; one supplied by a test is never owned or
  // destroyed here.
  std::unique_ptr<QApplication> ownApplication;
  std::shared_ptr<Application> appObject;
  // Empty until the first Quit; later calls do not change it.
  std::optional<int> quitCode;
  // Reset only by RuntimeShutdown.
  bool handlingUnhandled = false;
};

RuntimeState& State() {
  static RuntimeState state;
  return state;
}

// Keeps argc alive for QApplication, which holds a reference to it.
int savedArgc = 0;
}  // namespace

void RuntimeInit(int& argc, char** argv) {
  if (QCoreApplication::instance() == nullptr) {
    savedArgc = argc;
    State().ownApplication = std::make_unique<QApplication>(savedArgc, argv);
  }
  // Closing windows never ends the loop; only Quit does.
  QApplication::setQuitOnLastWindowClosed(false);
}

void SetApplicationTitle(const std::string& title) { QCoreApplication::setApplicationName(QString::fromStdString(title)); }

void RunFrameworkInitialization(const std::function<void()>& startup) { startup(); }

void RuntimeInitExternalClasses() {}

void InitPluginEntrypoints() {}

int RuntimeRun() {
  RuntimeState& state = State();
  // A quit requested before the loop, for example during start-up, skips both the loop and Open.
  if (state.quitCode) {
    return *state.quitCode;
  }
  // The Open event is the loop's first event for the program.
  QTimer::singleShot(0, [] {
    // Skipped when no application object was registered or a quit came first.
    if (auto application = GetAppObject(); application && !QuitRequested()) {
      Guarded([&] { application->Event_Open(); });
    }
  });
  const int code = QApplication::exec();
  // The recorded code wins over exec's result: Quit(3) gives 3 however the loop ended.
  return state.quitCode.value_or(code);
}

void Quit(int exitCode) {
  RuntimeState& state = State();
  // Quit(2) followed by Quit(0) or Quit(1) still exits with 2.
  if (!state.quitCode) {
    state.quitCode = exitCode;
  }
  // With no application, only the code is recorded.
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::exit(*state.quitCode);
  }
}

bool QuitRequested() { return State().quitCode.has_value(); }

int ExitStatus() { return State().quitCode.value_or(0); }

int RuntimeShutdown() {
  RuntimeState& state = State();
  const int status = ExitStatus();
  state.appObject.reset();
  state.quitCode.reset();
  state.handlingUnhandled = false;
  state.ownApplication.reset();
  return status;
}

std::string UnhandledExceptionMessage(const std::exception& error) {
  // Defaults for an exception that is not a framework one: its class is named RuntimeException and
  // what() is the detail.
  std::string name = "RuntimeException";
  std::string detail = error.what();
  if (const auto* own = dynamic_cast<const RuntimeException*>(&error)) {
    name = own->ClassName();
    detail = own->Message();
    // For example, detail "Disk full" with error number 28 becomes "Disk full (error 28)".
    if (const auto* io = dynamic_cast<const IOException*>(own)) {
      detail += " (error " + std::to_string(io->ErrorNumber()) + ")";
    }
  }
  std::string message = "An exception of class " + name + " was not handled. The application must shut down.";
  if (!detail.empty()) {
    message += " " + detail;
  }
  return message;
}

void UnhandledException(const std::exception& error) {
  RuntimeState& state = State();
  // A second unhandled error shows no second box but still reaches Quit(1).
  if (!state.handlingUnhandled) {
    state.handlingUnhandled = true;
    try {
      MsgBox(UnhandledExceptionMessage(error));
    } catch (...) {
      // The message itself failed: the program ends all the same.
    }
  }
  Quit(1);
}

void RuntimeRegisterAppObject(std::shared_ptr<Application> application) { State().appObject = std::move(application); }

std::shared_ptr<Application> GetAppObject() { return State().appObject; }

}  // namespace fw
