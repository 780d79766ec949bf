// libFuzzer target: the settings and high-score record of the machine, as a verified file
// from disk hands it over (the container itself has its own target). Whatever the bytes,
// the loaded record keeps its texts terminated and every field that picks a table row or a
// device setting in range, and a new score goes into the table whenever it beats an entry.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/RefusedFile.h"
#include "engine/core/SignedBlob.h"
#include "engine/core/TextUtils.h"
#include "engine/core/UserDataPath.h"
#include "game/app/GameSettings.h"

namespace {

template <size_t N>
bool terminated(const char (&text)[N]) {
  return std::memchr(text, 0, N) != nullptr;
}
bool inRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool storedBool(const bool& b) {
  uint8_t raw;
  std::memcpy(&raw, &b, 1);
  return raw <= 1;
}

bool usable(const GameSettings& s) {
  bool ok = terminated(s.productCode) && terminated(s.version) && terminated(s.reserved) &&
            terminated(s.heartbeatText);
  for (const HighScoreEntry& e : s.highScores) ok = ok && terminated(e.name) && inRange(e.difficulty, 0, 2);
  for (const bool* b : {&s.bFullScreenSetting, &s.bBilinearFilterSetting, &s.bVSyncSetting, &s.bShowFps,
                        &s.bInGameMusic, &s.bAllowCheats, &s.bTutorial, &s.bAllowWingman, &s.bSatelliteAutoFire,
                        &s.bNetworkConfigured, &s.bNamePrompt})
    ok = ok && storedBool(*b);
  ok = ok && inRange(s.detail, 0, 1) && inRange(s.videoMode, 0, 4) && inRange(s.maxFps, 1, 1000) &&
       inRange(s.soundQuality, 0, 2) && inRange(s.soundVolume, 0, 24) && inRange(s.musicVolume, 0, 24) &&
       inRange(s.sensitivity, 0, 4) && inRange(s.connectionType, 0, 3) && inRange(s.maxPlayers, 1, 4) &&
       inRange(s.chatKey, 0, 311) && inRange(s.countryIndex, 0, 240);
  for (const auto& pair : s.keys)
    for (int32_t k : pair) ok = ok && inRange(k, 0, 311);
  for (int32_t b : s.mouseButtons) ok = ok && inRange(b, 0, 2);
  return ok && s.installationId != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::fileEngine();  // the data folder
  // The record's image: the input, cut or filled with zeros to the record's length.
  std::vector<uint8_t> payload(sizeof(GameSettings), 0);
  std::memcpy(payload.data(), data, std::min(size, payload.size()));
  SignedBlob::save(getUserDataPath(true), getHighScoreFileName(), VERSION_TEXT, payload.data(),
                   static_cast<int>(payload.size()));
  // A record that the load mends is kept as a refused file; each input starts without the copy
  // of the one before, so that copies never pile up to their limit.
  std::remove(RefusedFile::copyPath(getUserDataPath(true) + getHighScoreFileName(), 1).c_str());
  auto settings = std::make_unique<GameSettings>();
  if (!usable(*settings)) std::abort();
  // A score reaches the table unless every entry holds at least as much.
  constexpr int32_t score = 1 << 30;
  bool reaches = false;
  for (const HighScoreEntry& e : settings->highScores) reaches = reaches || e.score < score;
  const int32_t at = settings->insertHighScore("Fuzz", score, 121, 2, true);
  if (reaches != (at >= 0) || at >= HIGHSCORE_COUNT) std::abort();
  if (at >= 0 && (settings->highScores[at].score != score || std::strcmp(settings->highScores[at].name, "Fuzz") != 0))
    std::abort();
  return 0;
}
