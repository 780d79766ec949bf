/*
 * Lays four warnings and later launches four arcs along the same lines. Both methods ask
 * boss.armAngle for arms 0 to 3, so the boss's spreadAngle must not change between warn and fire.
 * The warnings are kept to clients, while fire launches on whichever peer calls it.
 */
#include "game/bosses/superchick/SuperchickArcCross.h"

#include <numbers>

#include "engine/core/RemoteCallRole.h"
#include "engine/media/Quad.h"
#include "game/bosses/superchick/BossSuperchickB.h"
#include "game/core/GameResources.h"
#include "game/core/Spawn.h"
#include "game/projectiles/BulletElectricityArcExtended.h"
#include "game/session/EnemyServices.h"
#include "game/session/GameField.h"

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr uint32_t WARNING_ORANGE = 0xFFFF8000;
// The logical screen height: the warnings reach past the corners of the screen, whatever the zoom.
constexpr float SCREEN_HEIGHT = float(GameField::LOGICAL_HEIGHT);
}  // namespace

void SuperchickArcCross::warn(BossSuperchickB& boss, Vector3 at) {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  OxaBase* layer = enemy_services::warningLayer();
  auto* source = dynamic_cast<Quad*>(findSkin("warningBeam:0"));
  // The warnings build vertices: a headless client draws none.
  if (!layer || !source || !hasGraphicsDevice()) return;
  for (int i = 0; i < ARMS; ++i)
    boss.addWarningBeam(layer, source, at, 1.414f * SCREEN_HEIGHT, boss.armAngle(i), WARNING_ORANGE);
}

void SuperchickArcCross::fire(BossSuperchickB& boss, Vector3 at) {
  for (int i = 0; i < ARMS; ++i) {
    const float angle = boss.armAngle(i);
    // Each arc ends its sweep on the line where the next arm's arc began: with armAngle(0) at 0,
    // arc 0 goes from 0 to PI / 2, the start of arc 1.
    spawn<BulletElectricityArcExtendedBeam>(
        enemy_services::enemyShotLayer(), [&](BulletElectricityArcExtendedBeam* arc) {
          BulletElectricityArcExtended::launch(arc, &boss, at, angle, angle + PI / 2.0f, 0.33, 0.125);
        });
  }
}
