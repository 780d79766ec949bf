#include "game/waves/fences/WaveFenceGrid.h"

#include <cmath>

#include "engine/core/ObjectRef.h"
#include "engine/core/RemoteCall.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Fence.h"
#include "game/enemies/Viruvor.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverToPoint.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveFenceGrid, Wave, makeRegisteredObject<WaveFenceGrid>)
// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveFenceGridStartWaveRPC, &WaveFenceGrid::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveFenceGridCreateWaveRPC, &WaveFenceGrid::local_createWave, CallKind::Replicated)

namespace {
constexpr float HEADING_DOWN = float(M_PI / 2.0);
}  // namespace

WaveFenceGrid::WaveFenceGrid() {
  titleText = tid::WAVEFENCEGRID;
  bKillBonus = true;
}

void WaveFenceGrid::local_startWave() { WaveStarts::startWaveZoomVariant1(this); }

Fence* WaveFenceGrid::fenceBetween(EnemyGroup* row, GameObject* a, GameObject* b, float inset) {
  if (!a || !b) return nullptr;
  auto* fence = spawn<Fence>(
      nullptr, [&](Fence* f) { Fence::construct(f, a, b, inset, 1.0f, FENCE_ON, FENCE_OFF, 0.0); });
  EnemyGroup::addMember(row, fence);
  return fence;
}

void WaveFenceGrid::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float w = field.right - field.left;
  const float h = field.top - field.bottom;
  NetRandom& random = netRole()->random;
  const bool bArmoured = variant != 0;
  const float c = cellWidth(variant, w);

  EnemyGroupTimedQueue* queue = wavescript::timedQueue(gc->enemyLayer, 0.0, ROW_INTERVAL, ROW_INTERVAL);
  // The chickens of this row and of the one before by column. Only a row's own columns are
  // written, so a narrower row keeps the entries of the wider one before it; the entries are
  // weak, read null once their chicken is gone.
  ObjectRef current[TABLE];
  ObjectRef previous[TABLE];
  auto at = [](const ObjectRef& ref) { return static_cast<GameObject*>(ref.get()); };
  for (int r = 0; r < ROWS; ++r) {
    auto* row = spawn<EnemyGroup>(nullptr, [](EnemyGroup* g) { Enemy::construct(g); });
    EnemyGroupTimedQueue::addMember(queue, row);
    const int n = chickensInRow(variant, r);
    for (int k = 0; k < n; ++k) {
      // Centred on the middle, each chicken anywhere in its cell, a little above or below the
      // others.
      const float x = (float(k) - float(n) / 2.0f + 0.5f) * c + random.getF(c) - 0.5f * c;
      const float d = (random.getF(2.0f) - 1.0f) * h / 12.0f;
      Viruvor* chicken = bArmoured ? spawn<ViruvorRicochet>(nullptr, [](ViruvorRicochet* o) { Viruvor::construct(o); })
                                   : spawn<Viruvor>(nullptr, [](Viruvor* o) { Viruvor::construct(o); });
      Viruvor::setSkinStyle(chicken, bArmoured ? Viruvor::SKIN_METAL : Viruvor::SKIN_STRIPES, SKIN_FRAME + r);
      Viruvor::setMode(chicken, Viruvor::EYES_ON_PLAYER);
      EnemyGroup::addMember(row, chicken);
      MoverSequence* sequence = chicken->getMoverSequence();
      MoverSequence::placeAt(sequence, Vector3(x, ENTRY_HEIGHT * h + d, 0.0f), HEADING_DOWN, nullptr);
      auto* sink = spawn<MoverToPoint>(
          nullptr, [&](MoverToPoint* m) { MoverToPoint::setTarget(m, SINK_SPEED, false, x, -ENTRY_HEIGHT * h); });
      MoverSequence::addMover(sequence, sink);
      // Through the field: gone without a death.
      wavescript::removal(sequence);
      current[k].setTarget(chicken);
    }
    // Always columns 0-1 and 1-2, whatever the row's width: the last row's second fence runs to
    // the chicken the row before left in column 2.
    fenceBetween(row, at(current[0]), at(current[1]), ROW_INSET);
    fenceBetween(row, at(current[1]), at(current[2]), ROW_INSET);
    for (int k = 0; k < n; ++k) {
      if (!previous[k].get()) continue;
      if (random.getF(1.0f) < COLUMN_CHANCE) fenceBetween(row, at(current[k]), at(previous[k]), columnInset(variant));
    }
    for (int k = 0; k < TABLE; ++k) previous[k].setTarget(current[k].get());
  }
}
