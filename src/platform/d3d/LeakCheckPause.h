#pragma once
// The GL driver and the video system keep process-long allocations (driver tables, compiled
// pipeline code) that they never free and that the leak checker cannot attribute once the
// driver's code is out of reach. Work done inside a pause is left out of leak reports.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
struct LeakCheckPause {
  LeakCheckPause() { __lsan_disable(); }
  ~LeakCheckPause() { __lsan_enable(); }
  LeakCheckPause(const LeakCheckPause&) = delete;
  LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};
#else
struct LeakCheckPause {
  LeakCheckPause() {}
  ~LeakCheckPause() {}
};
#endif
