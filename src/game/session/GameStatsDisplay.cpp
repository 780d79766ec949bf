/*
 * Turns three ProfileRecords into lines of text with positions and prints them. One table pairs
 * each label with a member pointer, so row k reads the same field from the wave, the planet and
 * the game. The layout is worked out without a font; draw then chooses the font for each line and
 * prints it.
 */
#include "game/session/GameStatsDisplay.h"

#include <cstdint>

#include "engine/core/TextUtils.h"
#include "engine/media/FontQuad.h"
#include "game/app/GameState.h"
#include "game/app/ProfileRecord.h"
#include "game/session/GameController.h"

namespace {
// The counters shown, by row: the label and the field.
const struct {
  // The label is also the format, so it needs exactly one %d for the int32_t field. A new row
  // needs ROW_COUNT raised with it: too many entries do not compile, too few leave null labels and
  // fields.
  const char* label;
  int32_t ProfileRecord::*field;
} ROWS[GameStatsDisplay::ROW_COUNT] = {
    {"score: %d", &ProfileRecord::score},
    {"shotsFired: %d", &ProfileRecord::shotsFired},
    {"shotsImpacted: %d", &ProfileRecord::shotsImpacted},
    {"missilesUsed: %d", &ProfileRecord::missilesUsed},
    {"livesLost: %d", &ProfileRecord::livesLost},
    {"powerupsSpawned: %d", &ProfileRecord::powerupsSpawned},
    {"powerupsCollected: %d", &ProfileRecord::powerupsCollected},
    {"foodSpawned: %d", &ProfileRecord::foodSpawned},
    {"foodCollected: %d", &ProfileRecord::foodCollected},
    {"coinsSpawned: %d", &ProfileRecord::coinsSpawned},
    {"coinsCollected: %d", &ProfileRecord::coinsCollected},
    {"keysAvailable: %d", &ProfileRecord::keysAvailable},
    {"keysSpawned: %d", &ProfileRecord::keysSpawned},
    {"keysCollected: %d", &ProfileRecord::keysCollected},
    {"enemiesSpawned: %d", &ProfileRecord::enemiesSpawned},
    {"enemiesKilled: %d", &ProfileRecord::enemiesKilled},
    {"largestMultikill: %d", &ProfileRecord::largestMultikill},
    {"wavesFlown: %d", &ProfileRecord::wavesFlown},
    {"satelliteShotsFired: %d", &ProfileRecord::satelliteShotsFired},
};
// Row 0 is at -100 and row 18 at -280, clear of the time lines, which end at -40.
float rowY(int k) { return -100.0f - 10.0f * float(k); }
}  // namespace

std::vector<GameStatsDisplay::Line> GameStatsDisplay::lines(const ProfileRecord& wave, const ProfileRecord& planet,
                                                            const ProfileRecord& game) {
  std::vector<Line> out;
  out.push_back({formatString("wave time: %.3lf", wave.time), 0.0f, 0.0f, true});
  out.push_back({formatString("planet time: %.3lf", planet.time), 0.0f, -20.0f, true});
  out.push_back({formatString("game time: %.3lf", game.time), 0.0f, -40.0f, true});
  // The columns run towards negative x, at 0, -50 and -100, and share rowY, so row 3 is at -130 in
  // each.
  for (int k = 0; k < ROW_COUNT; ++k) out.push_back({formatString(ROWS[k].label, wave.*ROWS[k].field), 0.0f, rowY(k), false});
  for (int k = 0; k < ROW_COUNT; ++k) out.push_back({formatString("%d", planet.*ROWS[k].field), -50.0f, rowY(k), false});
  for (int k = 0; k < ROW_COUNT; ++k) out.push_back({formatString("%d", game.*ROWS[k].field), -100.0f, rowY(k), false});
  return out;
}

void GameStatsDisplay::draw(const GameController& gc) {
  // Without a game state nothing is printed; a single missing font drops only its own lines.
  FontQuad* small = gameState ? gameState->pFontSmall : nullptr;
  FontQuad* tiny = gameState ? gameState->pFontTiny : nullptr;
  for (const Line& l : lines(gc.waveStats, gc.planetStats, gc.gameStats)) {
    FontQuad* font = l.bTime ? small : tiny;
    if (font) font->print(l.x, l.y, 0.0f, 0xFFFFFFFF, 0, l.text);
  }
}
