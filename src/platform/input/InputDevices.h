#pragma once
// Keyboard, mouse and first game controller, read as device states in DirectInput's shapes.
// SDL2 stands underneath: an event watch follows every keyboard and mouse event, whoever
// takes the event off the queue, so the window's message loop and this layer never compete;
// the controller is read through SDL's joystick API. Works with no display: events pushed
// onto SDL's queue (SDL_PushEvent) reach the devices the same way real ones do.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

// DirectInput's standard mouse record: motion since the last read and four button bytes.
struct MouseState {
  int32_t lX = 0;
  int32_t lY = 0;  // positive downward
  int32_t lZ = 0;  // wheel, 120 per notch away from the player
  uint8_t rgbButtons[4] = {};
};
static_assert(sizeof(MouseState) == 16);

// DirectInput's standard 80-byte joystick record.
struct JoystickState {
  int32_t lX = 0, lY = 0, lZ = 0;
  int32_t lRx = 0, lRy = 0, lRz = 0;
  int32_t rglSlider[2] = {};
  uint32_t rgdwPOV[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};  // hundredths of a degree
  uint8_t rgbButtons[32] = {};
};
static_assert(sizeof(JoystickState) == 80);

// Axis numbers for the range and dead-zone properties.
enum JoystickAxis { AXIS_X = 0, AXIS_Y = 1 };

class InputDevice {
 public:
  enum Kind { KEYBOARD, MOUSE, JOYSTICK };
  virtual ~InputDevice();

  // A device starts unacquired and must be acquired before its state can be read. Holding
  // the mouse also hides the system cursor over the window and reports relative motion.
  bool acquire();
  void unacquire();
  // Keyboard: 256 bytes (0x80 = down) in DirectInput scan-code order; mouse: MouseState;
  // joystick: JoystickState. False when the device is not acquired or the size is wrong.
  // Each press and release since the last read is read in turn, one per read: a key or
  // button pressed and released between two reads reads as down once, then as up.
  bool getState(void* state, int size);
  // Joystick only: takes in the controller's latest readings.
  bool poll();
  // Joystick only. Range: the values the axis reports from one end to the other. Dead zone:
  // the part of the range around the centre that reads as centre, 0 to 10000 (refused
  // otherwise, as the controller driver would).
  bool setRange(JoystickAxis axis, int32_t minimum, int32_t maximum);
  bool setDeadZone(JoystickAxis axis, int32_t deadZone);

  Kind kind;

 private:
  friend class InputSystem;
  explicit InputDevice(Kind k) : kind(k) {}
  bool bAcquired = false;
  void* joystick = nullptr;  // SDL_Joystick
  int32_t rangeMin[2] = {0, 0};
  int32_t rangeMax[2] = {65535, 65535};
  int32_t deadZone[2] = {0, 0};
};

class InputSystem {
 public:
  // Null when SDL's event system cannot start. The joystick subsystem is started only when
  // asked for; when it cannot start, no controller is found.
  static InputSystem* create(bool withJoystick);
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  InputDevice* createKeyboard();
  InputDevice* createMouse();
  // The first attached game controller, or null when there is none; its names are returned.
  InputDevice* createFirstJoystick(std::string& instanceName, std::string& productName);

 private:
  InputSystem() = default;
  bool bJoystick = false;
};

// The window whose focus and size the mouse follows; the window layer sets it. Without one,
// the first window with keyboard focus is used, if any.
void setInputWindow(SDL_Window* window);
SDL_Window* getInputWindow();
// The window's client size in pixels and whether it is full screen; false without a window.
bool getInputWindowSize(int& width, int& height, bool& fullScreen);
// Puts the system cursor at a pixel position in the window's client area (y downward).
void moveSystemCursor(int x, int y);
// The character a key gives with the current keyboard layout, shifted or not; 0 when it
// gives none (function and cursor keys, modifiers, keypad).
char keyToChar(int scanCode, bool shift);
// The DirectInput scan code of an SDL scancode, 0 when it has none.
int directInputScanCode(int sdlScancode);

}  // namespace platform
