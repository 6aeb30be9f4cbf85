#pragma once

// Measurements shared by the benchmark programs, so that each one measures the same way.

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

using Clock = std::chrono::steady_clock;

// The environment variable in which bench_exec passes the moment of the exec.
inline constexpr const char* kExecNsVariable = "BENCH_EXEC_NS";

// A clock's reading in ns.
inline long long ClockNs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// CLOCK_MONOTONIC in ns: the clock that bench_exec reads, shared by every process.
inline long long MonotonicNs() { return ClockNs(CLOCK_MONOTONIC); }

// This thread's processor time in ns.
inline long long ThreadCpuNs() { return ClockNs(CLOCK_THREAD_CPUTIME_ID); }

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

}  // namespace bench
