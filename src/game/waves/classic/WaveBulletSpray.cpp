/*
 * Sends a timed stream of chickens across the field while the view turns, both driven by one angle
 * curve. Creation samples the curve once per chicken, by its place in the stream, and fixes each
 * flight in advance; the tick samples it by elapsed time. The two stay in step because 64 releases
 * 0.4 s apart span the curve's 25.6 s, so a change to the count, interval or curve length must
 * keep that product.
 */
#include "game/waves/classic/WaveBulletSpray.h"

#include <cmath>

#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/core/GameMath.h"
#include "game/core/GameRole.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveBulletSpray, Wave, makeRegisteredObject<WaveBulletSpray>)

// The class's own createWave message; the stub sends the base's, which runs the same body.
OXA_REMOTE_CALL(WaveBulletSprayCreateWaveRPC, &WaveBulletSpray::local_createWave, CallKind::Replicated)

namespace {
constexpr float HALF_PI = 1.5707963705062866f;
constexpr float PI = 3.1415927410125732f;
constexpr float FOUR_PI = 12.566370964050293f;
constexpr float SWING_START = 0.39269909262657166f;  // pi/8
constexpr float SWING_GROWTH = 1.1780972480773926f;  // 3pi/8
// The spread of the entry directions and of the headings: [-pi/16, pi/16).
constexpr float JITTER_RANGE = 0.39269909262657166f;
constexpr float HALF_JITTER = 0.19634954631328583f;
constexpr int32_t FIRST_FRAME = 48;
}  // namespace

WaveBulletSpray::WaveBulletSpray() { titleText = tid::WAVEBULLETSPRAY; }

// The cosine starts at its peak: f = 0 gives 5pi/8, f = 0.25 gives pi/2 - 7pi/32 = 9pi/32, and f =
// 1 gives pi.
float WaveBulletSpray::sprinklerAngle(float f) {
  const float halfWidth = SWING_START + SWING_GROWTH * f;
  return HALF_PI + halfWidth * std::cos(FOUR_PI * f);
}

int32_t WaveBulletSpray::bodyFrameOf(int i) {
  const float f = float(i) / float(CHICKENS);
  // The cast truncates: chicken 1 gets 47.25, so frame 47, and chicken 63 gets 0.75, so frame 0.
  return int32_t(float(FIRST_FRAME) - float(FIRST_FRAME) * f);
}

void WaveBulletSpray::tick(double t, double dt) {
  Wave::tick(t, dt);
  ServerOnlyBlock serverPart;
  // Other peers leave here after the base tick, so their clocks stay at 0.
  if (!serverPart.runs()) return;
  waveTime += dt;
  turnTimer += dt;
  if (turnTimer < turnInterval) return;
  turnTimer = 0.0;
  const float f = float(waveTime / CURVE_SECONDS);
  if (GameField* gc = controller()) GameField::setRotation(gc, sprinklerAngle(f), TURN_RATE);
}

void WaveBulletSpray::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  NetRandom& random = netRole()->random;
  GameField::davePlayerSay(tid::BUBBLEWATERINGLAWN, "", 0.0);
  EnemyGroupTimedQueue* queue = wavescript::timedQueue(gc->enemyLayer, 0.0, RELEASE_INTERVAL, RELEASE_INTERVAL);

  const float margin = MARGIN * zoom;
  const EdgeRect field = gc->getPlayfieldBounds();
  const EdgeRect launch{field.left - margin, field.top + margin, field.right + margin, field.bottom - margin};
  for (int i = 0; i < CHICKENS; ++i) {
    // Chicken i enters along the curve where the view stands when its turn to leave comes.
    const float f = float(i) / float(CHICKENS);
    const float entry = sprinklerAngle(f) + (random.getF(JITTER_RANGE) - HALF_JITTER);
    // The ray from the origin meets the widened rectangle, so the start distance varies with the
    // angle while the margin outside the field holds.
    const Vector3 from = projectToRectEdge(&launch, 0.0f, 0.0f, 0.0f, entry);
    Viruvor* chicken = wavescript::chicken(nullptr, Viruvor::SKIN_STRIPES, bodyFrameOf(i), Viruvor::EYES_ON_PLAYER);
    EnemyGroupTimedQueue::addMember(queue, chicken);
    MoverSequence* sequence = chicken->getMoverSequence();
    MoverSequence::setFacingMode(sequence, MoverSequence::FACING_BANK);
    MoverSequence::setLoopMode(sequence, MoverSequence::LOOP_AFTER_START);
    MoverSequence::placeAt(sequence, from, entry, nullptr);
    // Back across the field near its middle.
    const float heading = entry + PI + (random.getF(JITTER_RANGE) - HALF_JITTER);
    wavescript::straightOn(sequence, CHICKEN_SPEED * std::cos(heading), CHICKEN_SPEED * std::sin(heading), true);
  }
}
