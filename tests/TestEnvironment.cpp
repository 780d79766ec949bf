// Every test process runs headless and away from the user's own files, however it is started
// (ctest, the binary by hand, a debugger): set before main, so before any test opens SDL.
#include <cstdlib>

#include "LsanSuppressions.h"

namespace {
struct HeadlessEnvironment {
  HeadlessEnvironment() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("XDG_DATA_HOME", BVM_BINARY_DIR "/test-home", 1);
  }
};
const HeadlessEnvironment headless;
}  // namespace

// Read by the sanitizer runtimes at start-up: tests/lsan.supp, compiled in.
extern "C" const char* __lsan_default_suppressions() { return LSAN_SUPPRESSIONS; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }
