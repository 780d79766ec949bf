// The adapter object is the program's own: one that is lost must show in the leak report like
// any other object, with the call that made it. So must the device's own bookkeeping: the leak
// checker pauses around the GL driver's calls only, not around the program's work between them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "platform/d3d/D3D8.h"
#include "platform/window/MainWindow.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

namespace {
// Made on a thread of its own, whose stack goes with it: no stale copy of the pointer is left
// where the checker would take it for a reference.
[[noreturn]] void loseAnAdapterObjectAndCheck() {
  std::thread([] { Direct3DCreate8(D3D_SDK_VERSION); }).join();
  std::_Exit(__lsan_do_recoverable_leak_check() ? 1 : 0);
}

// A device that packed a texture into a page, lost with the texture: what the device keeps of
// its pages (the page list, each page's free outline) was made by the program between the
// driver's calls.
[[noreturn]] void loseADeviceWithAPageAndCheck() {
  std::thread([] {
    if (!platform::createMainWindow("leak", 64, 64, false)) std::_Exit(2);
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = 64;
    pp.BackBufferHeight = 64;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.BackBufferCount = 1;
    pp.Windowed = true;
    IDirect3DDevice8* dev = nullptr;
    IDirect3DTexture8* t = nullptr;
    if (d3d->CreateDevice(0, D3DDEVTYPE_HAL, platform::mainWindow(), D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp,
                          &dev) != D3D_OK ||
        dev->CreateTexture(256, 256, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t) != D3D_OK)  // a packed size
      std::_Exit(2);
    D3DLOCKED_RECT lr;
    const RECT written{0, 0, 8, 8};
    if (t->LockRect(0, &lr, &written, 0) != D3D_OK) std::_Exit(2);
    t->UnlockRect(0);
    t->PreLoad();
    if (dev->debugAtlasPageRows().empty()) std::_Exit(3);  // not packed: nothing to show
    d3d->Release();
  }).join();
  std::_Exit(__lsan_do_recoverable_leak_check() ? 1 : 0);
}
}  // namespace

TEST(Direct3DLeakDeathTest, ALostAdapterObjectIsReported) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: only this test's objects
  EXPECT_EXIT(loseAnAdapterObjectAndCheck(), testing::ExitedWithCode(1),
              testing::ContainsRegex("Direct leak of [0-9]+ byte\\(s\\) in 1 object\\(s\\) allocated from:"
                                     "(\n[^\n]*){1,3} in Direct3DCreate8"));
}

TEST(Direct3DLeakDeathTest, TheDevicesPageBookkeepingIsReported) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(loseADeviceWithAPageAndCheck(), testing::ExitedWithCode(1),
              testing::ContainsRegex("leak of [0-9]+ byte\\(s\\) in 1 object\\(s\\) allocated from:"
                                     "(\n[^\n]*){1,12} in IDirect3DDevice8::placeInAtlas"));
}
#else
TEST(Direct3DLeakDeathTest, ALostAdapterObjectIsReported) { GTEST_SKIP() << "needs the leak checker"; }
TEST(Direct3DLeakDeathTest, TheDevicesPageBookkeepingIsReported) { GTEST_SKIP() << "needs the leak checker"; }
#endif
