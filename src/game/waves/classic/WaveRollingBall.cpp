#include "game/waves/classic/WaveRollingBall.h"

#include <cmath>
#include <numbers>

#include "engine/core/ErrorManager.h"
#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/Astronaut.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/UfoZapper.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverSpin.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveRollingBall, Wave, makeRegisteredObject<WaveRollingBall>)

// The class's own script message; the stub sends the base's, which runs the same body.
OXA_REMOTE_CALL(WaveRollingBallCreateWaveRPC, &WaveRollingBall::local_createWave, CallKind::Replicated)

namespace {
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
// The astronauts bank an eighth of the heading's cosine, the saucers a quarter, the birds half;
// the ball keeps its rotation at 0.
constexpr int32_t ASTRONAUT_FACING = 3;
constexpr int32_t ZAPPER_FACING = 2;
constexpr int32_t BIRD_FACING = 1;
constexpr int32_t BALL_FACING = 0;
constexpr int32_t LOOP_FOR_EVER = 1;
constexpr int32_t CHICKEN_FRAME = 24;
}  // namespace

WaveRollingBall::WaveRollingBall() { titleText = tid::WAVEROLLINGBALL; }

float WaveRollingBall::angleOf(int e, int n) { return TWO_PI * float(e) / float(n); }

EdgeRect WaveRollingBall::entryRectOf(const EdgeRect& field, float zoom) {
  const float m = ENTRY_MARGIN * zoom;
  return {field.left - m, field.top + m, field.right + m, field.bottom - m};
}

Vector3 WaveRollingBall::entryPoint(const EdgeRect& entryRect, float angle) {
  Vector3 p = projectToRectEdge(&entryRect, 0.0f, 0.0f, 0.0f, angle);
  p.y = std::fabs(p.y);
  return p;
}

Enemy* WaveRollingBall::helper_createEnemy(int32_t type) {
  switch (type) {
    case ASTRONAUT: {
      auto* astronaut = spawn<Astronaut>(nullptr, [](Astronaut* o) { Astronaut::construct(o); });
      MoverSequence::setFacingMode(astronaut->getMoverSequence(), ASTRONAUT_FACING);
      return astronaut;
    }
    case ZAPPER: {
      auto* ufo = spawn<UfoZapper>(nullptr, [](UfoZapper* o) { UfoZapper::construct(o); });
      MoverSequence::setFacingMode(ufo->getMoverSequence(), ZAPPER_FACING);
      return ufo;
    }
    case CHICKEN: {
      auto* chicken = spawn<Viruvor>(nullptr, [](Viruvor* o) { Viruvor::construct(o); });
      MoverSequence::setFacingMode(chicken->getMoverSequence(), BIRD_FACING);
      Viruvor::setSkinStyle(chicken, Viruvor::SKIN_STRIPES, CHICKEN_FRAME);
      Viruvor::setMode(chicken, Viruvor::EYES_AROUND);
      return chicken;
    }
    case CHICK: {
      Chick* chick = wavescript::chick(nullptr);
      MoverSequence::setFacingMode(chick->getMoverSequence(), BIRD_FACING);
      return chick;
    }
    default:
      OXA_ERROR("Unhandled enemy type.");
  }
}

// Ring by ring, batch by batch, enemy by enemy: the constructions' draws from the
// replicated generator follow this order on every peer.
void WaveRollingBall::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float y0 = BALL_HEIGHT * (field.top - field.bottom);

  // Two curves through the crossing at (0, y0), each leaving its end straight down: a figure
  // eight lying on its side.
  EnemyGroup* ball = wavescript::group(gc->enemyLayer);
  MoverSequence* ballSequence = ball->getMoverSequence();
  MoverSequence::setFacingMode(ballSequence, BALL_FACING);
  MoverSequence::setLoopMode(ballSequence, LOOP_FOR_EVER);
  auto* eight = spawn<MoverPath>(nullptr, [](MoverPath* o) { MoverProgress::setSpeed(o, BALL_RATE, true); });
  MoverPath::addPoint(eight, BALL_REACH, y0, 0.0f, -100.0f);
  MoverPath::addPoint(eight, -BALL_REACH, y0, 0.0f, -100.0f);
  MoverPath::closePath(eight);
  MoverSequence::addMover(ballSequence, eight);

  const EdgeRect entryRect = entryRectOf(field, zoom);
  for (int r = 0; r < RINGS; ++r) {
    const Ring& ring = RING[r];
    // One batch of the ring in play at a time.
    EnemyGroupCappedQueue* batches = wavescript::cappedQueue(nullptr, 1);
    EnemyGroup::addMember(ball, batches);
    for (int b = 0; b < ring.batches; ++b) {
      // The batch's frame stands on the ball and turns at the ring's spin.
      EnemyGroupTimedQueue* batch = wavescript::timedQueue(nullptr, double(r), RELEASE_INTERVAL, RELEASE_INTERVAL);
      EnemyGroupCappedQueue::addMember(batches, batch);
      MoverSequence* frame = batch->getMoverSequence();
      MoverSequence::placeAt(frame, Vector3(0.0f, 0.0f, 0.0f), 0.0f, nullptr);
      auto* spin = spawn<MoverSpin>(nullptr, [&](MoverSpin* o) { MoverSpin::setSpinSpeed(o, ring.spin); });
      Mover::setParent(spin, ball);
      MoverSequence::addMover(frame, spin);

      for (int e = 0; e < ring.perBatch; ++e) {
        const float theta = angleOf(e, ring.perBatch);
        const Vector3 p = entryPoint(entryRect, theta);
        Enemy* enemy = helper_createEnemy(r);
        EnemyGroupTimedQueue::addMember(batch, enemy);
        MoverSequence* sequence = enemy->getMoverSequence();
        // From beyond the edge toward the field's centre, arriving from below, in play-field
        // coordinates; cut under the blend onto the ring.
        auto* entry = spawn<MoverPath>(nullptr, [](MoverPath* o) { MoverProgress::setSpeed(o, ENTRY_RATE, true); });
        MoverPath::addPoint(entry, p.x, p.y, 0.0f, 0.0f);
        MoverPath::addPoint(entry, 0.0f, 0.0f, 0.0f, 100.0f);
        Mover::setLifetime(entry, ENTRY_LIFETIME);
        MoverSequence::addMover(sequence, entry);
        auto* place = spawn<MoverFixed>(nullptr, [&](MoverFixed* o) {
          MoverFixed::setPosition(o, ring.radius * std::cos(theta), ring.radius * std::sin(theta), theta);
        });
        Mover::setBlendIn(place, PLACE_BLEND_STYLE, PLACE_BLEND_RATE);
        Mover::setParent(place, batch);
        MoverSequence::addMover(sequence, place);
      }
    }
  }
}
