// The adapter object is the program's own: one that is lost must show in the leak report like
// any other object, with the call that made it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "platform/d3d/D3D8.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

namespace {
// Made on a thread of its own, whose stack goes with it: no stale copy of the pointer is left
// where the checker would take it for a reference.
[[noreturn]] void loseAnAdapterObjectAndCheck() {
  std::thread([] { Direct3DCreate8(D3D_SDK_VERSION); }).join();
  std::_Exit(__lsan_do_recoverable_leak_check() ? 1 : 0);
}
}  // namespace

TEST(Direct3DLeakDeathTest, ALostAdapterObjectIsReported) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: only this test's objects
  EXPECT_EXIT(loseAnAdapterObjectAndCheck(), testing::ExitedWithCode(1),
              testing::ContainsRegex("Direct leak of [0-9]+ byte\\(s\\) in 1 object\\(s\\) allocated from:"
                                     "(\n[^\n]*){1,3} in Direct3DCreate8"));
}
#else
TEST(Direct3DLeakDeathTest, ALostAdapterObjectIsReported) { GTEST_SKIP() << "needs the leak checker"; }
#endif
