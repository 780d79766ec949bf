/*
 * Flies the cannon through its one visit with a queue of movers, all set up at construction: glide
 * in, wait, glide out, idle. Nothing here ticks or keeps a state; each mover's time decides when
 * the next takes over.
 */
#include "game/bosses/eggcannon/BossEggCannonA.h"

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverIdle.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverWait.h"
#include "game/session/EnemyServices.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossEggCannonA, BossEggCannon, makeRegisteredObject<BossEggCannonA>)

OXA_REMOTE_CALL(BossEggCannonAConstructRPC, &BossEggCannonA::local_construct, CallKind::Replicated)

namespace {
constexpr int32_t EASE_OUT = 3;
constexpr int32_t EASE_IN = 2;

// A glide to x from wherever the previous mover left the cannon, over `seconds`.
MoverFixed* glideTo(float x, int32_t style, double seconds) {
  auto* m = spawn<MoverFixed>(nullptr, [&](MoverFixed* f) { MoverFixed::setPosition(f, x, 0.0f, 0.0f); });
  // The blend rate is the inverse of the time: 4 s gives 0.25 a second, so the glide arrives just
  // as its lifetime ends.
  Mover::setBlendIn(m, style, static_cast<float>(1.0 / seconds));
  Mover::setLifetime(m, seconds);
  return m;
}
}  // namespace

BossEggCannonA::BossEggCannonA() = default;
BossEggCannonA::~BossEggCannonA() = default;

void BossEggCannonA::construct(BossEggCannonA* cannon) { BossEggCannonAConstructRPC::send(cannon); }

void BossEggCannonA::local_construct() {
  // The base must come first: it builds the part and spheres.
  BossEggCannon::local_construct();
  MoverSequence* sequence = getMoverSequence();
  MoverSequence::setFacingMode(sequence, 0);
  const EdgeRect field = getZoomedPlayfieldBounds();
  const float w = field.right - field.left;
  // At zoom 1 on a field 1920 wide, the cannon starts at x 1440 and rests at 850.
  MoverSequence::placeAt(sequence, Vector3(outsideX(w), 0.0f, 0.0f), 0.0f, nullptr);
  MoverSequence::addMover(sequence, glideTo(restX(w, enemy_services::zoom()), EASE_OUT, GLIDE_IN));
  auto* rest = spawn<MoverWait>(nullptr, [](MoverWait* m) { MoverWait::setDuration(m, REST); });
  MoverSequence::addMover(sequence, rest);
  MoverSequence::addMover(sequence, glideTo(outsideX(w), EASE_IN, GLIDE_OUT));
  // Once it is current the server takes the cannon out of the game.
  MoverSequence::addMover(sequence, spawn<MoverIdle>(nullptr));
}
