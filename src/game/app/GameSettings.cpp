/*
 * Fills one fixed-layout settings record with defaults, lays the signed file's record over it and
 * brings outside values back into range. Construction runs setDefaults and then load; destruction
 * runs saveAtEnd, which adds the run's seconds and writes the record back. Because the whole
 * object is copied as raw bytes in both directions, its fields must stay plain data: a string,
 * pointer or virtual method added to the class would be overwritten. The high-score table lives in
 * the same record and is kept in descending order of score.
 */
#include "game/app/GameSettings.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <ctime>

#include "engine/core/GameRandom.h"
#include "engine/core/LogWarning.h"
#include "engine/core/SignedBlob.h"
#include "engine/core/TextUtils.h"
#include "engine/core/UserDataPath.h"
#include "game/app/StoredBool.h"
#include "game/app/StoredRange.h"
#include "game/app/StoredText.h"

static_assert(std::endian::native == std::endian::little, "the record is stored in its memory image");

namespace {

int64_t now() { return static_cast<int64_t>(std::time(nullptr)); }

// Joins the low 16 bits of two draws, the first draw giving the lower half: draws of 0x12345 and
// 0xABCD give 0xABCD2345.
uint32_t randomWord() {
  const uint32_t low = gameRandom();
  const uint32_t high = gameRandom();
  return (high << 16) | (low & 0xFFFFu);
}

// One row per action in the order given at KEY_ACTIONS, with two alternative keys each. The array
// is copied whole into keys, so both must keep the same shape.
constexpr int32_t DEFAULT_KEYS[KEY_ACTIONS][2] = {{203, 30}, {205, 32}, {200, 17}, {208, 45},
                                                  {57, 42},  {50, 29},  {28, 56}};

const char* const LOAD = "GameSettings::load";

void keepInRange(int32_t& field, int32_t lo, int32_t hi, int32_t fallback, const char* name) {
  ::keepInRange(field, lo, hi, fallback, LOAD, name);
}

// The world map is a few thousand units across; z -1 means "no place chosen".
constexpr float MAX_MAP_COORDINATE = 100000.0f;

}  // namespace

std::string getHighScoreFileName() { return getProductCode() + ".hst"; }

// The defaults must be in place before load, which leaves them standing when no file verifies.
GameSettings::GameSettings() {
  for (HighScoreEntry& e : highScores) {
    std::memset(&e, 0, 16);
    e.date = now();
  }
  masterServerAddress = SocketAddress4{2, 0, 0, {}};
  sessionStart = now();
  setDefaults();
  load();
}

// Destroying any GameSettings object writes the file, so a copy made by value would save as well.
// Pass the record by reference.
GameSettings::~GameSettings() { saveAtEnd(); }

void GameSettings::saveAtEnd() {
  // The subtraction wraps in 32 bits and is then read as signed, so a clock set back during the
  // run gives a negative span that is not added. A run from 1000 to 1600 adds 600 seconds.
  // sessionStart is not moved on, so a second call would count the same time again.
  const auto elapsed = static_cast<int32_t>(static_cast<uint32_t>(now()) - static_cast<uint32_t>(sessionStart));
  if (elapsed > 0) playSeconds += static_cast<uint32_t>(elapsed);
  save();
}

void GameSettings::setDefaults() {
  // Random words cover the whole record first, so bytes that no line below sets, such as the
  // unused ones, are random in a new file. Every field that is read later therefore needs its own
  // assignment here.
  uint32_t words[sizeof(GameSettings) / 4];
  for (uint32_t& w : words) w = randomWord();
  std::memcpy(static_cast<void*>(this), words, sizeof words);

  std::memcpy(productCode, "BVM", 4);
  std::memcpy(version, VERSION_TEXT, 8);
  reserved[0] = '\0';
  countryCode[0] = countryCode[1] = '-';
  // Zero means "not drawn yet": load replaces it with a random word once the file has had its
  // chance to supply one.
  installationId = 0;
  resetHighScores();

  detail = 1;
  videoMode = 4;
  maxFps = 100;
  bFullScreenSetting = true;
  bBilinearFilterSetting = true;
  bVSyncSetting = false;
  bShowFps = false;
  soundQuality = 1;
  soundVolume = 24;
  musicVolume = 15;
  bInGameMusic = true;
  sensitivity = 2;
  bAllowCheats = false;
  bTutorial = true;
  reservedFlag = false;
  bAllowWingman = true;
  bSatelliteAutoFire = false;
  heartbeatText[0] = '\0';
  bNetworkConfigured = false;
  masterServerAddress = SocketAddress4{2, 0, 0, {}};
  connectionType = 2;
  maxPlayers = 4;
  heartbeatValue = 2;
  localPort = 0;
  unused760 = 0;
  countryIndex = 0;
  worldMapLocation = Vector3{0.0f, 0.0f, -1.0f};
  std::memcpy(keys, DEFAULT_KEYS, sizeof keys);
  chatKey = 20;
  mouseButtons[0] = 0, mouseButtons[1] = 1, mouseButtons[2] = 2;
  sessionStart = now();
  playSeconds = 0;
  bNamePrompt = true;
}

// Makes ten sample entries already in descending order, from 100000 points at wave 10 down to
// 10000 points at wave 1.
void GameSettings::resetHighScores() {
  for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
    HighScoreEntry& e = highScores[i];
    std::memset(&e, 0, 16);
    e.name[0] = '\0';
    e.score = 100000 - 10000 * i;
    e.wave = 10 - i;
    e.difficulty = 0;
    e.date = now();
  }
}

// Relies on the table being in descending order. An equal score goes below those already there: in
// the default table 80000 passes entries 0 to 2 and lands at index 3, while 10000 only ties with
// the last entry and returns -1.
int32_t GameSettings::insertHighScore(const char* name, int32_t score, int32_t wave, int32_t difficulty, bool clean) {
  int i = 0;
  while (i < HIGHSCORE_COUNT && highScores[i].score >= score) ++i;
  if (i == HIGHSCORE_COUNT) return -1;
  // Moves the lower entries down one place and drops the last. For index 3, six entries move (3 to
  // 8 become 4 to 9); for index 9 the count is zero.
  std::memmove(&highScores[i + 1], &highScores[i], sizeof(HighScoreEntry) * (HIGHSCORE_COUNT - 1 - i));
  HighScoreEntry& e = highScores[i];
  std::memset(&e, 0, 16);
  std::memset(e.name, 0, sizeof e.name);
  // At most 15 characters are copied into the zeroed field, so the name stays terminated. A null
  // name is stored as an empty one.
  std::strncpy(e.name, name ? name : "", sizeof e.name - 1);
  e.score = score;
  e.wave = wave;
  e.difficulty = difficulty;
  e.date = now();
  e.bCheated = clean ? 0 : 1;
  return i;
}

void GameSettings::load() {
  // The defaults need no mending: only a file's record is put right.
  SignedBlob::load(getUserDataPath(true), getHighScoreFileName(), VERSION_TEXT, static_cast<void*>(this),
                   sizeof(GameSettings), [this] { sanitize(); });
  // The file carries the start of an earlier run. Left as it is, the time between the two runs
  // would be counted as play.
  if (sessionStart < now()) sessionStart = now();
  if (installationId == 0) installationId = randomWord();
}

void GameSettings::save() {
  SignedBlob::save(getUserDataPath(true), getHighScoreFileName(), VERSION_TEXT, static_cast<const void*>(this),
                   sizeof(GameSettings));
}

// The fallbacks of the single number fields repeat the values in setDefaults, so change both
// together.
void GameSettings::sanitize() {
  keepStoredText(productCode, LOAD, "productCode");
  keepStoredText(version, LOAD, "version");
  keepStoredText(reserved, LOAD, "reserved");
  keepStoredText(heartbeatText, LOAD, "heartbeatText");
  // The two letters have no terminator, so they are checked byte by byte instead of as a text.
  for (char& c : countryCode) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-') continue;
    logWarning(LOAD, "country code byte %d is not a letter; using '-'.", static_cast<unsigned char>(c));
    c = '-';
  }
  for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
    HighScoreEntry& e = highScores[i];
    keepStoredText(e.name, LOAD, formatString("high score %d name", i).c_str());
    // An unclear mark counts as cheated, not as clean.
    if (e.bCheated > 1) {
      logWarning(LOAD, "high score %d cheat mark %d is not 0 or 1; using 1.", i, e.bCheated);
      e.bCheated = 1;
    }
    // No game ends below zero or before its first wave; 121 is all 120 waves won.
    keepInRange(e.score, 0, INT32_MAX, 0, "score");
    keepInRange(e.wave, 1, 121, 1, "wave");
    keepInRange(e.difficulty, 0, 2, 0, "difficulty");
    if (e.date < 0) {
      logWarning(LOAD, "high score %d date %lld is before 1970; using now.", i, static_cast<long long>(e.date));
      e.date = now();
    }
  }
  // A byte from the file may be neither 0 nor 1, and reading such a byte as a bool is undefined. A
  // new bool in the record must be added to this list.
  for (bool* b : {&bFullScreenSetting, &bBilinearFilterSetting, &bVSyncSetting, &bShowFps, &bInGameMusic,
                  &bAllowCheats, &bTutorial, &reservedFlag, &bAllowWingman, &bSatelliteAutoFire, &bNetworkConfigured,
                  &bNamePrompt})
    keepStoredBool(*b);
  keepInRange(detail, 0, 1, 1, "detail");
  // 4 is valid although the mode tables end at 3: applySettings then uses the desktop size.
  keepInRange(videoMode, 0, 4, 4, "videoMode");
  // applySettings divides by this value, so zero must not get through.
  keepInRange(maxFps, 1, 1000, 100, "maxFps");
  keepInRange(soundQuality, 0, 2, 1, "soundQuality");
  keepInRange(soundVolume, 0, 24, 24, "soundVolume");
  keepInRange(musicVolume, 0, 24, 15, "musicVolume");
  keepInRange(sensitivity, 0, 4, 2, "sensitivity");
  if (masterServerAddress.family != 2) {
    logWarning(LOAD, "master server address family %d is not IPv4; the address is cleared.",
               masterServerAddress.family);
    masterServerAddress = SocketAddress4{2, 0, 0, {}};
  }
  keepInRange(connectionType, 0, 3, 2, "connectionType");
  keepInRange(maxPlayers, 1, 4, 4, "maxPlayers");
  keepInRange(heartbeatValue, 0, 3600, 2, "heartbeatValue");
  keepInRange(localPort, 0, 65535, 0, "localPort");
  keepInRange(unused760, 0, 0, 0, "unused760");
  for (auto& pair : keys)
    for (int32_t& k : pair) keepInRange(k, 0, 311, 0, "key");
  keepInRange(chatKey, 0, 311, 20, "chatKey");
  for (int32_t& b : mouseButtons) keepInRange(b, 0, 2, 0, "mouseButton");  // left, right, middle
  keepInRange(countryIndex, 0, 240, 0, "countryIndex");  // the country list has 241 rows
  // One bad coordinate, NaN and infinity included, discards the whole place. The loop walks copies
  // of the three values, and the break keeps the warning to one.
  for (float v : {worldMapLocation.x, worldMapLocation.y, worldMapLocation.z}) {
    if (std::isfinite(v) && std::fabs(v) <= MAX_MAP_COORDINATE) continue;
    logWarning(LOAD, "world map location %g is out of range; no place is chosen.", static_cast<double>(v));
    worldMapLocation = Vector3{0.0f, 0.0f, -1.0f};
    break;
  }
}
