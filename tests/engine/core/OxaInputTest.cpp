/*
 * Checks the engine's input service by queuing synthetic SDL events, running a poll and comparing
 * the state it leaves behind. A test calls start() first, which writes the settings, starts the
 * services and runs one poll; after that, events queued before a frame() are read by that frame's
 * poll. Time comes from the engine timer, which frame() moves by a chosen amount, so repeat and
 * delta results don't depend on real time. Keys, mouse buttons and joystick directions share one
 * convention: 0x80 is down and 0 is up, and "pressed" holds just for the frame in which the entry
 * goes down.
 */
#include "engine/core/OxaInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

#include "../../platform/SdlEvents.h"
#include "ArchiveFixture.h"
#include "engine/core/MemoryIniFile.h"

using namespace archivetest;

namespace {

// An engine with a log, a settings file written before the input starts, and the input.
class InputTest : public ArchiveTest {
 protected:
  // Must run before a test touches input, which is null until then. The settings text has to be on
  // disk before the services start, because they read it while starting. The default text turns
  // joystick tracking off, so a controller attached to the machine can't affect key and mouse
  // tests.
  void start(const std::string& settings = "[OxaInput]\nbTrackJoystick=No\n") {
    writeFile("BVM.cfg", settings);
    reader().bDirectDisk = true;
    engineservices::start(engine, engineservices::SETTINGS | engineservices::INPUT, options);
    input = engine.pOxaInput;
    frame();  // devices start unacquired: the first poll acquires them
  }
  // Stops the same set of services that start() started, before the base fixture takes down what
  // they run on.
  void TearDown() override {
    engineservices::stop(engine, engineservices::SETTINGS | engineservices::INPUT);
    ArchiveTest::TearDown();
  }
  // One ticked frame of frameTime seconds.
  void frame(double frameTime = 0.0625) {
    // The old start is saved before the new one is set, so the two differ by exactly frameTime
    // when poll() runs. Swapping these two lines would make the difference zero.
    engine.timer.previousFrameStart = engine.timer.frameStart;
    engine.timer.frameStart += frameTime;
    input->poll();
  }
  OxaInput* input = nullptr;
};

}  // namespace

using OxaInputSetup = InputTest;

TEST_F(OxaInputSetup, WritesMissingSettingsWithDefaultsAndReadsThem) {
  start("[OxaInput]\nbTrackJoystick=No\nrepeatRate=0.5\nbSwapMouseButtons=Y\n");
  MemoryIniFile& ini = *engine.pSettings;
  // The file has no such key, so the default must have been added to the loaded settings, not just
  // used internally. Added numbers carry eight decimals, while the 0.5 that was already there
  // keeps its spelling.
  EXPECT_EQ(ini.getString("OxaInput", "bTrackKeyboard"), "Yes");
  EXPECT_EQ(ini.getString("OxaInput", "bTrackMouse"), "Yes");
  EXPECT_EQ(ini.getString("OxaInput", "joystickDeadZone"), "0.20000000");
  EXPECT_EQ(ini.getString("OxaInput", "repeatDelay"), "0.25000000");
  EXPECT_EQ(ini.getString("OxaInput", "repeatRate"), "0.5");  // the player's value stays
  EXPECT_EQ(input->repeatRate, 0.5);
  EXPECT_TRUE(input->bSwapMouseButtons);
  EXPECT_FALSE(input->bTrackJoystick);
  EXPECT_EQ(input->joystickDevice, nullptr);
  // With no motion yet, the pointer starts in the middle of its 800 by 600 area.
  EXPECT_EQ(input->mousePosition, Vector3(400, 300, 0));
  std::string l = log();
  for (const char* line : {"OxaInput::OxaInput(): Starting...", "OxaInput::OxaInput(): Grabbing keyboard.",
                           "OxaInput::OxaInput(): Grabbing mouse.", "OxaInput::OxaInput(): Started."})
    EXPECT_NE(l.find(line), std::string::npos) << line;
  // The text table fills the key names through a span of exactly 312 texts.
  std::span<std::string, 312> names(input->keyNames);
  EXPECT_TRUE(names[1].empty());
}

using OxaInputKeys = InputTest;

TEST_F(OxaInputKeys, PressedOnlyInTheFrameTheKeyGoesDown) {
  start();
  sdlevents::key(SDL_SCANCODE_S, true);
  sdlevents::key(SDL_SCANCODE_A, true);  // two keys in one frame: the lower entry first
  frame();
  EXPECT_TRUE(input->isKeyPressed(DIK_A));
  EXPECT_TRUE(input->isKeyPressed(DIK_S));
  // Both keys went down in this frame but one call returns one key, so the lower code wins
  // whatever the order of the events.
  EXPECT_EQ(input->findPressedKey(), DIK_S < DIK_A ? DIK_S : DIK_A);
  frame();
  EXPECT_FALSE(input->isKeyPressed(DIK_A));
  // 0 means that no key went down in this frame, although A and S are still held.
  EXPECT_EQ(input->findPressedKey(), 0);
  EXPECT_EQ(input->keyState[DIK_A], 0x80);
  sdlevents::key(SDL_SCANCODE_A, false);
  frame();
  EXPECT_EQ(input->keyState[DIK_A], 0);
  EXPECT_FALSE(input->isKeyPressed(DIK_A));
}

namespace {

// What the frames read of one key or one mouse button, given the presses (true) and releases
// (false) that arrive before each frame's poll.
struct PressCase {
  const char* name;
  std::vector<std::vector<bool>> events;  // per frame
  std::vector<bool> down;                 // read as down in that frame
  std::vector<bool> pressed;              // went down in that frame
};

// Key and mouse button tests share these rows. A poll takes in at most one change of a button and
// leaves the rest for later polls, so a fast tap is never lost. In the double tap row, four events
// arrive before frame 0 and read as down, up, down, up over frames 0 to 3. Rows end with the
// button up and nothing left waiting, because the next row runs on the same input; a new row must
// do so too.
const PressCase pressCases[] = {
    {"tap within one frame", {{true, false}, {}, {}}, {true, false, false}, {true, false, false}},
    {"held over frames", {{true}, {}, {false}, {}}, {true, true, false, false}, {true, false, false, false}},
    {"held with the system's repeated presses", {{true}, {true}, {true}, {false}}, {true, true, true, false},
     {true, false, false, false}},
    {"two taps in two frames", {{true, false}, {true, false}, {}, {}}, {true, false, true, false},
     {true, false, true, false}},
    {"a double tap within one frame", {{true, false, true, false}, {}, {}, {}}, {true, false, true, false},
     {true, false, true, false}},
    {"press, then release and tap again", {{true}, {false}, {true, false}, {}}, {true, false, true, false},
     {true, false, true, false}},
};

}  // namespace

// In the row with two taps in two frames, frame 1 still has to deliver the first release, so the
// second press shows up in frame 2 and its release in frame 3.
TEST_F(OxaInputKeys, EachPressAndReleaseReachesAPoll) {
  start();
  for (const PressCase& c : pressCases) {
    SCOPED_TRACE(c.name);
    for (size_t f = 0; f < c.events.size(); ++f) {
      for (bool down : c.events[f]) sdlevents::key(SDL_SCANCODE_J, down, down && f > 0 && c.down[f - 1]);
      frame();
      EXPECT_EQ(input->keyState[DIK_J] == 0x80, c.down[f]) << "frame " << f;
      EXPECT_EQ(input->isKeyPressed(DIK_J), c.pressed[f]) << "frame " << f;
      EXPECT_EQ(input->findPressedKey(), c.pressed[f] ? DIK_J : 0) << "frame " << f;
    }
  }
}

TEST_F(OxaInputKeys, HeldKeyRepeatsAfterDelayThenAtRate) {
  // The times are multiples of the 0.0625 frame and exact in binary, so no rounding can shift a
  // repeat by a frame.
  start("[OxaInput]\nbTrackJoystick=No\nrepeatDelay=0.25\nrepeatRate=0.125\n");
  std::vector<int> reported;
  for (int f = 1; f <= 12; ++f) {
    if (f == 1) sdlevents::key(SDL_SCANCODE_D, true);
    if (f == 10) sdlevents::key(SDL_SCANCODE_F, true);  // a new key restarts the delay
    frame(0.0625);
    int key = input->getPressedKey();
    EXPECT_EQ(key, input->getPressedKey()) << "same answer within a frame " << f;
    // Frame and key are packed into one number, so a single comparison checks both: 5000 + DIK_D
    // is D reported in frame 5.
    if (key) reported.push_back(f * 1000 + key);
  }
  // D is reported on its press in frame 1, again after 0.25 s (four frames) in frame 5, then every
  // 0.125 s (two frames) in 7 and 9. F takes over in frame 10, and its own delay would end in
  // frame 14, after the loop.
  EXPECT_EQ(reported, (std::vector<int>{1000 + DIK_D, 5000 + DIK_D, 7000 + DIK_D, 9000 + DIK_D, 10000 + DIK_F}));
}

TEST_F(OxaInputKeys, ModifierCodes) {
  start();
  struct Case {
    std::vector<SDL_Scancode> held;
    int code;
  };
  // Left and right keys count alike. The pair Ctrl and Alt gives 4 even with Shift held as well,
  // so that pair is decided ahead of the Shift combinations.
  const Case cases[] = {
      {{}, 0},
      {{SDL_SCANCODE_LSHIFT}, 1},
      {{SDL_SCANCODE_RCTRL}, 2},
      {{SDL_SCANCODE_LALT}, 3},
      {{SDL_SCANCODE_LCTRL, SDL_SCANCODE_RALT, SDL_SCANCODE_RSHIFT}, 4},
      {{SDL_SCANCODE_LCTRL, SDL_SCANCODE_LSHIFT}, 5},
      {{SDL_SCANCODE_RALT, SDL_SCANCODE_LSHIFT}, 6},
  };
  for (const Case& c : cases) {
    for (SDL_Scancode s : c.held) sdlevents::key(s, true);
    frame();
    EXPECT_EQ(input->modifiers, c.code) << c.code;
    // Letting go and polling again keeps one case's modifiers out of the next.
    for (SDL_Scancode s : c.held) sdlevents::key(s, false);
    frame();
  }
}

TEST_F(OxaInputKeys, KeyToCharUsesTheShiftEntries) {
  start();
  EXPECT_EQ(input->keyToChar(DIK_1), '1');
  sdlevents::key(SDL_SCANCODE_RSHIFT, true);
  frame();
  EXPECT_EQ(input->keyToChar(DIK_1), '!');
  // Entries without a character give 0: entry 0, a joystick direction, and the entry count itself,
  // used here as an index.
  EXPECT_EQ(input->keyToChar(0), 0);
  EXPECT_EQ(input->keyToChar(KEY_JOY_UP), 0);
  EXPECT_EQ(input->keyToChar(KEY_ENTRY_COUNT), 0);
}

TEST_F(OxaInputKeys, DebugKeysScaleTheFrameDeltaOnlyWhenUnlocked) {
  start();
  sdlevents::key(SDL_SCANCODE_F11, true);
  frame(0.02);
  EXPECT_DOUBLE_EQ(engine.getFrameDelta(), 0.02);  // locked: plain frame time
  // The lock is looked at when the delta is asked for, not at the poll: the result changes here
  // with no new frame. F11 multiplies by five, 0.02 to 0.1, and F10 divides by ten, 0.02 to 0.002.
  engine.bDebugLocked = false;
  EXPECT_DOUBLE_EQ(engine.getFrameDelta(), 0.1);
  sdlevents::key(SDL_SCANCODE_F10, true);
  frame(0.02);
  EXPECT_DOUBLE_EQ(engine.getFrameDelta(), 0.1);  // F11 wins
  sdlevents::key(SDL_SCANCODE_F11, false);
  frame(0.02);
  EXPECT_DOUBLE_EQ(engine.getFrameDelta(), 0.002);
}

TEST_F(OxaInputKeys, KeyboardTrackingOffLeavesEntriesUp) {
  start("[OxaInput]\nbTrackJoystick=No\nbTrackKeyboard=No\n");
  EXPECT_EQ(input->keyboardDevice, nullptr);
  sdlevents::key(SDL_SCANCODE_A, true);
  frame();
  EXPECT_EQ(input->keyState[DIK_A], 0);
  EXPECT_EQ(input->findPressedKey(), 0);
}

using OxaInputMouse = InputTest;

TEST_F(OxaInputMouse, RelativeMotionWheelAndButtons) {
  start();
  // The two scales multiply to 1, so 10 counts move the pointer by 10 units, from 400 to 410.
  // Downward motion lowers y, from 300 to 280, and one wheel notch adds 120 to z.
  input->mouseScale = 2.0;
  engine.hardwareMouseScaling = 0.5;
  sdlevents::motion(10, 20);  // DirectInput counts downward motion as positive
  sdlevents::wheel(1);
  sdlevents::button(SDL_BUTTON_LEFT, true);
  frame();
  EXPECT_EQ(input->mouseMove, Vector3(10, -20, 120));
  EXPECT_EQ(input->mousePosition, Vector3(410, 280, 120));
  EXPECT_EQ(input->mouseState.rgbButtons[0], 0x80);
  EXPECT_TRUE(input->anyMouseButtonPressed());
  frame();
  EXPECT_EQ(input->mouseMove, Vector3(0, 0, 0));
  EXPECT_FALSE(input->anyMouseButtonPressed());
  sdlevents::motion(1000, 1000);  // clamped into the area; z is not limited
  frame();
  // x would reach 1410 and stops at 800; y would reach -720 and stops at 0. z keeps the 120 from
  // the earlier notch.
  EXPECT_EQ(input->mousePosition, Vector3(800, 0, 120));
}

TEST_F(OxaInputMouse, EachPressAndReleaseReachesAPoll) {
  start();
  for (const PressCase& c : pressCases) {
    SCOPED_TRACE(c.name);
    for (size_t f = 0; f < c.events.size(); ++f) {
      for (bool down : c.events[f]) sdlevents::button(SDL_BUTTON_LEFT, down);
      frame();
      EXPECT_EQ(input->mouseState.rgbButtons[0] == 0x80, c.down[f]) << "frame " << f;
      EXPECT_EQ(input->anyMouseButtonPressed(), c.pressed[f]) << "frame " << f;
    }
  }
}

TEST_F(OxaInputMouse, SwappedButtons) {
  start("[OxaInput]\nbTrackJoystick=No\nbSwapMouseButtons=Yes\n");
  sdlevents::button(SDL_BUTTON_RIGHT, true);
  frame();
  // The swap happens before the state is stored, so readers of button 0 need not know about the
  // setting.
  EXPECT_EQ(input->mouseState.rgbButtons[0], 0x80);
  EXPECT_EQ(input->mouseState.rgbButtons[1], 0);
}

TEST_F(OxaInputMouse, ReleasedAtTheEdgeAndTakenBackByAClick) {
  start();
  sdlevents::motion(-450, 0);
  frame();
  EXPECT_TRUE(input->bMouseAcquired);  // no release unless the top screen asks for it
  EXPECT_EQ(input->mousePosition.x, 0.0f);

  // The pointer already rests at x = 0, so a further push of -5 is enough to release the mouse.
  // That frame reports no movement.
  input->bReleaseMouseAtEdge = true;
  sdlevents::motion(-5, 0);
  frame();
  EXPECT_FALSE(input->bMouseAcquired);
  EXPECT_EQ(input->mouseMove, Vector3(0, 0, 0));
  EXPECT_EQ(input->mousePosition.x, 0.0f);
  sdlevents::motion(50, 50);  // nothing of the mouse is read while it is released
  frame();
  EXPECT_EQ(input->mousePosition, Vector3(0, 300, 0));

  // A click at client pixel (200, 150) with y downward: the pointer jumps under it.
  input->setMouseAcquired(true, Vector3(200, 150, 0));
  EXPECT_TRUE(input->bMouseAcquired);
  // Client y runs downward and pointer y upward, so 150 becomes 600 - 150 = 450. The next motion
  // counts from here, and the 50 counts sent while released don't turn up later.
  EXPECT_EQ(input->mousePosition, Vector3(200, 450, 0));
  sdlevents::motion(3, 0);
  frame();
  EXPECT_EQ(input->mousePosition, Vector3(203, 450, 0));
}

using OxaInputJoystick = InputTest;

namespace {
// A virtual game controller with two axes, four buttons and one hat.
struct VirtualJoystick {
  // Init and quit of the subsystem are counted by SDL, so this pair doesn't shut it down for
  // another user. A failed attach leaves handle null, which the tests check before they go on.
  VirtualJoystick() {
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 1);
    handle = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
  }
  ~VirtualJoystick() {
    if (handle) SDL_JoystickClose(handle);
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  int index = -1;
  SDL_Joystick* handle = nullptr;
};
}  // namespace

TEST_F(OxaInputJoystick, AxesButtonsAndDeadZoneBecomeEntries) {
  // Attached before start(), because the input looks for its joystick while starting.
  VirtualJoystick stick;
  ASSERT_NE(stick.handle, nullptr) << SDL_GetError();
  ASSERT_EQ(SDL_NumJoysticks(), 1) << "a real controller is attached";
  // Without a bTrackJoystick line the default applies, and the joystick is tracked.
  start("[OxaInput]\n");
  ASSERT_NE(input->joystickDevice, nullptr);
  EXPECT_NE(log().find("OxaInput::enumerateCallback(): Using joystick: "), std::string::npos);
  struct Case {
    int16_t x, y;
    int32_t lX, lY;
    bool up, down, left, right;
  };
  // Raw values are scaled to -1000..1000 after the dead zone is taken out. 6000 of 32767 is about
  // 18 %, inside the zone, so it reads 0. -19660 is 60 %: (0.6 - 0.2) / 0.8 = 0.5, so it reads
  // -500 and counts as left. Negative y is up.
  const Case cases[] = {
      {0, 0, 0, 0, false, false, false, false},
      {32767, -32767, 1000, -1000, true, false, false, true},
      {-32767, 32767, -1000, 1000, false, true, true, false},
      {6000, -6000, 0, 0, false, false, false, false},  // inside the 20 % dead zone
      {-19660, 0, -500, 0, false, false, true, false},  // 60 % of the way: half of the rest
  };
  for (const Case& c : cases) {
    SDL_JoystickSetVirtualAxis(stick.handle, 0, c.x);
    SDL_JoystickSetVirtualAxis(stick.handle, 1, c.y);
    frame();
    EXPECT_NEAR(input->joystickState.lX, c.lX, 1) << c.x;
    EXPECT_NEAR(input->joystickState.lY, c.lY, 1) << c.y;
    EXPECT_EQ(input->keyState[KEY_JOY_UP] == 0x80, c.up) << c.y;
    EXPECT_EQ(input->keyState[KEY_JOY_DOWN] == 0x80, c.down) << c.y;
    EXPECT_EQ(input->keyState[KEY_JOY_LEFT] == 0x80, c.left) << c.x;
    EXPECT_EQ(input->keyState[KEY_JOY_RIGHT] == 0x80, c.right) << c.x;
  }
  SDL_JoystickSetVirtualButton(stick.handle, 3, SDL_PRESSED);
  SDL_JoystickSetVirtualHat(stick.handle, 0, SDL_HAT_RIGHTDOWN);
  frame();
  EXPECT_TRUE(input->isKeyPressed(KEY_JOY_BUTTON0 + 3));
  // Hat angles are in hundredths of a degree clockwise from up, so right and down together give
  // 135 degrees, or 13500. The second hat doesn't exist and reads as centred, with all bits set.
  EXPECT_EQ(input->joystickState.rgdwPOV[0], 13500u);
  EXPECT_EQ(input->joystickState.rgdwPOV[1], 0xFFFFFFFFu);
  frame();
  EXPECT_FALSE(input->isKeyPressed(KEY_JOY_BUTTON0 + 3));
  EXPECT_EQ(input->keyState[KEY_JOY_BUTTON0 + 3], 0x80);
}

TEST_F(OxaInputJoystick, RefusedDeadZoneRemovesTheJoystick) {
  VirtualJoystick stick;
  ASSERT_NE(stick.handle, nullptr) << SDL_GetError();
  start("[OxaInput]\njoystickDeadZone=5\n");  // 50000: more than the whole range
  EXPECT_EQ(input->joystickDevice, nullptr);
  std::string l = log();
  // Both axes are tried even though the first is refused, so both errors are logged before the
  // joystick is dropped.
  EXPECT_NE(l.find("OxaInput::OxaInput(): Error: Can't set deadzone X."), std::string::npos);
  EXPECT_NE(l.find("OxaInput::OxaInput(): Error: Can't set deadzone Y."), std::string::npos);
  EXPECT_NE(l.find("Joystick initialization failed. Removing joystick..."), std::string::npos);
  SDL_JoystickSetVirtualButton(stick.handle, 0, SDL_PRESSED);
  frame();
  // With the device gone, the button never reaches its entry, and polling goes on without a
  // joystick.
  EXPECT_EQ(input->keyState[KEY_JOY_BUTTON0], 0);
}
