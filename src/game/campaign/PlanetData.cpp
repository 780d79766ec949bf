/*
 * Answers questions about a planet or a music track from constant tables, and builds tip and hint
 * texts on request. Planet rows hold track numbers, which a second table turns into resource names
 * for the stream lookup. Tips that name a control are formatted with its key or button name; the
 * rest are plain language texts.
 */
#include "game/campaign/PlanetData.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextUtils.h"
#include "engine/media/SoundStream.h"
#include "platform/input/DirectInputKeys.h"
#include "game/app/GameState.h"
#include "text/Language.h"

namespace {

struct PlanetRow {
  bool bHyperspaceAfter;
  MusicTrack music;
  StarfieldStyle starfield;
  TextId tip;  // 0: no tip
};

// One row per planet, as the chapters run.
constexpr PlanetRow PLANETS[PlanetData::PLANET_COUNT] = {
    {true, 1, 0, tid::TIPAUTOFIRE},        {false, 2, 0, tid::TIPMISSILES},
    {true, 3, 0, tid::TIPHEAT},            {true, 6, 0, tid::TIPSIMULTANEOUSFIRE},
    {true, 1, 0, tid::TIPOVERHEAT},        {false, 2, 0, tid::TIPSLOWFIRE},
    {true, 3, 2, tid::TIPKEYS},            {true, 6, 1, tid::TIPWEAKNESS},
    {true, 1, 0, tid::TIPPAUSE},           {true, 2, 3, tid::TIPRESISTMISSILES},
    {true, 3, 0, 0},                       {false, 7, 0, 0},
};

// Indexed by track number, so a name's position is its number; reordering would change what
// existing numbers play.
constexpr const char* MUSIC_NAMES[MUSIC_TRACK_COUNT] = {
    nullptr, "musicGame1", "musicGame2", "musicGame3", "musicBossFight", "musicEggCannon", "musicWin", "musicTheme",
};

constexpr int MISSILE_ACTION = 6;  // the seventh key action and the third mouse button

std::string text(TextId id) {
  // With no language chosen the index is negative, and an empty text is returned before any
  // lookup.
  if (!oxa || !oxa->pLanguage || oxa->pLanguage->currentLanguage < 0) return "";
  return oxa->pLanguage->getText(id);
}

std::string keyName(int code) {
  if (!oxa || !oxa->pOxaInput || code < 0 || code >= KEY_ENTRY_COUNT) return "";
  return oxa->pOxaInput->keyNames[code];
}

// The missile binding of the player's controls: the mouse button's text and the key's name.
std::string missileTip() {
  int button = 0, key = 0;
  if (gameState) {
    button = gameState->settings.mouseButtons[2];
    key = gameState->settings.keys[MISSILE_ACTION][0];
  }
  if (button < 0 || button > 2) button = 0;
  const std::string format = text(tid::TIPMISSILES);
  const std::string click = text(static_cast<TextId>(tid::ENUMCONTROLSMOUSEBUTTON0 + button));
  return formatString(format.c_str(), click.c_str(), keyName(key).c_str());
}

}  // namespace

const char* PlanetData::musicName(MusicTrack track) {
  return track > 0 && track < MUSIC_TRACK_COUNT ? MUSIC_NAMES[track] : nullptr;
}

bool PlanetData::enterHyperspace(int planet) {
  if (!(planet >= 0 && planet < PLANET_COUNT)) ::fatalAssertion("planet<12", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  return PLANETS[planet].bHyperspaceAfter;
}

MusicTrack PlanetData::getPlanetMusic(int planet) {
  if (planet < 0 || planet >= PLANET_COUNT) OXA_ERROR("Should not be here");
  return PLANETS[planet].music;
}

StarfieldStyle PlanetData::getStarfieldStyle(int planet) {
  // The trip past the last planet has no row, so 12 is answered before the range test would reject
  // it.
  if (planet == PLANET_COUNT) return 0;
  if (planet < 0 || planet > PLANET_COUNT) OXA_ERROR("Should not be here");
  return PLANETS[planet].starfield;
}

SoundStream* PlanetData::musicEnum2SoundStream(MusicTrack track) {
  if (track == MUSIC_NONE) return nullptr;
  const char* name = musicName(track);
  // Track 0 has already returned; other numbers outside 1 to 7 have no name, so 8 ends in this
  // error.
  if (!name) OXA_ERROR("Should not be here.");
  return oxa->pResourceManager->get<SoundStream>(name);
}

std::string PlanetData::getPlanetTip(int planet) {
  // Rows 10 and 11 carry tip 0, and stopping at 9 keeps that number from being looked up as a text
  // id.
  if (planet < 0 || planet > 9) return "";
  const TextId tip = PLANETS[planet].tip;
  // These two texts have places for control names and are formatted; planet 1 takes this branch,
  // planet 8 the next.
  if (tip == tid::TIPMISSILES) return missileTip();
  if (tip == tid::TIPPAUSE) return formatString(text(tid::TIPPAUSE).c_str(), keyName(DIK_ESCAPE).c_str());
  return text(tip);
}

std::string PlanetData::pickPlanetText(int planet, int waveInPlanet) {
  switch (planet) {
    case 1:
    case 4:
    case 8:
      // Planets 1, 4 and 8 end with the crab bosses, waves 19, 49 and 89 of the wave table, so
      // their hints belong to the tenth wave alone.
      if (waveInPlanet != 9) return "";
      return text(gameRandom() % 2 == 0 ? tid::TIPCRAB1 : tid::TIPCRAB2);
    case 7:
      if (waveInPlanet < 8) {
        static constexpr TextId SUPERNOVA[3] = {tid::TIPSUPERNOVA1, tid::TIPSUPERNOVA2, tid::TIPSUPERNOVA3};
        return text(SUPERNOVA[gameRandom() % 3]);
      }
      // Waves 0 to 7 were answered above, so wave 8 gives no hint here and wave 9 the boss's.
      return waveInPlanet == 9 ? text(tid::TIPAPPLECORE) : "";
    case 9:
      if (waveInPlanet != 9) return "";
      return text(gameRandom() % 2 == 0 ? tid::TIPCHEF1 : tid::TIPCHEF2);
    default:
      return "";
  }
}
