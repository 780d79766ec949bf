#pragma once
// The fixed properties of the twelve planets (chapters, the wave index divided by ten): the
// hyperspace trip after a planet, its music, the tint of the star background, the tip on the
// way to the next planet and the hint after a game lost on a hard wave. Static lookups; texts
// are read from the current language at each call.
#include <cstdint>
#include <string>

class SoundStream;

// Numbered music streams; the numbers travel in remote calls and wave data.
using MusicTrack = int32_t;
inline constexpr MusicTrack MUSIC_NONE = 0;
inline constexpr MusicTrack MUSIC_TRACK_COUNT = 8;
// Tints of the star background: 0 plain, 1 red, 2 green, 3 cyan.
using StarfieldStyle = int32_t;

class PlanetData {
 public:
  static constexpr int PLANET_COUNT = 12;

  static bool enterHyperspace(int planet);
  static MusicTrack getPlanetMusic(int planet);
  // Planets 0 to 12 (12 is the trip past the last one).
  static StarfieldStyle getStarfieldStyle(int planet);
  // Null for track 0 (without a look-up); a missing stream is the resource manager's error.
  static SoundStream* musicEnum2SoundStream(MusicTrack track);
  // The empty text outside planets 0 to 9.
  static std::string getPlanetTip(int planet);
  // The hint for a game lost on that wave (0 to 9 within the planet), drawn from the local
  // generator where a planet has two or three; the empty text where it has none.
  static std::string pickPlanetText(int planet, int waveInPlanet);
  // The resource name of a track, null for track 0 or one outside the table.
  static const char* musicName(MusicTrack track);
};
