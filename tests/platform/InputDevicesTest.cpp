#include "platform/input/InputDevices.h"

#include <gtest/gtest.h>

#include <memory>

#include "SdlEvents.h"
#include "platform/input/DirectInputKeys.h"

using namespace platform;

TEST(InputDevices, ScanCodeTable) {
  struct Case {
    SDL_Scancode sdl;
    int dik;
  };
  for (const Case& c : {Case{SDL_SCANCODE_ESCAPE, DIK_ESCAPE}, Case{SDL_SCANCODE_TAB, DIK_TAB},
                        Case{SDL_SCANCODE_A, DIK_A}, Case{SDL_SCANCODE_Z, DIK_Z}, Case{SDL_SCANCODE_0, DIK_0},
                        Case{SDL_SCANCODE_F10, DIK_F10}, Case{SDL_SCANCODE_F11, DIK_F11},
                        Case{SDL_SCANCODE_LSHIFT, DIK_LSHIFT}, Case{SDL_SCANCODE_RCTRL, DIK_RCONTROL},
                        Case{SDL_SCANCODE_RALT, DIK_RMENU}, Case{SDL_SCANCODE_KP_ENTER, DIK_NUMPADENTER},
                        Case{SDL_SCANCODE_UP, DIK_UP}, Case{SDL_SCANCODE_DELETE, DIK_DELETE},
                        Case{SDL_SCANCODE_PRINTSCREEN, DIK_SYSRQ}, Case{SDL_SCANCODE_NONUSBACKSLASH, DIK_OEM_102},
                        Case{SDL_SCANCODE_KP_DIVIDE, DIK_DIVIDE}, Case{SDL_SCANCODE_UNKNOWN, 0},
                        Case{SDL_SCANCODE_F24, 0}})
    EXPECT_EQ(directInputScanCode(c.sdl), c.dik) << c.sdl;
  EXPECT_EQ(directInputScanCode(-1), 0);
  EXPECT_EQ(directInputScanCode(SDL_NUM_SCANCODES), 0);
}

TEST(InputDevices, EventsReachAcquiredDevicesOnly) {
  std::unique_ptr<InputSystem> system(InputSystem::create(false));
  ASSERT_TRUE(system);
  std::unique_ptr<InputDevice> keyboard(system->createKeyboard());
  std::unique_ptr<InputDevice> mouse(system->createMouse());
  uint8_t keys[256];
  MouseState m;
  EXPECT_FALSE(keyboard->getState(keys, 256));  // not acquired yet
  EXPECT_TRUE(keyboard->acquire());
  EXPECT_FALSE(keyboard->getState(keys, 255));  // wrong record size
  sdlevents::key(SDL_SCANCODE_W, true);
  ASSERT_TRUE(keyboard->getState(keys, 256));
  EXPECT_EQ(keys[DIK_W], 0x80);
  sdlevents::key(SDL_SCANCODE_W, false);
  ASSERT_TRUE(keyboard->getState(keys, 256));
  EXPECT_EQ(keys[DIK_W], 0);

  sdlevents::motion(100, 100);  // before the mouse is held: not reported
  ASSERT_TRUE(mouse->acquire());
  sdlevents::motion(3, -4);
  sdlevents::motion(2, 1);
  sdlevents::wheel(-2);
  sdlevents::button(SDL_BUTTON_RIGHT, true);
  ASSERT_TRUE(mouse->getState(&m, sizeof m));
  EXPECT_EQ(m.lX, 5);
  EXPECT_EQ(m.lY, -3);
  EXPECT_EQ(m.lZ, -240);
  EXPECT_EQ(m.rgbButtons[0], 0);
  EXPECT_EQ(m.rgbButtons[1], 0x80);
  ASSERT_TRUE(mouse->getState(&m, sizeof m));  // motion is counted from the last read
  EXPECT_EQ(m.lX, 0);
  EXPECT_EQ(m.rgbButtons[1], 0x80);
  mouse->unacquire();
  EXPECT_FALSE(mouse->getState(&m, sizeof m));
}

TEST(InputDevices, KeyToCharFollowsLayoutAndShift) {
  struct Case {
    int dik;
    bool shift;
    char c;
  };
  for (const Case& c : {Case{DIK_A, false, 'a'}, Case{DIK_A, true, 'A'}, Case{DIK_1, false, '1'},
                        Case{DIK_1, true, '!'}, Case{DIK_SLASH, true, '?'}, Case{DIK_SPACE, true, ' '},
                        Case{DIK_RETURN, false, '\r'}, Case{DIK_BACK, false, '\b'}, Case{DIK_F1, false, 0},
                        Case{DIK_LSHIFT, true, 0}, Case{DIK_UP, false, 0}, Case{0, false, 0}})
    EXPECT_EQ(keyToChar(c.dik, c.shift), c.c) << c.dik << " " << c.shift;
}
