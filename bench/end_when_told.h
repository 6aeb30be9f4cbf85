#pragma once

// The benchmark programs that stay on screen end when they are told to (SIGTERM), not after a time:
// the one who measures them decides when the measuring is over, however slowly a loaded machine got
// them there. They leave the Qt event loop as a closed program does, so that they can still print
// their own figures and end cleanly.

#include <QObject>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

namespace bench {

// Calls `told` from the event loop once SIGTERM arrives. A signal handler may do next to nothing, so
// it writes a byte into a pipe that the loop watches. One per program; make it once the
// application object exists.
class EndWhenTold : public QObject {
 public:
  explicit EndWhenTold(std::function<void()> told) : told_(std::move(told)) {
    if (pipe2(Pipe(), O_CLOEXEC | O_NONBLOCK) != 0) {
      std::perror("pipe2");
      std::exit(1);
    }
    notifier_ = new QSocketNotifier(Pipe()[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
      notifier_->setEnabled(false);  // told once is enough
      told_();
    });
    struct sigaction action {};
    action.sa_handler = [](int) {
      const char byte = 1;
      [[maybe_unused]] const ssize_t written = write(Pipe()[1], &byte, 1);
    };
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
  }

 private:
  static int* Pipe() {
    static int ends[2] = {-1, -1};
    return ends;
  }

  std::function<void()> told_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace bench
