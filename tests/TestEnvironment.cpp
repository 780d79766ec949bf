// Every test process runs headless and away from the user's own files, however it is started
// (ctest, the binary by hand, a debugger): set before main, so before any test opens SDL.
#include <cstdlib>

#include <SDL.h>

#include "LsanSuppressions.h"
#include "TestSupport.h"

namespace {
struct HeadlessEnvironment {
  HeadlessEnvironment() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("XDG_DATA_HOME", BVM_BINARY_DIR "/test-home", 1);
    // SDL keeps per-thread data (its error text) that only its TLS points at; the leak checker
    // below does not look there, so it is freed before the checker runs (exit handlers run in
    // reverse order: this one before the checker's own).
    std::atexit(SDL_TLSCleanup);
    // The folder of the process's temporary folders, made before any test runs: a death test's
    // child then finds it named in the environment even when its test made no folder before.
    testsupport::TempDirs::instance().root();
  }
};
const HeadlessEnvironment headless;
}  // namespace

// Read by the sanitizer runtimes at start-up: tests/lsan.supp, compiled in.
extern "C" const char* __lsan_default_suppressions() { return LSAN_SUPPRESSIONS; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }
// Without thread-local storage in the root set: this toolchain's leak checker reads the GL
// driver's dynamic TLS as a damaged block list at exit and its tracer crashes ("Tracer caught
// signal 11"), failing widget tests that passed.
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }
