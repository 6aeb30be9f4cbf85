/*
 * Initialises the runtime, runs the start-up road, then exits with the runtime's shutdown result.
 */
#include "app/startup.h"
#include "framework/runtime.h"

int main(int argc, char** argv) {
  fw::RuntimeInit(argc, argv);
  startup::RegisterClasses();
  startup::Main();
  startup::Finalize();
  return fw::RuntimeShutdown();
}
