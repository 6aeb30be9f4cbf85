// Start-up time and peak memory of the program itself, measured as bench_plain_qt_window measures
// the plain Qt program: from the start of main until the Preferences window is on screen.
//
//   XDG_DATA_HOME=<folder with Quillora/Preferences.txt> bench_startup_quillora
//                              prints "shown_us=N peak_kb=N" once the window is on screen

#include <exception>

#include "bench/probe.h"
#include "bench/program_road.h"

int main(int argc, char** argv) {
  const auto started = bench::Clock::now();
  if (!bench::LegacyFileInPlace("bench_startup_quillora")) {
    return 2;
  }
  try {
    if (bench::ShowLikeTheProgram(argc, argv) == nullptr) {
      std::fprintf(stderr, "bench_startup_quillora: the Preferences window is not on screen\n");
      return 1;
    }
    bench::ReportShown(started);
    return bench::EndLikeTheProgram();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_startup_quillora: %s\n", error.what());
    return 1;
  }
}
