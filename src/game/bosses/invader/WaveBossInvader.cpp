/*
 * Builds the ship from a table of tiles. The create body lays a closed path, sets an anchor group
 * riding on it, hangs one block per filled cell on the anchor, and links the blocks last. Blocks
 * are placed relative to the anchor, so moving the anchor moves the whole ship.
 */
#include "game/bosses/invader/WaveBossInvader.h"

#include <array>

#include "engine/core/RemoteCall.h"
#include "game/bosses/invader/BossInvader.h"
#include "game/core/Spawn.h"
#include "game/enemies/EnemyGroup.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveBossInvader, Wave, makeRegisteredObject<WaveBossInvader>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveBossInvaderStartWaveRPC, &WaveBossInvader::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveBossInvaderCreateWaveRPC, &WaveBossInvader::local_createWave, CallKind::Replicated)

namespace {
constexpr int32_t CURVED_PATH = 1;
constexpr int32_t BLEND_LINEAR = 1;
constexpr float BLEND_RATE = 1.0f;  // onto the path within a second
// The zig-zag: two passes of a 200-wide step, 50 down each, the second pass 100 lower.
constexpr float HALF_SWEEP = 100.0f;
constexpr float STEP_DOWN = 50.0f;
constexpr float PASS_DROP = 100.0f;
}  // namespace

const int8_t WaveBossInvader::LAYOUT[ROWS][COLUMNS] = {
    {0, 0, 0, 0, 0, 2, 1, 1, 1, 3, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 2, 1, 4, 6, 5, 1, 3, 0, 0, 0, 0},
    {0, 0, 6, 0, 1, 7, 1, 1, 1, 7, 1, 0, 6, 0, 0},
    {0, 2, 1, 1, 1, 2, 3, 6, 2, 3, 1, 1, 1, 3, 0},
    {2, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 1, 3},
    {1, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 1, 1},
    {5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4},
    {0, 4, 0, 4, 0, 4, 0, 0, 0, 5, 0, 5, 0, 5, 0},
};

WaveBossInvader::WaveBossInvader() { titleText = tid::WAVEBOSSINVADER; }

void WaveBossInvader::local_startWave() { WaveStarts::startBossWave(this); }

// Off-grid cells give the same -1 as empty ones, so callers may ask for neighbours without
// checking the edges. Column 5 of row 0 holds 2 and gives tile 1.
int32_t WaveBossInvader::tileAt(int32_t i, int32_t j) {
  if (i < 0 || i >= COLUMNS || j < 0 || j >= ROWS) return -1;
  return LAYOUT[j][i] - 1;
}

// Column 5, row 1 gives 5/14 * 504 - 252 = -72 across and 126 - 252/7 = 90 up. The divisors are
// one less than the counts, so the outer cells land exactly on the edges.
Vector3 WaveBossInvader::cellOffset(int32_t i, int32_t j) {
  const float across = static_cast<float>(i) / static_cast<float>(COLUMNS - 1);
  const float down = static_cast<float>(j) / static_cast<float>(ROWS - 1);
  return Vector3(across * 504.0f - 252.0f, 126.0f - down * 252.0f, 0.0f);
}

void WaveBossInvader::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float h = field.top - field.bottom;
  // A quarter of the field's height: a field 600 high gives 150, and the two passes then run at
  // 150 and 100, and at 50 and 0.
  const float y0 = h * 0.5f * 0.5f;

  NetBezierPath* path = wavescript::sharedPath(gc, CURVED_PATH, PATH_SCROLL, 0.0f);
  for (const float y : {y0, y0 - PASS_DROP}) {
    NetBezierPath::addPoint(path, -HALF_SWEEP, y, 0.0f, 0.0f);
    NetBezierPath::addPoint(path, HALF_SWEEP, y, 0.0f, 0.0f);
    NetBezierPath::addPoint(path, HALF_SWEEP, y - STEP_DOWN, 0.0f, 0.0f);
    NetBezierPath::addPoint(path, -HALF_SWEEP, y - STEP_DOWN, 0.0f, 0.0f);
  }
  // Closing comes after the last point, and joins the lowest left corner back to the first one at
  // the top left.
  NetBezierPath::close(path);

  // The anchor starts half a screen above the top edge and glides onto the scrolling point.
  EnemyGroup* anchor = wavescript::group(gc->enemyLayer);
  MoverSequence* sequence = anchor->getMoverSequence();
  MoverSequence::setFacingMode(sequence, 0);
  MoverSequence::placeAt(sequence, Vector3(-HALF_SWEEP, h, 0.0f), 0.0f, nullptr);
  auto* ride = spawn<MoverNetPathPoint>(nullptr, [&](MoverNetPathPoint* m) { MoverNetPathPoint::setParams(m, path, 0.0f); });
  Mover::setBlendIn(ride, BLEND_LINEAR, BLEND_RATE);
  MoverSequence::addMover(sequence, ride);

  // Column by column, top to bottom: the order of the blocks' ids.
  std::array<std::array<BossInvader*, ROWS>, COLUMNS> blocks{};
  for (int32_t i = 0; i < COLUMNS; ++i)
    for (int32_t j = 0; j < ROWS; ++j) {
      const int32_t tile = tileAt(i, j);
      if (tile < 0) continue;
      auto* block = spawn<BossInvader>(nullptr, [&](BossInvader* b) { BossInvader::construct(b, tile); });
      // With the anchor as parent, the offset is read from the ship's centre and not from the
      // field's.
      MoverSequence::placeAt(block->getMoverSequence(), cellOffset(i, j), 0.0f, anchor);
      EnemyGroup::addMember(anchor, block);
      blocks[size_t(i)][size_t(j)] = block;
    }
  // The tile is tested before the array is read, which keeps indices such as column -1 or row 8
  // from reaching it.
  const auto at = [&](int32_t i, int32_t j) -> BossInvader* {
    return tileAt(i, j) < 0 ? nullptr : blocks[size_t(i)][size_t(j)];
  };
  // Linking needs a second pass because a block's lower right neighbour is in the next column and
  // is made after it. The block at column 5, row 0 gets those at columns 5, 4 and 6 of row 1. The
  // bottom row gets three nulls and is open from the start, as is column 7 of row 6, which has
  // only empty cells beneath it.
  for (int32_t i = 0; i < COLUMNS; ++i)
    for (int32_t j = 0; j < ROWS; ++j)
      if (BossInvader* block = at(i, j)) BossInvader::linkParts(block, at(i, j + 1), at(i - 1, j + 1), at(i + 1, j + 1));
}
