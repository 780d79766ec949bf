/*
 * Steers each client's ship by moving that client's own pointer. Each frame steer() finds the
 * client's player record and ship, has target() pick a point from the enemies and shots in that
 * client's copy of the game, and takes a speed-limited step toward it. No target is kept between
 * frames, so a client still without a record or ship is passed over until it has both.
 */
#include "ScriptedPilot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/ChildIterator.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroup.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"

namespace wavetest {

namespace {
GameController* controllerOf(NetRole& role) {
  auto* root = dynamic_cast<MyRootObject*>(role.root);
  return root ? root->gameController : nullptr;
}

// Groups are searched to any depth and never listed themselves, so their members compete as single
// targets.
void collect(OxaBase* parent, std::vector<Enemy*>& out) {
  for (ChildIterator it(parent); !it.bEnd; it.advance()) {
    auto* o = static_cast<OxaBase*>(it.current);
    if (dynamic_cast<EnemyGroup*>(o)) {
      collect(o, out);
      continue;
    }
    auto* e = dynamic_cast<Enemy*>(o);
    if (!e || dynamic_cast<EnemyAnchor*>(e) || e->bIntangible || e->hitPoints <= 0 || e->bDeleted) continue;
    out.push_back(e);
  }
}
}  // namespace

PlayerInfo* ScriptedPilot::ownRecord(NetRole& client) {
  auto* root = dynamic_cast<MyRootObject*>(client.root);
  if (!root || !root->playerInfoList) return nullptr;
  for (ChildIterator it(root->playerInfoList); !it.bEnd; it.advance()) {
    auto* p = static_cast<PlayerInfo*>(it.current);
    if (p->hostUID == client.hostUID) return p;
  }
  return nullptr;
}

PlayerObject* ScriptedPilot::ownShip(NetRole& client) {
  PlayerInfo* p = ownRecord(client);
  return p ? dynamic_cast<PlayerObject*>(p->ship.get()) : nullptr;
}

std::vector<Enemy*> ScriptedPilot::shootable(NetRole& client) {
  std::vector<Enemy*> out;
  if (GameController* gc = controllerOf(client)) collect(gc->enemyLayer, out);
  return out;
}

Vector3 ScriptedPilot::target(NetRole& client, Vector3 ship, const Lane& lane) {
  GameController* gc = controllerOf(client);
  if (!gc) return ship;
  const EdgeRect field = gc->getPlayfieldBounds();
  Vector3 want{ship.x, lane.bBottom ? field.bottom + LANE : lane.y, 0.0f};
  float best = 1e30f;
  int32_t fewest = INT32_MAX;
  for (Enemy* e : shootable(client)) {
    // On the field only: what is still outside cannot be hit yet.
    if (e->position.x < field.left || e->position.x > field.right || e->position.y > field.top) continue;
    // Height counts a quarter: an enemy 100 straight above costs 25 and beats one 40 to the side
    // at the same height.
    const float d = std::fabs(e->position.x - ship.x) + 0.25f * std::fabs(e->position.y - ship.y);
    if (lane.bWeakestFirst && e->hitPoints > fewest) continue;
    // With bWeakestFirst, fewer hit points win at any distance and ties go to the nearer: 2 points
    // at 50 replace 5 at 10, then 2 at 30 replace those.
    if (d < best || (lane.bWeakestFirst && e->hitPoints < fewest)) {
      best = d;
      fewest = e->hitPoints;
      want.x = e->position.x;
    }
  }
  for (ChildIterator it(gc->enemyShotLayer); !it.bEnd; it.advance()) {
    auto* shot = dynamic_cast<GameObject*>(static_cast<OxaBase*>(it.current));
    if (!shot) continue;
    const float dx = shot->position.x - want.x, dy = shot->position.y - ship.y;
    // Passes the shot on the side where the aim already lies. Later shots are measured from the
    // moved aim.
    if (std::fabs(dx) < DODGE_WIDTH && dy > 0.0f && dy < DODGE_HEIGHT) want.x = shot->position.x - std::copysign(DODGE_WIDTH, dx);
  }
  want.x = std::clamp(want.x, field.left + 20.0f, field.right - 20.0f);
  // Comes last, so the lane's limit about x = 0 holds even against a dodge; zero means no limit.
  if (lane.halfWidth > 0.0f) want.x = std::clamp(want.x, -lane.halfWidth, lane.halfWidth);
  return want;
}

void ScriptedPilot::steer() {
  const auto dt = static_cast<float>(h.frameTime);
  for (auto& client : h.clients) {
    PlayerInfo* record = ownRecord(*client);
    PlayerObject* ship = ownShip(*client);
    if (!record || !ship) continue;
    // Where the input already takes the ship: it follows the pointer one round trip late.
    const Vector3 aim = ship->basePosition + (record->rawPointer - record->delayedPointer);
    const Vector3 want = target(*client, aim, lane);
    Vector3 step = want - aim;
    step.z = 0.0f;
    const float length = std::sqrt(step.x * step.x + step.y * step.y);
    // A step of 10 with 4 allowed is scaled by 0.4; a zero step never reaches the division.
    if (length > SPEED * dt) step = step * (SPEED * dt / length);
    record->rawPointer = record->rawPointer + step;
    record->bPendingFire = bFireHeld;
  }
  ++framesSteered;
}

}  // namespace wavetest
