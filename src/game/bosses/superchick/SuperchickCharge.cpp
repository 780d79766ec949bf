/*
 * Gives a boss its trembling charge and launches single volleys of bolts. The tremble is a mover
 * added to the boss's sequence on whichever peer runs charge; the ring and its sound are kept to
 * clients. A volley draws from the shared generator, so each peer has to call it equally often and
 * in the same order.
 */
#include "game/bosses/superchick/SuperchickCharge.h"

#include <cmath>
#include <numbers>

#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"
#include "game/bosses/superchick/BossSuperchick.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/effects/Effects.h"
#include "game/effects/ExplosionRing.h"
#include "game/movers/MoverLissajous.h"
#include "game/movers/MoverSequence.h"
#include "game/projectiles/BulletBolt.h"
#include "game/session/EnemyServices.h"

namespace {
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr int BOLTS = 4;

void showCharge(ChickBossFigure& boss, uint32_t colour) {
  const Vector3 at = boss.position;
  OxaBase* layer = enemy_services::warningLayer();
  if (layer && hasGraphicsDevice()) {
    ExplosionRing* ring =
        Effects::spawnRing(findSkin("ringC:0"), at.x, at.y, at.z, colour, 500.0f * boss.bodyScale, 0.5, 1.0);
    ring->bReverse = true;
    ring->bEaseOut = true;
    BasicLink::append(ring, layer);
  }
  // Outside the picture check, so a client without a graphics device still asks for the sound.
  GameObject::playSoundRandomPitch(findSound("chargeWarning"), at, 0.0f, 0.0f);
}
}  // namespace

void SuperchickCharge::charge(ChickBossFigure& boss, uint32_t ringColour) {
  auto* tremble =
      spawn<MoverLissajous>(nullptr, [](MoverLissajous* m) { MoverLissajous::setParams(m, 10.0f, 5.0f, 1.0f, 0.0f); });
  MoverSequence::addMover(boss.getMoverSequence(), tremble);
  ClientOnlyBlock only;
  if (only.runs()) showCharge(boss, ringColour);
}

void SuperchickCharge::volley(BossSuperchick&, Vector3 at) {
  for (int i = 0; i < BOLTS; ++i) {
    const float a = netRole()->random.getF(TWO_PI);
    spawn<BulletBolt1a>(enemy_services::enemyShotLayer(), [&](BulletBolt1a* bolt) {
      // The angle both places the bolt and aims it: PI / 2 starts it 100 units above the given
      // point, flying straight up.
      BulletBolt::launch(bolt, at + Vector3(100.0f * std::cos(a), 100.0f * std::sin(a), 0.0f), a, 256.0f);
    });
  }
  GameObject::playSoundRandomPitch(findSound("zap4"), at, -0.5f, -0.5f);
}
