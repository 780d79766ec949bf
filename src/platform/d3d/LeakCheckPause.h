#pragma once
// The GL driver and the video system keep process-long allocations (driver tables, compiled
// pipeline code) that they never free and that the leak checker cannot attribute once the
// driver's code is out of reach. Work done inside a pause is left out of leak reports, so a
// pause holds the driver's calls only: what the program allocates in one would never be
// reported lost.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
struct LeakCheckPause {
  LeakCheckPause() { __lsan_disable(); }
  ~LeakCheckPause() { end(); }
  LeakCheckPause(const LeakCheckPause&) = delete;
  LeakCheckPause& operator=(const LeakCheckPause&) = delete;
  // Before the scope's end, where the program's own work follows.
  void end() {
    if (bPaused) __lsan_enable();
    bPaused = false;
  }

 private:
  bool bPaused = true;
};
#else
struct LeakCheckPause {
  LeakCheckPause() {}
  ~LeakCheckPause() {}
  void end() {}
};
#endif
