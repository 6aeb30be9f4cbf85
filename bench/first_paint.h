#pragma once

// The start-up figure's end: the first paint of the program's main window, done and flushed.

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

#include "bench/probe.h"

namespace bench {

// Watches every widget's events; at the first paint of a main window it waits for that pass of
// the event loop to end (the rest of the window's widgets are painted and the result flushed in the
// same pass), then prints, when started through bench_exec, "painted_us=N peak_kb=N", the time since
// bench_exec's exec and the peak resident memory, and calls `painted`. Run under callgrind, it dumps
// the instructions counted so far as the part "first paint" and counts no more, so that the count
// leaves out what follows (outside callgrind these requests do nothing).
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(std::function<void()> painted) : painted_(std::move(painted)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        qobject_cast<QMainWindow*>(static_cast<QWidget*>(watched)->window()) != nullptr) {
      seen_ = true;
      QTimer::singleShot(0, this, [this] { Report(); });
    }
    return false;
  }

 private:
  void Report() {
    const long long now = MonotonicNs();
    CALLGRIND_DUMP_STATS_AT("first paint");
    CALLGRIND_STOP_INSTRUMENTATION;
    qApp->removeEventFilter(this);
    // Started otherwise than through bench_exec, there is no start to measure from.
    if (const char* exec = std::getenv(kExecNsVariable); exec != nullptr) {
      std::printf("painted_us=%lld peak_kb=%ld\n", (now - std::atoll(exec)) / 1000, PeakResidentKb());
      std::fflush(stdout);
    }
    painted_();
  }

  std::function<void()> painted_;
  bool seen_ = false;
};

}  // namespace bench
