#include "game/waves/unlisted/WaveUnlisted3.h"

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/Bubble.h"
#include "game/enemies/Chick.h"
#include "game/enemies/UfoBomber.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveUnlisted3, Wave, makeRegisteredObject<WaveUnlisted3>)

// The class's own lifecycle message; the stub sends the base's, which runs the same body.
OXA_REMOTE_CALL(WaveUnlisted3CreateWaveRPC, &WaveUnlisted3::local_createWave, CallKind::Replicated)

float WaveUnlisted3::radiusOf(int n) {
  switch (kindOf(n)) {
    case Kind::Ufo:
      return 50.0f;
    case Kind::Chicken:
      return 40.0f;
    case Kind::Chick:
      break;
  }
  return 30.0f;
}

Vector3 WaveUnlisted3::startOf(float draw, float w, float h) {
  return Vector3(-w / 2.0f + draw, START_HEIGHT * h, 0.0f);
}

// Per enemy: its construction's own draws (a chicken's two, a chick's one), then its start x.
// The curves draw their targets later, on every peer alike, each time one begins.
void WaveUnlisted3::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  NetRandom& random = netRole()->random;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float w = field.right - field.left;
  const float h = field.top - field.bottom;

  Enemy* previous = nullptr;
  float previousRadius = 0.0f;
  for (int n = 0; n < ENEMIES; ++n) {
    Enemy* enemy = nullptr;
    int32_t facing = MoverSequence::FACING_BANK;
    switch (kindOf(n)) {
      case Kind::Ufo:
        enemy = spawn<UfoBomber>(nullptr, [](UfoBomber* o) { UfoBomber::construct(o); });
        facing = UFO_FACING;
        break;
      case Kind::Chicken:
        enemy = wavescript::chicken(nullptr, Viruvor::SKIN_STRIPES, CHICKEN_FRAME, Viruvor::EYES_ON_PLAYER);
        break;
      case Kind::Chick:
        enemy = wavescript::chick(nullptr);
        break;
    }
    MoverSequence* sequence = enemy->getMoverSequence();
    MoverSequence::setFacingMode(sequence, facing);
    OxaBase::netAddChild(gc->enemyLayer, enemy);
    // The start is dropped once the first curve ends; from then on the curve runs again and
    // again, each time from where the enemy is.
    MoverSequence::setLoopMode(sequence, MoverSequence::LOOP_AFTER_START);
    MoverSequence::placeAt(sequence, startOf(random.getF(w), w, h), 0.0f, nullptr);
    auto* curve = spawn<MoverRandomCurve>(nullptr, [](MoverRandomCurve* o) {
      MoverRandomCurve::setup(o, CURVE_SPEED, false, TARGET_X1, TARGET_Y1, TARGET_X2, TARGET_Y2, CURVE_TANGENT);
    });
    MoverSequence::addMover(sequence, curve);

    // The bubble sits on the enemy before and goes with it or with this one.
    if (previous)
      wavescript::bubble(gc->enemyLayer, previous, enemy, previous, previousRadius, FIRST_POP, SHOWN, POPPED);
    previous = enemy;
    previousRadius = radiusOf(n);
  }
}
