#include "game/waves/classic/WaveSwimming.h"

#include <numbers>

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverPathWeave.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveSwimming, Wave, makeRegisteredObject<WaveSwimming>)

// The class's own createWave message; the stubs send the base's, which runs the same body.
OXA_REMOTE_CALL(WaveSwimmingCreateWaveRPC, &WaveSwimming::local_createWave, CallKind::Replicated)

WaveSwimming::WaveSwimming() {
  titleText = tid::WAVESWIMMING;
  bKillBonus = true;
}

float WaveSwimming::heightOf(float halfHeight, float draw) { return -0.5f * halfHeight + draw; }

void WaveSwimming::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float hh = (field.top - field.bottom) * 0.5f;
  // A tenth of the half-width beyond the edge, on either side.
  const float beyond = (field.right - field.left) * 0.5f * 1.1f;
  const float heightRange = 0.9f * hh - (-0.5f * hh);
  // One weave every two seconds.
  const double weaveFrequency = double(std::numbers::pi_v<float>);
  NetRandom& random = netRole()->random;

  EnemyGroupTimedQueue* schools =
      wavescript::timedQueue(gc->enemyLayer, 0.0, SCHOOL_INTERVAL_MIN, SCHOOL_INTERVAL_MAX);
  for (int i = 0; i < SCHOOLS; ++i) {
    EnemyGroupTimedQueue* school = wavescript::timedQueue(nullptr, 0.0, SWIMMER_INTERVAL, SWIMMER_INTERVAL);
    EnemyGroupTimedQueue::addMember(schools, school);
    // The draws in this order on every peer: start height, end height, size.
    const float from = heightOf(hh, random.getF(heightRange));
    const float to = heightOf(hh, random.getF(heightRange));
    const int size = int(random.getI(SIZE_CHOICES)) + SMALLEST_SCHOOL;
    const float d = directionOf(i);
    for (int j = 0; j < size; ++j) {
      auto* chicken = spawn<Viruvor>(nullptr, [](Viruvor* o) { Viruvor::construct(o); });
      EnemyGroupTimedQueue::addMember(school, chicken);
      // Colours shift by three from one school to the next.
      Viruvor::setSkinStyle(chicken, Viruvor::SKIN_STRIPES, 3 * i + j);
      Viruvor::setMode(chicken, Viruvor::EYES_ON_PLAYER);
      MoverSequence* sequence = chicken->getMoverSequence();
      auto* swim = spawn<MoverPathWeave>(nullptr, [&](MoverPathWeave* o) {
        MoverPathWeave::setup(o, SWIM_RATE, true, WEAVE_AMPLITUDE, weaveFrequency, 0.0f, WEAVE_HEADING_WEIGHT);
      });
      MoverPath::setPathStyle(swim, STRAIGHT_PATH);
      MoverPath::addPoint(swim, -d * beyond, from, 0.0f, 0.0f);
      MoverPath::addPoint(swim, d * beyond, to, 0.0f, 0.0f);
      MoverSequence::addMover(sequence, swim);
      // Across the far edge the chicken leaves without dying.
      wavescript::removal(sequence);
    }
  }
}
