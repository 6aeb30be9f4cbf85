// The program at rest with its four entry-check timers running: the processor time it takes, and
// the repaints of the Preferences window's widgets, which should be none while nothing changes.
//
//   XDG_DATA_HOME=<folder with Quillora/Preferences.txt> bench_idle [settle_s [measure_s]]
//                  prints "idle_cpu_us=N measured_ms=N repaints=N" and, for each widget repainted,
//                  a line naming it

#include <sys/resource.h>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMainWindow>
#include <QMap>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "bench/probe.h"
#include "bench/program_road.h"

namespace {

// Counts the paint events that reach the widgets of one window.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* window) : window_(window) {}

  int Count() const { return count_; }
  const QMap<QString, int>& ByWidget() const { return byWidget_; }
  void Reset() {
    count_ = 0;
    byWidget_.clear();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window_) {
      ++count_;
      ++byWidget_[Describe(static_cast<QWidget*>(watched))];
    }
    return false;
  }

 private:
  // The widget's class with those of its parents up to the window, and its text if it has one.
  static QString Describe(QWidget* widget) {
    QString path;
    for (QWidget* w = widget; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
      path = QString::fromLatin1(w->metaObject()->className()) + (path.isEmpty() ? "" : "/") + path;
    }
    const QVariant text = widget->property("text");
    return text.isValid() ? path + " \"" + text.toString() + "\"" : path;
  }

  QWidget* window_;
  int count_ = 0;
  QMap<QString, int> byWidget_;
};

void RunEventLoopFor(std::chrono::milliseconds period) {
  QEventLoop loop;
  QTimer::singleShot(period, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

// User and system processor time of this process.
std::chrono::microseconds ProcessorTime() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto micros = [](const timeval& t) { return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec); };
  return micros(usage.ru_utime) + micros(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
  if (!bench::LegacyFileInPlace("bench_idle")) {
    return 2;
  }
  const std::chrono::milliseconds settle(argc > 1 ? std::atoi(argv[1]) * 1000 : 2000);
  const std::chrono::milliseconds measured(argc > 2 ? std::atoi(argv[2]) * 1000 : 10000);
  try {
    int qtArgc = 1;
    QMainWindow* window = bench::ShowLikeTheProgram(qtArgc, argv);
    if (window == nullptr) {
      std::fprintf(stderr, "bench_idle: the Preferences window is not on screen\n");
      return 1;
    }
    // The focused field's text cursor blinks, repainting it twice a second by design: that is
    // not what is counted here.
    QApplication::setCursorFlashTime(0);
    PaintCounter counter(window);
    qApp->installEventFilter(&counter);
    RunEventLoopFor(settle);

    counter.Reset();
    const auto cpuBefore = ProcessorTime();
    const auto wallBefore = bench::Clock::now();
    RunEventLoopFor(measured);
    const auto cpu = ProcessorTime() - cpuBefore;
    const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(bench::Clock::now() - wallBefore);

    std::printf("idle_cpu_us=%lld measured_ms=%lld repaints=%d\n", static_cast<long long>(cpu.count()),
                static_cast<long long>(wall.count()), counter.Count());
    for (auto it = counter.ByWidget().begin(); it != counter.ByWidget().end(); ++it) {
      std::printf("repainted %d times: %s\n", it.value(), qPrintable(it.key()));
    }
    std::fflush(stdout);
    qApp->removeEventFilter(&counter);
    return bench::EndLikeTheProgram();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_idle: %s\n", error.what());
    return 1;
  }
}
