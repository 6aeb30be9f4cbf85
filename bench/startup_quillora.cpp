// The program itself, as app/main.cpp runs it, with a probe for the benchmarks: it reports the first
// paint of the Preferences window and ends there, or stays at rest until told to end and reports the
// processor time its own timers took.
//
//   XDG_DATA_HOME=<folder with Quillora/Preferences.txt> bench_exec bench_startup_quillora
//       prints "painted_us=N peak_kb=N" at the first paint (first_paint.h) and ends
//   ... bench_startup_quillora --idle
//       then stays with the window on screen until SIGTERM (end_when_told.h), and then prints
//       "timer_cpu_us=N timer_fires=N measured_ms=N": the processor time spent in the handlers of the
//       program's timers from the first paint on; told before the first paint, it prints nothing

#include <QApplication>
#include <QSet>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>

#include "app/startup.h"
#include "bench/end_when_told.h"
#include "bench/first_paint.h"
#include "bench/probe.h"
#include "framework/runtime.h"

namespace {

// Without the legacy file the program would stop at a message box and wait for a person.
bool LegacyFileInPlace() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome == nullptr ||
      !std::filesystem::is_regular_file(std::filesystem::path(dataHome) / "Quillora" / "Preferences.txt")) {
    std::fprintf(stderr,
                 "bench_startup_quillora: set XDG_DATA_HOME to a folder holding Quillora/Preferences.txt "
                 "(bench/run.sh does)\n");
    return false;
  }
  return true;
}

// The processor time between a QTimer's timer event and the end of its timeout's handlers: the
// event filter sees the event before the timer emits; a slot connected after the program's own runs
// after them.
class TimerWork : public QObject {
 public:
  long long CpuNs() const { return cpuNs_; }
  long long Fires() const { return fires_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Timer) {
      if (auto* timer = qobject_cast<QTimer*>(watched)) {
        if (!watched_.contains(timer)) {
          watched_.insert(timer);
          connect(timer, &QTimer::timeout, this, [this] { Finished(); });
        }
        startedNs_ = bench::ThreadCpuNs();
      }
    }
    return false;
  }

 private:
  void Finished() {
    if (startedNs_ >= 0) {
      cpuNs_ += bench::ThreadCpuNs() - startedNs_;
      ++fires_;
      startedNs_ = -1;
    }
  }

  QSet<QTimer*> watched_;
  long long startedNs_ = -1;
  long long cpuNs_ = 0;
  long long fires_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (!LegacyFileInPlace()) {
    return 2;
  }
  const bool idle = argc > 1 && std::strcmp(argv[1], "--idle") == 0;
  try {
    int qtArgc = 1;
    fw::RuntimeInit(qtArgc, argv);
    TimerWork timerWork;
    long long idleStartedNs = -1;
    bench::FirstPaint firstPaint([&] {
      if (!idle) {
        QApplication::exit(0);
        return;
      }
      qApp->installEventFilter(&timerWork);
      idleStartedNs = bench::MonotonicNs();
    });
    std::optional<bench::EndWhenTold> endWhenTold;
    if (idle) {
      endWhenTold.emplace([&] {
        if (idleStartedNs >= 0) {
          qApp->removeEventFilter(&timerWork);
          std::printf("timer_cpu_us=%lld timer_fires=%lld measured_ms=%lld\n", timerWork.CpuNs() / 1000,
                      timerWork.Fires(), (bench::MonotonicNs() - idleStartedNs) / 1000000);
          std::fflush(stdout);
        }
        QApplication::exit(0);
      });
    }
    qApp->installEventFilter(&firstPaint);
    startup::RegisterClasses();
    startup::Main();
    startup::Finalize();
    endWhenTold.reset();  // its notifier goes before the application object it is registered with
    return fw::RuntimeShutdown();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_startup_quillora: %s\n", error.what());
    return 1;
  }
}
