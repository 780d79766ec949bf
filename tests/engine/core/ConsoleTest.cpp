#include "engine/core/Console.h"

#include <gtest/gtest.h>

#include <cstring>

#include "../../platform/SdlEvents.h"
#include "ArchiveFixture.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/OxaInput.h"
#include "engine/core/TimeKeeper.h"

using namespace archivetest;

namespace {

class ConsoleTest : public ArchiveTest {
 protected:
  void start(bool debugLocked) {
    writeFile("BVM.cfg", "[OxaInput]\nbTrackJoystick=No\n");
    reader().bDirectDisk = true;
    engineservices::Options o = options;
    o.bMouseArea = false;
    engineservices::start(engine, engineservices::TIME | engineservices::SETTINGS | engineservices::INPUT, o);
    input = engine.pOxaInput;
    engine.bDebugLocked = debugLocked;
    console = new Console();
  }
  void TearDown() override {
    delete console;
    engineservices::stop(engine, engineservices::TIME | engineservices::SETTINGS | engineservices::INPUT);
    ArchiveTest::TearDown();
  }
  // One frame in which exactly the given entries are down.
  void frame(std::initializer_list<int> down) {
    std::memcpy(input->previousKeyState, input->keyState, sizeof input->keyState);
    std::memset(input->keyState, 0, sizeof input->keyState);
    for (int k : down) input->keyState[k] = 0x80;
    console->tick(0, 0);
  }
  // One frame of 0.0625 seconds whose keys come from the devices, as in the frame loop.
  void polledFrame() {
    engine.timer.previousFrameStart = engine.timer.frameStart;
    engine.timer.frameStart += 0.0625;
    input->poll();
    input->getPressedKey();  // the pointer dispatcher asks in every frame
    console->tick(0, 0);
  }
  OxaInput* input = nullptr;
  Console* console = nullptr;
};

}  // namespace

TEST_F(ConsoleTest, OpensOnlyWithLeftShiftAndGraveWhenUnlocked) {
  start(true);
  frame({DIK_LSHIFT, DIK_GRAVE});
  EXPECT_FALSE(console->bOpen);
  delete console;
  engine.bDebugLocked = false;
  console = new Console();
  frame({DIK_RSHIFT, DIK_GRAVE});
  EXPECT_FALSE(console->bOpen);
  frame({});
  frame({DIK_LSHIFT, DIK_GRAVE});
  EXPECT_TRUE(console->bOpen);
  EXPECT_EQ(console->inputLine, "");  // the opening key is not typed
  frame({DIK_LSHIFT, DIK_GRAVE});  // still held: no second toggle
  EXPECT_TRUE(console->bOpen);
}

TEST_F(ConsoleTest, TypesAndRunsCommands) {
  start(false);
  console->bOpen = true;
  for (int k : {DIK_D, DIK_E, DIK_B, DIK_U, DIK_G, DIK_SPACE, DIK_3}) {
    frame({k});
    frame({});
  }
  EXPECT_EQ(console->inputLine, "debug 3");
  frame({DIK_BACK});
  frame({});
  frame({DIK_2});
  frame({});
  frame({DIK_RETURN});
  EXPECT_EQ(engine.debugLevel, 2);
  EXPECT_EQ(console->inputLine, "");
  EXPECT_TRUE(console->lines.empty());  // the typed line is not kept in the history
  frame({DIK_BACK});  // nothing to remove
  frame({DIK_RETURN});  // an empty line does nothing
  EXPECT_TRUE(console->lines.empty());
}

// A held key types at once, after the repeat delay (0.25 s) and then at the repeat rate
// (0.1 s, every second frame here); the grave key that opened the console is not typed
// however long it is held, but typed and repeated like any key once it was let go.
TEST_F(ConsoleTest, HeldKeysRepeatExceptTheOpeningKey) {
  start(false);
  auto hold = [&](std::initializer_list<SDL_Scancode> keys, int frames) {
    for (SDL_Scancode k : keys) sdlevents::key(k, true);
    for (int f = 0; f < frames; ++f) polledFrame();
    for (SDL_Scancode k : keys) sdlevents::key(k, false);
    polledFrame();
  };
  hold({SDL_SCANCODE_LSHIFT, SDL_SCANCODE_GRAVE}, 16);
  EXPECT_TRUE(console->bOpen);
  EXPECT_EQ(console->inputLine, "");
  hold({SDL_SCANCODE_A}, 16);
  EXPECT_EQ(console->inputLine, "aaaaaaa");
  hold({SDL_SCANCODE_GRAVE}, 5);
  EXPECT_EQ(console->inputLine, "aaaaaaa``");
}

TEST_F(ConsoleTest, CommandTable) {
  start(false);
  console->executeCommand("fps 0.5");
  EXPECT_DOUBLE_EQ(engine.timer.frameDuration, 0.5);
  console->executeCommand("rel 1");
  EXPECT_TRUE(engine.bDebugLocked);
  console->executeCommand("rel 0");
  EXPECT_FALSE(engine.bDebugLocked);
  console->executeCommand("debug x");
  console->executeCommand("bogus");
  EXPECT_EQ(console->lines, (std::vector<std::string>{"Unknown command: debug x", "Unknown command: bogus"}));
  EXPECT_NE(log().find("\t> Unknown command: bogus\r\n"), std::string::npos);
}

TEST_F(ConsoleTest, HistoryFollowsNewLinesUnlessScrolledBack) {
  start(false);
  console->bOpen = true;
  console->print("first");
  EXPECT_EQ(console->bottomLine, 0);
  for (int i = 1; i < 50; ++i) console->print("line %d", i);
  EXPECT_EQ(console->bottomLine, 49);
  frame({DIK_PRIOR});
  frame({DIK_PRIOR});
  EXPECT_EQ(console->bottomLine, 47);
  console->print("new");
  EXPECT_EQ(console->bottomLine, 47);  // scrolled back: the view stays
  for (int i = 0; i < 10; ++i) frame({DIK_NEXT});
  EXPECT_EQ(console->bottomLine, 50);
}

TEST_F(ConsoleTest, ErrorAndCrashCommandsAreFatal) {
  GTEST_FLAG_SET(death_test_style, "fast");
  start(false);
  EXPECT_EXIT(console->executeCommand("error"), testing::ExitedWithCode(255),
              "Error: Error requested.\n Function: Console::executeCommand\\(\\)\n File: Console\n Line: 113");
  EXPECT_EXIT(console->executeCommand("crash"), testing::ExitedWithCode(255), "Crash requested.");
}
