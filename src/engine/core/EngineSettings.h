#pragma once
// The sections of the player's settings file, one table of rows each. Every section the file
// holds is listed here, so that the file written back keeps a key even in a run whose
// subsystem never read it, and drops whatever no row names.
#include <span>

#include "engine/core/SettingRow.h"

extern const SettingsTable OXA_SETTINGS;
extern const SettingsTable OXA_INPUT_SETTINGS;
extern const SettingsTable OXA_GRAPHICS_SETTINGS;
extern const SettingsTable OXA_AUDIO_SETTINGS;
extern const SettingsTable OXA_NETWORK_SETTINGS;
extern const SettingsTable FONT_QUAD_SETTINGS;
extern const SettingsTable AUTO_CONFIGURE_SETTINGS;

std::span<const SettingsTable* const> engineSettingsTables();
