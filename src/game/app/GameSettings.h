#pragma once
// Everything the game keeps per machine: display, sound, controls, network set-up, the
// high-score table. The record's memory image is the payload of "BVM.hst", byte for byte, so
// its layout is fixed (888 bytes, little-endian) and checked at compile time.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Vector3.h"

#pragma pack(push, 1)
struct HighScoreEntry {
  uint8_t bCheated;
  uint8_t unused1[15];
  char name[16];
  int32_t score;
  int32_t wave;  // counted from 1; 121: all 120 waves won
  int32_t difficulty;
  uint8_t unused2[4];
  int64_t date;
};

struct SocketAddress4 {
  uint16_t family;
  uint16_t portNetworkOrder;
  uint32_t addressNetworkOrder;
  uint8_t zero[8];
};

inline constexpr int HIGHSCORE_COUNT = 10;
inline constexpr int KEY_ACTIONS = 7;  // left, right, up, down, primary fire, satellite fire, missile

class GameSettings {
 public:
  // Defaults, then the file when it verifies.
  GameSettings();
  // The end of the run (saveAtEnd).
  ~GameSettings();

  void setDefaults();
  void load();
  void save();
  // Adds this run's play time, then saves: once, at the end of the run.
  void saveAtEnd();
  void resetHighScores();
  // The index of the new entry, or -1 when the score does not reach the table.
  int32_t insertHighScore(const char* name, int32_t score, int32_t wave, int32_t difficulty, bool clean);

  char productCode[32];
  char version[16];
  char reserved[32];
  uint32_t installationId;
  char countryCode[2];
  uint8_t unused86[2];
  HighScoreEntry highScores[HIGHSCORE_COUNT];
  int32_t detail;
  int32_t videoMode;
  int32_t maxFps;
  bool bFullScreenSetting;
  bool bBilinearFilterSetting;
  bool bVSyncSetting;
  bool bShowFps;
  int32_t soundQuality;
  int32_t soundVolume;
  int32_t musicVolume;
  bool bInGameMusic;
  uint8_t unused677[3];
  int32_t sensitivity;
  bool bAllowCheats;
  bool bTutorial;
  bool reservedFlag;
  bool bAllowWingman;
  bool bSatelliteAutoFire;
  char heartbeatText[32];
  bool bNetworkConfigured;
  uint8_t unused722[6];
  SocketAddress4 masterServerAddress;
  int32_t connectionType;
  int32_t maxPlayers;
  int32_t heartbeatValue;
  int32_t localPort;
  int32_t unused760;
  int32_t countryIndex;
  Vector3 worldMapLocation;
  int32_t keys[KEY_ACTIONS][2];
  int32_t chatKey;
  int32_t mouseButtons[3];
  uint8_t unused852[4];
  int64_t sessionStart;
  uint32_t playSeconds;
  bool bNamePrompt;
  uint8_t unused869[19];

 private:
  // A file from disk is outside data: texts are terminated and fields that index tables are
  // brought back into their ranges, so no later reader can run off a table.
  void sanitize();
};
#pragma pack(pop)

static_assert(sizeof(HighScoreEntry) == 56);
static_assert(sizeof(GameSettings) == 888);
static_assert(offsetof(GameSettings, highScores) == 88);
static_assert(offsetof(GameSettings, detail) == 648);
static_assert(offsetof(GameSettings, heartbeatText) == 689);
static_assert(offsetof(GameSettings, masterServerAddress) == 728);
static_assert(offsetof(GameSettings, worldMapLocation) == 768);
static_assert(offsetof(GameSettings, keys) == 780);
static_assert(offsetof(GameSettings, sessionStart) == 856);
static_assert(offsetof(GameSettings, bNamePrompt) == 868);

std::string getHighScoreFileName();
