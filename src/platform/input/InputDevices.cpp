#include "platform/input/InputDevices.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <mutex>

namespace platform {

int sdlScancodeOf(int dik);  // ScanCodeTable.cpp

namespace {

// A key or button as the reads see it. Every change the watch sees is read once, in order,
// one per read: a tap between two reads (down and up again) reads as down, then as up; the
// live state is read as soon as no change is waiting. A held key's repeated presses are no
// change. Only a short run of changes is kept: more would only delay the live state.
struct Switch {
  bool down = false;
  uint8_t unread = 0;  // changes not read yet; the last one made `down`

  void set(bool d) {
    if (d == down) return;
    down = d;
    if (++unread > 8) unread -= 2;
  }
  uint8_t read() {
    bool s = down;
    if (unread > 0) {
      if (--unread % 2 == 1) s = !s;  // the oldest unread change left the other state
    }
    return s ? 0x80 : 0;
  }
};

// What the event watch has seen of the keyboard and mouse since the devices last read it.
// SDL calls the watch from inside any call that queues an event, on whatever thread makes it:
// `mutex` guards only these fields and is never held across an SDL call.
struct Tracked {
  std::mutex mutex;
  Switch keys[256];
  int64_t dx = 0, dy = 0, wheel = 0;
  Switch buttons[4];

  void reset() {
    for (Switch& k : keys) k = Switch();
    for (Switch& b : buttons) b = Switch();
    dx = dy = wheel = 0;
  }
};

Tracked tracked;
SDL_Window* inputWindow = nullptr;
int watchUsers = 0;

// DirectInput's button order: left, right, middle, first extra button.
int buttonIndex(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    default: return -1;
  }
}

int SDLCALL watchEvents(void*, SDL_Event* e) {
  std::lock_guard<std::mutex> lock(tracked.mutex);
  switch (e->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (int dik = directInputScanCode(e->key.keysym.scancode)) tracked.keys[dik].set(e->type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (e->motion.which == SDL_TOUCH_MOUSEID) break;
      tracked.dx += e->motion.xrel;
      tracked.dy += e->motion.yrel;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (int b = buttonIndex(e->button.button); b >= 0) tracked.buttons[b].set(e->type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL: {
      int y = e->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e->wheel.y : e->wheel.y;
      tracked.wheel += static_cast<int64_t>(y) * 120;  // DirectInput counts 120 per notch
      break;
    }
    default:
      break;
  }
  return 1;
}

int32_t clampToInt(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

SDL_Window* currentWindow() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
  return inputWindow ? inputWindow : SDL_GetKeyboardFocus();
}

// A raw SDL axis reading in the device's range, with its dead zone around the centre.
int32_t scaleAxis(int16_t raw, int32_t lo, int32_t hi, int32_t deadZone) {
  double a = std::clamp(raw / 32767.0, -1.0, 1.0);
  double d = deadZone / 10000.0;
  double s = 0.0;
  if (d < 1.0 && std::fabs(a) > d) s = std::copysign((std::fabs(a) - d) / (1.0 - d), a);
  double centre = (static_cast<double>(lo) + hi) / 2.0;
  double half = (static_cast<double>(hi) - lo) / 2.0;
  return static_cast<int32_t>(std::trunc(centre + half * s));
}

uint32_t hatToPov(uint8_t hat) {
  switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return 0xFFFFFFFFu;
  }
}

// The standard US layout, for when SDL has no keymap (no video subsystem is running).
SDL_Keycode usLayoutKey(int sdl) {
  if (sdl >= SDL_SCANCODE_A && sdl <= SDL_SCANCODE_Z) return 'a' + (sdl - SDL_SCANCODE_A);
  if (sdl >= SDL_SCANCODE_1 && sdl <= SDL_SCANCODE_9) return '1' + (sdl - SDL_SCANCODE_1);
  // SDL_SCANCODE_0 to SDL_SCANCODE_SLASH, in scancode order.
  static const char row[] = "0\r\x1b\b\t -=[]\\\\;'`,./";
  if (sdl >= SDL_SCANCODE_0 && sdl <= SDL_SCANCODE_SLASH) return row[sdl - SDL_SCANCODE_0];
  return SDLK_UNKNOWN;
}

}  // namespace

InputDevice::~InputDevice() {
  unacquire();
  // After a full SDL_Quit the joystick is closed already; closing it again would free it twice.
  if (joystick && SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_JoystickClose(static_cast<SDL_Joystick*>(joystick));
}

bool InputDevice::acquire() {
  if (kind == MOUSE && !bAcquired) {
    // Relative mode centres the pointer, and SDL reports that move (and the window's mouse
    // focus) to the watch from inside this call.
    if (currentWindow()) SDL_SetRelativeMouseMode(SDL_TRUE);
    std::lock_guard<std::mutex> lock(tracked.mutex);
    tracked.dx = tracked.dy = tracked.wheel = 0;  // motion from before the hold is not ours
  }
  bAcquired = true;
  return true;
}

void InputDevice::unacquire() {
  if (kind == MOUSE && bAcquired && currentWindow()) SDL_SetRelativeMouseMode(SDL_FALSE);
  bAcquired = false;
}

bool InputDevice::getState(void* state, int size) {
  if (!bAcquired || !state) return false;
  switch (kind) {
    case KEYBOARD: {
      if (size != 256) return false;
      SDL_PumpEvents();
      std::lock_guard<std::mutex> lock(tracked.mutex);
      auto* keys = static_cast<uint8_t*>(state);
      for (int k = 0; k < 256; ++k) keys[k] = tracked.keys[k].read();
      return true;
    }
    case MOUSE: {
      if (size != static_cast<int>(sizeof(MouseState))) return false;
      SDL_PumpEvents();
      std::lock_guard<std::mutex> lock(tracked.mutex);
      MouseState m;
      m.lX = clampToInt(tracked.dx);
      m.lY = clampToInt(tracked.dy);
      m.lZ = clampToInt(tracked.wheel);
      for (int b = 0; b < 4; ++b) m.rgbButtons[b] = tracked.buttons[b].read();
      tracked.dx = tracked.dy = tracked.wheel = 0;
      std::memcpy(state, &m, sizeof m);
      return true;
    }
    case JOYSTICK: {
      if (size != static_cast<int>(sizeof(JoystickState)) || !joystick) return false;
      auto* j = static_cast<SDL_Joystick*>(joystick);
      if (!SDL_JoystickGetAttached(j)) return false;
      JoystickState s;
      const int axes = SDL_JoystickNumAxes(j);
      int32_t* axisFields[8] = {&s.lX, &s.lY, &s.lZ, &s.lRx, &s.lRy, &s.lRz, &s.rglSlider[0], &s.rglSlider[1]};
      for (int a = 0; a < 8 && a < axes; ++a) {
        const int k = a < 2 ? a : -1;
        *axisFields[a] = scaleAxis(SDL_JoystickGetAxis(j, a), k >= 0 ? rangeMin[k] : 0, k >= 0 ? rangeMax[k] : 65535,
                                   k >= 0 ? deadZone[k] : 0);
      }
      for (int h = 0; h < 4 && h < SDL_JoystickNumHats(j); ++h) s.rgdwPOV[h] = hatToPov(SDL_JoystickGetHat(j, h));
      for (int b = 0; b < 32 && b < SDL_JoystickNumButtons(j); ++b)
        s.rgbButtons[b] = SDL_JoystickGetButton(j, b) ? 0x80 : 0;
      std::memcpy(state, &s, sizeof s);
      return true;
    }
  }
  return false;
}

bool InputDevice::poll() {
  if (kind != JOYSTICK || !bAcquired) return false;
  SDL_JoystickUpdate();
  return true;
}

bool InputDevice::setRange(JoystickAxis axis, int32_t minimum, int32_t maximum) {
  if (kind != JOYSTICK || (axis != AXIS_X && axis != AXIS_Y) || minimum >= maximum) return false;
  rangeMin[axis] = minimum;
  rangeMax[axis] = maximum;
  return true;
}

bool InputDevice::setDeadZone(JoystickAxis axis, int32_t value) {
  if (kind != JOYSTICK || (axis != AXIS_X && axis != AXIS_Y) || value < 0 || value > 10000) return false;
  deadZone[axis] = value;
  return true;
}

InputSystem* InputSystem::create(bool withJoystick) {
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return nullptr;
  auto* system = new InputSystem();
  if (withJoystick) system->bJoystick = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
  if (watchUsers++ == 0) {
    {
      std::lock_guard<std::mutex> lock(tracked.mutex);
      tracked.reset();
    }
    SDL_AddEventWatch(watchEvents, nullptr);
  }
  return system;
}

InputSystem::~InputSystem() {
  if (--watchUsers == 0) SDL_DelEventWatch(watchEvents, nullptr);
  if (bJoystick) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

InputDevice* InputSystem::createKeyboard() { return new InputDevice(InputDevice::KEYBOARD); }

InputDevice* InputSystem::createMouse() { return new InputDevice(InputDevice::MOUSE); }

InputDevice* InputSystem::createFirstJoystick(std::string& instanceName, std::string& productName) {
  if (!bJoystick) return nullptr;
  SDL_JoystickUpdate();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    SDL_Joystick* j = SDL_JoystickOpen(i);
    if (!j) continue;
    const char* name = SDL_JoystickName(j);
    instanceName = name ? name : "Joystick";
    productName = instanceName;
    auto* device = new InputDevice(InputDevice::JOYSTICK);
    device->joystick = j;
    return device;
  }
  return nullptr;
}

void setInputWindow(SDL_Window* window) { inputWindow = window; }
SDL_Window* getInputWindow() { return inputWindow; }

bool getInputWindowSize(int& width, int& height, bool& fullScreen) {
  SDL_Window* w = currentWindow();
  if (!w) return false;
  SDL_GetWindowSize(w, &width, &height);
  fullScreen = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
  return width > 0 && height > 0;
}

void moveSystemCursor(int x, int y) {
  if (SDL_Window* w = currentWindow()) SDL_WarpMouseInWindow(w, x, y);
}

char keyToChar(int scanCode, bool shift) {
  const int sdl = sdlScancodeOf(scanCode);
  if (sdl == 0) return 0;
  SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sdl));
  if (key == SDLK_UNKNOWN) key = usLayoutKey(sdl);
  // Keys whose code is a printable character (or one of the control characters that a key
  // types: backspace, tab, return, escape); keypad and function keys have larger codes.
  if (key <= 0 || key >= 127) return 0;
  char c = static_cast<char>(key);
  if (!shift) return c;
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  // The shifted row of the standard layout; SDL reports only the unshifted character.
  static const char plain[] = "1234567890-=[]\\;',./`";
  static const char shifted[] = "!@#$%^&*()_+{}|:\"<>?~";
  if (const char* p = std::strchr(plain, c); p && c) return shifted[p - plain];
  return c;
}

}  // namespace platform
