/*
 * Drives a Timer control from a Qt timer. SetMode and SetPeriod store their value and call
 * Restart, which stops the Qt timer and, when the mode is on, starts it again as single-shot or
 * repeating. Each timeout reaches Fire. Fire stays quiet once a tracked window is gone, and holds
 * Action back until the window is constructed.
 */
#include "framework/timer.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace fw {

// ---- Timer ----

const ClassInfo& Timer::ClassOf() {
  static const ClassInfo info{"Timer",
                              &Control::ClassOf(),
                              {
                                  Prop<&Timer::SetMode>("Mode"),
                                  Prop<&Timer::SetPeriod>("Period"),
                              }};
  return info;
}

struct Timer::Clock {
  QPointer<QTimer> timer;
};

Timer::Timer() : clock_(std::make_unique<Clock>()) {
  clock_->timer = new QTimer;
  QObject::connect(clock_->timer, &QTimer::timeout, clock_->timer, [this] { Fire(); });
}

Timer::~Timer() { delete clock_->timer.data(); }

void Timer::SetMode(int32_t mode) {
  mode_ = mode;
  Restart();
}

void Timer::SetPeriod(int32_t milliseconds) {
  period_ = milliseconds;
  Restart();
}

void Timer::Restart() {
  if (!clock_->timer) {
    return;
  }
  // The window is looked up once, on the first Restart that finds one; a window not held by a
  // shared pointer gives an expired reference and is never tracked.
  if (!windowTracked_ && TrueWindow() != nullptr) {
    windowRef_ = TrueWindow()->weak_from_this();
    windowTracked_ = !windowRef_.expired();
  }
  clock_->timer->stop();
  if (mode_ == kModeSingle || mode_ == kModeMultiple) {
    clock_->timer->setSingleShot(mode_ == kModeSingle);
    // A negative period is started as 0 ms, for example -5 becomes 0.
    clock_->timer->start(std::max(period_, 0));
  }
}

void Timer::Fire() {
  if (windowTracked_ && windowRef_.expired()) {
    clock_->timer->stop();
    return;
  }
  if (mode_ != kModeSingle && mode_ != kModeMultiple) {
    return;
  }
  // The window's handlers may rely on controls made later in its construction.
  if (TrueWindow() != nullptr && !TrueWindow()->IsConstructed()) {
    // A single shot is re-armed so its Action is not lost; a repeating timer simply fires again
    // next period.
    if (mode_ == kModeSingle) {
      Restart();
    }
    return;
  }
  if (mode_ == kModeSingle) {
    // Turned off before Action is raised, so the handler reads kModeOff and may call SetMode to
    // start it again.
    mode_ = kModeOff;
  }
  RaiseEventFromDesktop(kAction);
}

}  // namespace fw
