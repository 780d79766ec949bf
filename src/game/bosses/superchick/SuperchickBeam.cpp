/*
 * Marks a wedge straight down from a given point, then launches a tapering shot along the same
 * middle line. The warning is for clients alone and adds nothing unless the layer, both pictures
 * and a graphics device are there; fire has no such check. The angles stand in both methods, so a
 * change to one needs the same in the other.
 */
#include "game/bosses/superchick/SuperchickBeam.h"

#include <numbers>

#include "engine/core/RemoteCallRole.h"
#include "engine/media/Quad.h"
#include "game/beams/ArcDrawable.h"
#include "game/bosses/superchick/BossSuperchick.h"
#include "game/core/GameResources.h"
#include "game/core/Spawn.h"
#include "game/projectiles/BulletTaper.h"
#include "game/session/EnemyServices.h"
#include "game/session/GameField.h"

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr uint32_t WARNING_RED = 0xFFFF0000;
// The logical screen height: the length of the warnings, whatever the zoom.
constexpr float SCREEN_HEIGHT = float(GameField::LOGICAL_HEIGHT);
}  // namespace

void SuperchickBeam::warn(BossSuperchick& boss, Vector3 at) {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  OxaBase* layer = enemy_services::warningLayer();
  auto* source = dynamic_cast<Quad*>(findSkin("warningBeam:0"));
  auto* wedge = dynamic_cast<Quad*>(findSkin("warningBeam:1"));
  // The warnings build vertices: a headless client draws none.
  if (!layer || !source || !wedge || !hasGraphicsDevice()) return;
  // The edges lie PI / 16 to each side of -PI / 2, at -78.75 and -101.25 degrees, so they are PI /
  // 8 apart, the angle given to the wedge.
  for (const float side : {1.0f, -1.0f})
    boss.addWarningBeam(layer, source, at, SCREEN_HEIGHT, side * PI / 16.0f - PI / 2.0f, WARNING_RED);
  auto* arc = new ArcDrawable(wedge, SCREEN_HEIGHT, PI / 8.0f);
  arc->target.setTarget(&boss);
  arc->bRemoveWithTarget = true;
  arc->position = at;
  arc->rotation.z = -PI / 2.0f;
  arc->setScaleXY(enemy_services::zoom());
  arc->lifetime = 1.0;
  arc->color = WARNING_RED;
  BasicLink::append(arc, layer);
}

void SuperchickBeam::fire(BossSuperchick& boss, Vector3 at) {
  spawn<BulletTaperRings>(enemy_services::enemyShotLayer(), [&](BulletTaperRings* beam) {
    BulletTaper::launch(beam, &boss, at, -PI / 2.0f, PI / 8.0f, 0.25, 0.125);
  });
}
