#include "game/waves/classic/WaveSpiral.h"

#include "engine/core/RemoteCall.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveSpiral, Wave, makeRegisteredObject<WaveSpiral>)
OXA_REMOTE_CALL(WaveSpiralStartWaveRPC, &WaveSpiral::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveSpiralCreateWaveRPC, &WaveSpiral::local_createWave, CallKind::Replicated)

WaveSpiral::WaveSpiral() {
  titleText = tid::WAVESPIRAL;
  bKillBonus = true;
}

void WaveSpiral::local_startWave() { WaveStarts::startWaveWithWarningStrip(this); }

void WaveSpiral::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float w = (field.right - field.left) * 0.5f;
  const float h = (field.top - field.bottom) * 0.5f;

  NetBezierPath* spiral = wavescript::sharedPath(gc, 0, 0.0f, 0.0f);
  // In from high above the top edge, straight down onto the first turn.
  NetBezierPath::addPoint(spiral, -0.9f * w, 2.0f * h, 0.0f, -1.0f);
  for (int k = 0; k < TURN_POINTS; ++k) {
    const float u = float(k) / float(TURN_POINTS - 1);
    const float side = k % 2 == 0 ? -1.0f : 1.0f;
    // From 0.9 to 0.1 of the half-width, the step being the difference of the two floats.
    const auto reach = float(double(0.9f) - (double(0.9f) - double(0.1f)) * double(u));
    const float handle = 400.0f - 350.0f * u;
    // Vertical handles of alternating sign: each half-turn bows the other way, less each time.
    NetBezierPath::addPoint(spiral, side * reach * w, 0.0f, 0.0f, side * handle);
  }
  NetBezierPath::addPoint(spiral, -0.1f * w, -1.15f * h, 0.0f, -50.0f);

  EnemyGroupTimedQueue* queue =
      wavescript::timedQueue(gc->enemyLayer, 0.0, RELEASE_INTERVAL, RELEASE_INTERVAL);
  for (int n = 0; n < MEMBERS; ++n) {
    Enemy* member = n % CHICKEN_EVERY == 0
                        ? static_cast<Enemy*>(wavescript::chicken(nullptr, Viruvor::SKIN_STRIPES, n,
                                                                  Viruvor::EYES_ON_PLAYER))
                        : wavescript::chick(nullptr);
    EnemyGroupTimedQueue::addMember(queue, member);
    MoverSequence* sequence = member->getMoverSequence();
    // The trip once, then the removal of a survivor below the field.
    MoverSequence::setLoopMode(sequence, 2);
    wavescript::alongPath(sequence, spiral, 0.0f, 1.0f, 0, TRIP_RATE);
    wavescript::removal(sequence);
  }
}
