#pragma once

// Measurements shared by the benchmark programs, so that each one measures the same way.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

using Clock = std::chrono::steady_clock;

// A field of /proc/self/status in kB ("VmHWM", "VmRSS"), 0 where there is none.
inline long StatusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  const std::string prefix = field + ":";
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(prefix, 0) == 0) {
      return std::atol(line.c_str() + prefix.size());
    }
  }
  return 0;
}

// Peak resident memory of this process in kB.
inline long PeakResidentKb() { return StatusKb("VmHWM"); }

// The line the start-up benchmarks print once their window is on screen; bench/run.sh reads it.
inline void ReportShown(Clock::time_point mainStarted) {
  const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - mainStarted);
  const long peakKb = PeakResidentKb();
  std::printf("shown_us=%lld peak_kb=%ld\n", static_cast<long long>(elapsed.count()), peakKb);
  std::fflush(stdout);
}

}  // namespace bench
