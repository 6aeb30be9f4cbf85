// Starts a benchmark program as a person's desktop would, reading the clock just before the exec,
// so that the program's start-up figure includes loading and static set-up.
//
//   bench_exec PROGRAM [ARGUMENTS]     runs PROGRAM with BENCH_EXEC_NS set to CLOCK_MONOTONIC in ns

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/probe.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_exec PROGRAM [ARGUMENTS]\n");
    return 2;
  }
  const std::string now = std::to_string(bench::MonotonicNs());
  setenv(bench::kExecNsVariable, now.c_str(), 1);
  execv(argv[1], argv + 1);
  std::perror(argv[1]);
  return 127;
}
