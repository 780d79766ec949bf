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
    // The programs the tests start inherit the leak checker's setting below.
    setenv("LSAN_OPTIONS", "use_tls=0", 0);
  }
};
const HeadlessEnvironment headless;
}  // namespace

// Read by the sanitizer runtimes at start-up: tests/lsan.supp, compiled in.
extern "C" const char* __lsan_default_suppressions() { return LSAN_SUPPRESSIONS; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }
// Without thread-local storage in the root set: with the GL driver's dynamic TLS the leak
// checker reads a damaged block list at exit and its tracer crashes (seen on most parallel runs
// of the widget tests), which fails a test that passed.
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }
