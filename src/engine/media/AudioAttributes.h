#pragma once
// The rules by which sound channels and music streams set their attributes: a slide time in
// seconds (0: at once) becomes whole milliseconds, and a volume fade to 0 ends the playback.
#include <cstdint>

// Sets an attribute of a channel or stream handle, or slides it over slideTime seconds.
void setOrSlideAttribute(uint32_t handle, uint32_t attribute, float value, double slideTime);
// Volume clamped to 0..1; a slide to exactly 0 is sent below zero so the library ends the
// playback when the fade arrives. Set at once, 0 only silences.
void setOrSlideVolume(uint32_t handle, float volume, double slideTime);
