/*
 * Spreads the chicks' start points over two turns round the field and turns the view at the same
 * rate. local_createWave fills a timed queue, while tick, on the server, converts elapsed time to
 * a view angle through turnAngle. The two are tied by numbers: 128 chicks 0.2 s apart take 25.6 s,
 * the divisor in turnAngle, so a change to the count or the interval needs the same change there
 * to keep them in step.
 */
#include "game/waves/classic/WaveOnslaught360.h"

#include <cmath>

#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/core/GameMath.h"
#include "game/core/GameRole.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveOnslaught360, Wave, makeRegisteredObject<WaveOnslaught360>)
OXA_REMOTE_CALL(WaveOnslaught360CreateWaveRPC, &WaveOnslaught360::local_createWave, CallKind::Replicated)

namespace {
constexpr float HALF_PI = 1.5707963705062866f;
constexpr float PI = 3.1415927410125732f;
constexpr float FOUR_PI = 12.566370964050293f;
// The spread of the spawn angles and of the headings: [-pi/16, pi/16).
constexpr float JITTER_RANGE = 0.392699f;
constexpr float HALF_JITTER = 0.19634954631328583f;
}  // namespace

WaveOnslaught360::WaveOnslaught360() {
  titleText = tid::WAVEONSLAUGHT360A;
  subtitleText = tid::WAVEONSLAUGHT360B;
  bKillBonus = true;
}

// Time 0 gives pi/2, 6.4 s gives 3 pi/2, and 12.8 s gives 5 pi/2, one full turn on.
double WaveOnslaught360::turnAngle(double elapsed) { return elapsed * double(FOUR_PI) / 25.6 + double(HALF_PI); }

void WaveOnslaught360::tick(double t, double dt) {
  Wave::tick(t, dt);
  ServerOnlyBlock serverPart;
  if (!serverPart.runs()) return;
  turnElapsed += dt;
  turnTimer += dt;
  if (turnTimer < turnInterval) return;
  // The overshoot dropped here does not slow the turn, because the angle comes from turnElapsed,
  // which is not reset.
  turnTimer = 0.0;
  if (GameField* gc = controller()) GameField::setRotation(gc, float(turnAngle(turnElapsed)), TURN_RATE);
}

void WaveOnslaught360::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  NetRandom& random = netRole()->random;
  GameField::davePlayerSay(tid::BUBBLEONSLAUGHT360, "", 0.0);
  EnemyGroupTimedQueue* queue = wavescript::timedQueue(gc->enemyLayer, 0.0, RELEASE_INTERVAL, RELEASE_INTERVAL);

  const float margin = zoom * MARGIN;
  const EdgeRect field = gc->getPlayfieldBounds();
  const EdgeRect start{field.left - margin, field.top + margin, field.right + margin, field.bottom - margin};
  for (int i = 0; i < CHICKS; ++i) {
    // Twice round the centre, pi/32 apart, each a little off.
    const float jitter = random.getF(JITTER_RANGE) - HALF_JITTER;
    // Chick 0 starts near pi/2 at the top, chick 32 near 3 pi/2 at the bottom, and chick 64 near
    // the top again for the second round.
    const float angle = float(i) / float(CHICKS) * FOUR_PI + HALF_PI + jitter;
    const Vector3 from = projectToRectEdge(&start, 0.0f, 0.0f, 0.0f, angle);
    Chick* chick = wavescript::chick(nullptr);
    EnemyGroupTimedQueue::addMember(queue, chick);
    MoverSequence* sequence = chick->getMoverSequence();
    MoverSequence::setFacingMode(sequence, 1);
    MoverSequence::setLoopMode(sequence, 2);
    MoverSequence::placeAt(sequence, from, angle, nullptr);
    // Back across the field near its centre.
    const float heading = angle + PI + (random.getF(JITTER_RANGE) - HALF_JITTER);
    // The second draw bends the path at most pi/16 off the line through the centre, so a chick
    // starting 400 units out misses it by about 78 at most.
    wavescript::straightOn(sequence, CHICK_SPEED * std::cos(heading), CHICK_SPEED * std::sin(heading), true);
  }
}
