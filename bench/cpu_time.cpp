// Prints the processor time that each given process has used so far, in ns, one line each. The
// process clock counts every thread, those that have ended included, so that no thread's time is
// lost between two readings.
//
//   bench_cpu_time PID [PID...]

#include <sys/types.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_cpu_time PID [PID...]\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    clockid_t clock{};
    timespec used{};
    if (clock_getcpuclockid(static_cast<pid_t>(std::atol(argv[i])), &clock) != 0 ||
        clock_gettime(clock, &used) != 0) {
      std::fprintf(stderr, "bench_cpu_time: no process %s\n", argv[i]);
      return 1;
    }
    std::printf("%lld\n", static_cast<long long>(used.tv_sec) * 1000000000LL + used.tv_nsec);
  }
  return 0;
}
