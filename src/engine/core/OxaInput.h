#pragma once
// Keyboard, mouse and first game controller. Each ticked frame's poll fills plain state that
// the rest of the program reads: 312 key entries for this frame and the one before (keyboard
// scan codes 0 to 255, joystick directions 256 to 259 and buttons 272 to 303), the pointer in
// the 800 by 600 logical screen (y up from the bottom edge), the mouse buttons and a
// shift/control/alt code.
#include <cstdint>
#include <string>

#include "engine/core/RuntimeClass.h"
#include "engine/core/Vector3.h"
#include "platform/input/DirectInputKeys.h"
#include "platform/input/InputDevices.h"

class OxaInput {
  OXA_DECLARE_ROOT_CLASS()
  // Reads its settings (section "OxaInput") from the engine's settings file and opens the
  // devices they ask for.
  OxaInput();
  virtual ~OxaInput();
  OxaInput(const OxaInput&) = delete;
  OxaInput& operator=(const OxaInput&) = delete;

  // Bounds the pointer by the logical screen and centres it; once, after the graphics exists.
  void initMouseArea(float width = 800.0f, float height = 600.0f);
  void poll();
  // Down this frame and up the frame before.
  bool isKeyPressed(int entry) const;
  // The lowest entry that went down this frame; 0 when none did.
  int findPressedKey() const;
  // Like findPressedKey, and a held key again after repeatDelay, then every repeatRate.
  int getPressedKey();
  // The character of a keyboard entry with the current layout and the shift keys; 0 for none.
  char keyToChar(int entry) const;
  bool anyMouseButtonPressed() const;
  // Holds (true) or hands back (false) the mouse. When holding with a non-zero position (a
  // click in the window, in client pixels with y downward) the pointer jumps there.
  void setMouseAcquired(bool acquire, Vector3 position);

  platform::InputSystem* dxInput = nullptr;
  platform::InputDevice* keyboardDevice = nullptr;
  platform::InputDevice* mouseDevice = nullptr;
  platform::InputDevice* joystickDevice = nullptr;
  // 0 none, 1 shift, 2 control, 3 alt, 4 control and alt, 5 control and shift, 6 alt and shift.
  int modifiers = 0;
  // Display names in the current language; the text table fills them when a language is set.
  std::string keyNames[KEY_ENTRY_COUNT];
  float mouseArea[4] = {};  // min x, min y, max x, max y
  double mouseScale = 1.0;
  Vector3 mousePosition;  // z: summed wheel movement
  Vector3 mouseMove;
  double repeatRate = 0.1;
  double repeatDelay = 0.25;
  bool bReleaseMouseAtEdge = false;
  bool bSwapMouseButtons = false;
  int lastChar = 0;
  platform::MouseState mouseState;
  platform::MouseState previousMouseState;
  platform::JoystickState joystickState;
  platform::JoystickState previousJoystickState;
  bool bTrackKeyboard = true;
  bool bTrackMouse = true;
  bool bMouseAcquired = true;
  bool bTrackJoystick = true;
  uint8_t keyState[KEY_ENTRY_COUNT] = {};
  uint8_t previousKeyState[KEY_ENTRY_COUNT] = {};
  double repeatTimer = 0.0;
  int repeatKey = 0;

 private:
  bool isDown(int entry) const { return (keyState[entry] & 0x80) != 0; }
  void openJoystick(double deadZone);
  // The display's client size in pixels; the logical screen's when there is no window.
  void displaySize(float& width, float& height, bool& windowed) const;
};
