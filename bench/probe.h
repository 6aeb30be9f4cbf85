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

// CLOCK_MONOTONIC in ns: the clock that bench_exec reads, shared by every process.
inline long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// This thread's processor time in ns.
inline long long ThreadCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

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
