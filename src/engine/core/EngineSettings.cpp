#include "engine/core/EngineSettings.h"

#include "engine/core/HttpUpload.h"

namespace {

constexpr SettingRow OXA_ROWS[] = {
    textSetting("warning", "Do NOT modify this file unless you are explicitly instructed to do so!"),
    // A set of bits, each switching on a debug output of its own (0x100 the game's debug lines).
    intSetting("debugLevel", 0),
    intSetting("debugCode", 1),
    // At or below zero every frame would be cut to nothing and screen time would stand still.
    doubleSetting("maxFrameDuration", 0.5, 0.001, 3600.0),
    // Any other number means "not chosen yet": the loader asks the player.
    intSetting("defaultLanguage", -1),
    boolSetting("bTickWhilePaused", false),
};

constexpr SettingRow OXA_INPUT_ROWS[] = {
    boolSetting("bTrackKeyboard", true),
    boolSetting("bTrackMouse", true),
    boolSetting("bTrackJoystick", true),
    boolSetting("bSwapMouseButtons", false),
    // Wider than the stick's range: the driver refuses a zone it cannot take, which removes the
    // joystick and says so in the log.
    doubleSetting("joystickDeadZone", 0.2, -1000.0, 1000.0),
    doubleSetting("repeatRate", 0.1, 0.001, 10.0),
    doubleSetting("repeatDelay", 0.25, 0.0, 10.0),
};

constexpr SettingRow OXA_GRAPHICS_ROWS[] = {
    // Negative: the desktop's size.
    intSetting("screenWidth", -1, -1, 16384),
    intSetting("screenHeight", -1, -1, 16384),
    // Sub-pixel offsets; they are kept as floats, so a larger magnitude would save as "inf".
    doubleSetting("texelAlignment.x", 0.5, -2.0, 2.0),
    doubleSetting("texelAlignment.y", -0.5, -2.0, 2.0),
    doubleSetting("texelAlignment.z", 0.0, -2.0, 2.0),
    boolSetting("bFullScreen", true),
    boolSetting("bBilinearFilter", true),
    boolSetting("bUseReferenceDevice", false),
    boolSetting("bUseHardwareTL", true),
    boolSetting("bUseVSync", false),
    boolSetting("bEnableFontCache", true),
    boolSetting("bBrokenAlphaOp", false),
    boolSetting("bTFACTORSupport", false),
    boolSetting("bSimulate256x256TextureHW", true),
};

constexpr SettingRow OXA_AUDIO_ROWS[] = {
    boolSetting("bMute", false),
    // Rates some output takes; the game must keep at least the silent device.
    intSetting("frequency", 22050, 8000, 192000, "Output rate {} Hz is out of range; using {} Hz."),
    intSetting("channels", 32, 1, 1024),
};

constexpr SettingRow OXA_NETWORK_ROWS[] = {
    boolSetting("bEmulateLocalhost", true),
    // Where a local-network game searches and hosts, the address the session's own sockets
    // bind to, and the master server ("host:port"; empty keeps the network set-up's address).
    textSetting("lanBroadcastAddress", "255.255.255.255"),
    intSetting("lanPort", 23016, 1, 65535),
    textSetting("bindAddress", "0.0.0.0"),
    textSetting("masterServerAddress", ""),
    // The maker's web service (network test, comment upload): a host with an optional port and
    // scheme; tests point it at a server of their own on 127.0.0.1.
    textSetting("webServiceHost", WEB_SERVICE_HOST),
};

constexpr SettingRow FONT_QUAD_ROWS[] = {
    // Beyond 600 a slot would stay reserved for minutes, and the cache would grow a texture for
    // every few changing texts.
    intSetting("cacheTTLframes", 2, 0, 600, "cacheTTLframes {} is outside 0 to 600; using {}."),
};

constexpr SettingRow AUTO_CONFIGURE_ROWS[] = {
    boolSetting("bAutoConfigure", true),
    boolSetting("bPauseAutoConfigure", false),
};

}  // namespace

const SettingsTable OXA_SETTINGS{"Oxa", OXA_ROWS};
const SettingsTable OXA_INPUT_SETTINGS{"OxaInput", OXA_INPUT_ROWS};
const SettingsTable OXA_GRAPHICS_SETTINGS{"OxaGraphics", OXA_GRAPHICS_ROWS};
const SettingsTable OXA_AUDIO_SETTINGS{"OxaAudio", OXA_AUDIO_ROWS};
const SettingsTable OXA_NETWORK_SETTINGS{"OxaNetwork", OXA_NETWORK_ROWS};
const SettingsTable FONT_QUAD_SETTINGS{"FontQuad", FONT_QUAD_ROWS};
const SettingsTable AUTO_CONFIGURE_SETTINGS{"ContextAutoConfigure", AUTO_CONFIGURE_ROWS};

std::span<const SettingsTable* const> engineSettingsTables() {
  static const SettingsTable* const tables[] = {&OXA_SETTINGS,         &OXA_INPUT_SETTINGS, &OXA_GRAPHICS_SETTINGS,
                                                &OXA_AUDIO_SETTINGS,   &OXA_NETWORK_SETTINGS, &FONT_QUAD_SETTINGS,
                                                &AUTO_CONFIGURE_SETTINGS};
  return tables;
}
