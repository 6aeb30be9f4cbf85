#pragma once

#include <cstdint>
#include <memory>

#include "framework/control.h"

namespace fw {

// A timer held by its window like a control: off, firing once, or repeating every Period ms.
// It raises Action from the run loop, never before its window's construction has finished.
class Timer : public Control {
 public:
  static constexpr Event<Timer> kAction{0};
  Timer();
  ~Timer() override;
  static const ClassInfo& ClassOf();  // Mode, Period
  const ClassInfo& Class() const override { return ClassOf(); }
  virtual void Constructor() {}
  // Mode's values, as the designs give them.
  enum ModeValue : int32_t { kModeOff = 0, kModeSingle = 1, kModeMultiple = 2 };
  int32_t Mode() const { return mode_; }
  void SetMode(int32_t mode);
  int32_t Period() const { return period_; }
  void SetPeriod(int32_t milliseconds);

 private:
  void Restart();
  void Fire();

  // The Qt timer, kept out of this header.
  struct Clock;
  std::unique_ptr<Clock> clock_;
  // The owning window, when it is held by a shared pointer: a timer that outlives it stays quiet.
  std::weak_ptr<Object> windowRef_;
  bool windowTracked_ = false;
  int32_t mode_ = kModeOff;
  int32_t period_ = 1000;
};

}  // namespace fw
