/*
 * Turns device readings into the plain state that the rest of the program queries. The constructor
 * reads the settings and opens the wanted devices, and poll then copies the current key state
 * aside before it refreshes keys, mouse and joystick. The key queries compare the two copies, so
 * they are meaningful only between one poll and the next. Joystick directions and buttons are
 * written into the key table, which lets the same queries serve both devices. Mouse movement is
 * summed into a pointer in logical coordinates, and setMouseAcquired converts between these and
 * window pixels.
 */
#include "engine/core/OxaInput.h"

#include <cmath>
#include <cstring>

#include "engine/core/EngineSettings.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/Logger.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"

OXA_IMPLEMENT_ROOT_CLASS(OxaInput, nullptr)

namespace {

constexpr int32_t DIERR_GENERIC = static_cast<int32_t>(0x80004005u);

// A device call that failed during start-up: the report quotes the statement it stands for.
[[noreturn]] void fatalInputCall(const char* statement, const char* function, int line) {
  fatalError(formatString("Error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d",
                          ErrorManager::getDXErrorString(DIERR_GENERIC).c_str(), statement, function, "OxaInput",
                          line));
}

}  // namespace

OxaInput::OxaInput() {
  const char* f = "OxaInput::OxaInput";
  logLine(f, "%s", "Starting...");
  OXA_ASSERT(oxa && oxa->pSettings);
  MemoryIniFile& ini = *oxa->pSettings;
  const SettingsTable& rows = OXA_INPUT_SETTINGS;
  bTrackKeyboard = ini.readBool(rows, "bTrackKeyboard");
  bTrackMouse = ini.readBool(rows, "bTrackMouse");
  bTrackJoystick = ini.readBool(rows, "bTrackJoystick");
  bSwapMouseButtons = ini.readBool(rows, "bSwapMouseButtons");
  const double joystickDeadZone = ini.readDouble(rows, "joystickDeadZone");
  repeatRate = ini.readDouble(rows, "repeatRate");
  repeatDelay = ini.readDouble(rows, "repeatDelay");

  dxInput = platform::InputSystem::create(bTrackJoystick);
  if (!dxInput)
    fatalInputCall("DirectInput8Create(oxa->hAppInstance, DIRECTINPUT_VERSION, IID_IDirectInput8, (LPVOID*)&dxInput, NULL)",
                   f, 55);
  if (bTrackKeyboard) {
    logLine(f, "%s", "Grabbing keyboard.");
    keyboardDevice = dxInput->createKeyboard();
  }
  if (bTrackMouse) {
    logLine(f, "%s", "Grabbing mouse.");
    mouseDevice = dxInput->createMouse();
  }
  if (bTrackJoystick) openJoystick(joystickDeadZone);
  logLine(f, "%s", "Started.");
}

void OxaInput::openJoystick(double deadZone) {
  const char* f = "OxaInput::OxaInput";
  std::string instanceName, productName;
  joystickDevice = dxInput->createFirstJoystick(instanceName, productName);
  if (!joystickDevice) {
    logLine(f, "%s", "Did not find any joysticks.");
    return;
  }
  logLine("OxaInput::enumerateCallback", "Using joystick: %s (%s)", instanceName.c_str(), productName.c_str());
  logLine(f, "%s", "Grabbing joystick.");
  // The dead zone comes from the player's settings: a value the driver cannot take is refused
  // by it, never turned into an out-of-range integer here.
  const double scaled = deadZone * 10000.0;
  // A setting of 0.25 becomes 2500. NaN, infinity or a magnitude of 1e9 and more becomes -1; the
  // limit lies inside the int32_t range, beyond which the conversion is undefined.
  const int32_t zone = std::isfinite(scaled) && std::fabs(scaled) < 1e9 ? static_cast<int32_t>(scaled) : -1;
  bool ok = true;
  // Ranges centred on 0 let poll read a direction from the sign of an axis. All four calls are
  // tried, so the log names each one that failed, but a single failure is enough to drop the
  // joystick.
  if (!joystickDevice->setRange(platform::AXIS_X, -1000, 1000)) ok = false, logLine(f, "%s", "Error: Can't set range X.");
  if (!joystickDevice->setRange(platform::AXIS_Y, -1000, 1000)) ok = false, logLine(f, "%s", "Error: Can't set range Y.");
  if (!joystickDevice->setDeadZone(platform::AXIS_X, zone)) ok = false, logLine(f, "%s", "Error: Can't set deadzone X.");
  if (!joystickDevice->setDeadZone(platform::AXIS_Y, zone)) ok = false, logLine(f, "%s", "Error: Can't set deadzone Y.");
  if (!ok) {
    logLine(f, "%s", "Joystick initialization failed. Removing joystick...");
    delete joystickDevice;
    // The null pointer makes poll and the destructor pass over the joystick.
    joystickDevice = nullptr;
  }
}

OxaInput::~OxaInput() {
  if (!dxInput) return;
  // The devices were created by dxInput, so they are released and deleted before it.
  for (platform::InputDevice* d : {keyboardDevice, mouseDevice, joystickDevice}) {
    if (!d) continue;
    d->unacquire();
    delete d;
  }
  delete dxInput;
}

void OxaInput::initMouseArea(float width, float height) {
  mouseArea[0] = 0.0f;
  mouseArea[1] = 0.0f;
  mouseArea[2] = width;
  mouseArea[3] = height;
  // The inner casts halve whole numbers: a width of 801 centres the pointer at 400.
  mousePosition = Vector3(static_cast<float>(static_cast<int>(width) / 2), static_cast<float>(static_cast<int>(height) / 2), 0.0f);
}

void OxaInput::displaySize(float& width, float& height, bool& windowed) const {
  int w = 0, h = 0;
  bool fullScreen = false;
  if (platform::getInputWindowSize(w, h, fullScreen)) {
    width = static_cast<float>(w);
    height = static_cast<float>(h);
    windowed = !fullScreen;
    return;
  }
  width = mouseArea[2] > 0 ? mouseArea[2] : 800.0f;
  height = mouseArea[3] > 0 ? mouseArea[3] : 600.0f;
  windowed = true;
}

void OxaInput::poll() {
  // The timer is refilled one poll after it ran out, so getPressedKey sees it at or below 0 for
  // one frame. With repeatDelay 0.25, repeatRate 0.125 and frames of 0.0625 s, a held key repeats
  // after 4 polls and then every 2. When frames last longer than repeatRate, it repeats on every
  // frame.
  if (repeatTimer <= 0) repeatTimer = repeatRate;
  repeatTimer -= oxa->getFrameDelta();

  // Refreshed even with the keyboard off, so that a held joystick button is not taken for a
  // new press on every frame.
  std::memcpy(previousKeyState, keyState, sizeof keyState);
  if (bTrackKeyboard && keyboardDevice) {
    if (!keyboardDevice->getState(keyState, 256)) keyboardDevice->acquire();
    const bool shift = isDown(DIK_LSHIFT) || isDown(DIK_RSHIFT);
    const bool control = isDown(DIK_LCONTROL) || isDown(DIK_RCONTROL);
    const bool alt = isDown(DIK_LMENU) || isDown(DIK_RMENU);
    // Control with alt is tested first and gives 4 whether or not shift is held.
    if (control && alt) modifiers = 4;
    else if (control) modifiers = shift ? 5 : 2;
    else if (alt) modifiers = shift ? 6 : 3;
    else modifiers = shift ? 1 : 0;
  }

  if (bTrackMouse && bMouseAcquired && mouseDevice) {
    previousMouseState = mouseState;
    if (mouseDevice->getState(&mouseState, sizeof mouseState)) {
      if (bSwapMouseButtons) std::swap(mouseState.rgbButtons[0], mouseState.rgbButtons[1]);
    } else {
      mouseDevice->acquire();
    }
    const float s = static_cast<float>(mouseScale);
    const float hw = static_cast<float>(oxa->hardwareMouseScaling);
    // The device counts y downward and the logical screen upward, hence the minus: 10 counts down
    // at scales of 1 move the pointer by -10.
    mouseMove = Vector3(static_cast<float>(mouseState.lX) * s * hw, static_cast<float>(mouseState.lY) * -s * hw,
                        static_cast<float>(mouseState.lZ) * s * hw);
    mousePosition = mousePosition + mouseMove;
    float pw, ph;
    bool windowed;
    displaySize(pw, ph, windowed);
    // Tested before the clamping below, after which the pointer could no longer lie outside.
    const bool outside = mousePosition.x < mouseArea[0] || mousePosition.x > mouseArea[2] ||
                         mousePosition.y < mouseArea[1] || mousePosition.y > mouseArea[3];
    // Also done before clamping, because the release places the system cursor from mousePosition
    // and should put it beyond the edge the pointer crossed.
    if (windowed && bReleaseMouseAtEdge && outside) setMouseAcquired(false, Vector3());
    mousePosition.x = std::fmin(std::fmax(mousePosition.x, mouseArea[0]), mouseArea[2]);
    mousePosition.y = std::fmin(std::fmax(mousePosition.y, mouseArea[1]), mouseArea[3]);
  }

  if (bTrackJoystick && joystickDevice) {
    previousJoystickState = joystickState;
    joystickDevice->poll();
    if (!joystickDevice->getState(&joystickState, sizeof joystickState)) joystickDevice->acquire();
    // Uses the keyboard's 0x80 bit for "down", so isKeyPressed and key repeat work for the
    // joystick unchanged. Any reading other than 0 counts as a full press.
    keyState[KEY_JOY_UP] = joystickState.lY < 0 ? 0x80 : 0;
    keyState[KEY_JOY_DOWN] = joystickState.lY > 0 ? 0x80 : 0;
    keyState[KEY_JOY_LEFT] = joystickState.lX < 0 ? 0x80 : 0;
    keyState[KEY_JOY_RIGHT] = joystickState.lX > 0 ? 0x80 : 0;
    std::memcpy(keyState + KEY_JOY_BUTTON0, joystickState.rgbButtons, 32);
  }
}

bool OxaInput::isKeyPressed(int entry) const {
  return entry >= 0 && entry < KEY_ENTRY_COUNT && isDown(entry) && !(previousKeyState[entry] & 0x80);
}

int OxaInput::findPressedKey() const {
  // Entry 0 cannot be told from "no key", as both return 0.
  for (int entry = 0; entry < KEY_ENTRY_COUNT; ++entry)
    if (isKeyPressed(entry)) return entry;
  return 0;
}

// Changes the repeat state: a new press becomes the repeat key and restarts the longer first
// delay, even while another key is still held.
int OxaInput::getPressedKey() {
  const int entry = findPressedKey();
  if (entry != 0) {
    repeatKey = entry;
    repeatTimer = repeatDelay;
    return entry;
  }
  if (isDown(repeatKey) && repeatTimer <= 0) return repeatKey;
  return 0;
}

char OxaInput::keyToChar(int entry) const {
  // Joystick entries start at 256 and have no character.
  if (entry <= 0 || entry >= 256) return 0;
  return platform::keyToChar(entry, isDown(DIK_LSHIFT) || isDown(DIK_RSHIFT));
}

bool OxaInput::anyMouseButtonPressed() const {
  for (int b = 0; b < 4; ++b)
    if ((mouseState.rgbButtons[b] & 0x80) && !(previousMouseState.rgbButtons[b] & 0x80)) return true;
  return false;
}

// Logical coordinates and client pixels differ in scale and in the direction of y. With an 800 by
// 600 area in a 1600 by 1200 window, a click at (400, 300) puts the pointer at (200, 450);
// releasing it there puts the system cursor back at (400, 300).
void OxaInput::setMouseAcquired(bool acquire, Vector3 position) {
  if (!mouseDevice) return;
  const float w = mouseArea[2] > 0 ? mouseArea[2] : 800.0f;
  const float h = mouseArea[3] > 0 ? mouseArea[3] : 600.0f;
  float pw, ph;
  bool windowed;
  displaySize(pw, ph, windowed);
  if (acquire) {
    // A mouse already held keeps its pointer, so later clicks in the window cause no jump.
    if (bMouseAcquired) return;
    mouseDevice->acquire();
    bMouseAcquired = true;
    mouseMove = Vector3();
    // A zero position means that no click is given, and the pointer stays where it was.
    if (!(position == Vector3()))
      mousePosition = Vector3(static_cast<float>(static_cast<int>(position.x * w / pw)),
                              static_cast<float>(static_cast<int>((ph - position.y) * h / ph)), 0.0f);
    return;
  }
  if (!bMouseAcquired) return;
  mouseDevice->unacquire();
  bMouseAcquired = false;
  mouseMove = Vector3();
  const float fx = mousePosition.x * pw / w;
  const float fy = mousePosition.y * ph / h;
  platform::moveSystemCursor(static_cast<int>(fx), static_cast<int>(ph - fy));
}
