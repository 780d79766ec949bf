/*
 * Drops one egg below a boss, drawing side, depth and speed in a fixed order so that peers sharing
 * the generator agree on it.
 */
#include "game/bosses/superchick/SuperchickEggRain.h"

#include <numbers>

#include "engine/net/NetRole.h"
#include "game/bosses/superchick/ChickBossFigure.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/Egg.h"
#include "game/session/EnemyServices.h"

void SuperchickEggRain::drop(ChickBossFigure& boss, Vector3 at, const Fall& fall) {
  NetRole* role = netRole();
  const float dx = role->random.getF(100.0f) - 50.0f;
  // A draw of 30 from a depth of 100 gives -70, which a bodyScale of 2 turns into 140 units below.
  const float dy = role->random.getF(fall.depth) - fall.depth;
  const float speed = role->random.getF(fall.speedSpan) + fall.speedBase;
  const Vector3 from = at + Vector3(boss.bodyScale * dx, boss.bodyScale * dy, 0.0f);
  spawn<Egg>(enemy_services::enemyShotLayer(),
             [&](Egg* egg) { Egg::launch(egg, from, -std::numbers::pi_v<float> / 2.0f, speed, true, fall.bSkinB); });
  GameObject::playSoundRandomPitch(findSound("eggDrop"), at, -0.25f, 0.25f);
}
