// Every test process runs headless and away from the user's own files, however it is started
// (ctest, the binary by hand, a debugger): set before main, so before any test opens SDL.
#include <cstdlib>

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

// Read by the sanitizer runtimes at start-up. Leaks inside system libraries we do not own
// (GL drivers, SDL, audio back ends, fontconfig) are not ours to mend.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX\nleak:libGL.so\nleak:libEGL\nleak:libgallium\nleak:swrast\nleak:dri.so\nleak:libLLVM\n"
         "leak:libSDL2\nleak:libdbus\nleak:libX11\nleak:libxcb\nleak:libasound\nleak:libpulse\n"
         "leak:libfontconfig\nleak:libglib\n";
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }
