#include "WaveShots.h"

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <vector>

#include "ShotSession.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/OxaBase.h"
#include "engine/core/RuntimeClass.h"
#include "engine/core/RuntimeClassManager.h"
#include "game/enemies/Enemy.h"
#include "game/core/GameObject.h"
#include "game/core/HitSphere.h"
#include "game/session/GameController.h"
#include "game/session/PlayerObject.h"
#include "game/session/Wave.h"
#include "ui/session/ContextNetManager.h"
#include "ui/session/GameClient.h"
#include "ui/session/GameServer.h"

using shotsession::AsRole;
using shotsession::ServerSide;
using shotsession::serverSide;

namespace {

// One picture: the wave and the seconds into play it is taken. A row that shows a kind (by C++
// name, a class or any derived one) shoots down the listed kinds once they have been in play
// for shootAfter seconds, and is taken once shownCount of its kind have been in play that long.
struct WaveShot {
  const char* file;
  int32_t wave;
  double pictureAt;
  const char* shotDown[2] = {nullptr, nullptr};
  double shootAfter = 0.0;
  const char* shown = nullptr;
  int shownCount = 0;
  // A kind struck down to this many hit points as it comes (by one shot), to show a later stage
  // of its fight.
  const char* weakened = nullptr;
  int32_t hitPointsLeft = 0;
};

// Dazzling Coordination once its riders have swooped onto their loops; the crowded chicks 'n'
// viruvors with its first chick group out, the chickens on their rings and the saucers seated;
// the superchick and then both infinichicks shot down once they have flown in and fought a
// little, the four big chicks flown out of them across the field; the iron chef just after its
// first fan of food has left its hands; the three-ring circus with every chicken out and on its
// ring, sixteen round each astronaut; the last egg cannon struck down to its last stage as it
// comes, firing its electric beams after its first chicken volleys while the drops fall.
constexpr WaveShot SHOTS[] = {
    {"game-wave99", 99, 22.4},
    {"game-wave102", 102, 7.0},
    {"game-wave105", 105, 9.5},
    {"game-wave109", 109, 7.0, {"BossSuperchick", "BossInfinichick"}, 6.5, "BossChickB", 4},
    {"game-wave117", 117, 18.0},
    {"game-wave119", 119, 11.2, {nullptr, nullptr}, 0.0, nullptr, 0, "BossEggCannonB", 150000},
};

// The enemies in the layer and in its groups, the groups' members after the group.
void collect(OxaBase* container, std::vector<Enemy*>& out) {
  for (ChildIterator it(container); !it.bEnd; it.advance()) {
    auto* o = static_cast<OxaBase*>(it.current);
    if (auto* e = dynamic_cast<Enemy*>(o); e && !e->bDeleted) out.push_back(e);
    collect(o, out);
  }
}

bool isKind(const Enemy* e, const char* cppName) {
  const RuntimeClass* kind = cppName ? RuntimeClassManager::getInstance()->findByName(cppName) : nullptr;
  return kind && e->getRuntimeClass()->isKindOf(kind);
}

// Server code: one shot that takes what the weakened kind has above what is left (the damage
// rule divides it at a higher difficulty), so that its bar and stage follow as in play.
void weaken(Enemy* e, GameObject* shooter, int32_t left) {
  if (auto* sphere = static_cast<HitSphere*>(e->hitSpheres.getFirstChild()))
    HitSphere::damageOwner(sphere, shooter, e->hitPoints - left, 0, e->position.x, e->position.y, 0.0f);
}

}  // namespace

size_t WaveShots::rowCount() { return std::size(SHOTS); }

bool WaveShots::fail(const std::string& why) {
  std::fprintf(stderr, "bvm_shots: %s\n", why.c_str());
  failed = true;
  return false;
}

void WaveShots::startRow(NetRole& server) {
  const ServerSide side = serverSide(server);
  AsRole as(server);
  GameController* gc = side.gc;
  for (OxaBase* layer : {gc->enemyLayer, gc->enemyShotLayer, gc->playerShotLayer, gc->collectibleLayer})
    if (layer) OxaBase::netDestroyChildren(layer);
  // Untouchable, so that no egg or crash ends the ship's life in the middle of a picture.
  GameObject::setIntangible(side.ship, true);
  GameController::setWave(gc, SHOTS[row].wave);
  OxaBase::netGotoState(gc, GameController::NEW_WAVE, 0.0);
  firstSeen.clear();
  weakened.clear();
  shownSince = -1.0;
}

void WaveShots::weakenRow(NetRole& server) {
  const WaveShot& shot = SHOTS[row];
  const ServerSide side = serverSide(server);
  AsRole as(server);
  std::vector<Enemy*> enemies;
  collect(side.gc->enemyLayer, enemies);
  for (Enemy* e : enemies)
    if (isKind(e, shot.weakened) && e->hitPoints > shot.hitPointsLeft && weakened.insert(e->objectUID).second)
      weaken(e, side.ship, shot.hitPointsLeft);
}

int WaveShots::playRow(NetRole& server) {
  const WaveShot& shot = SHOTS[row];
  const ServerSide side = serverSide(server);
  AsRole as(server);
  std::vector<Enemy*> enemies;
  collect(side.gc->enemyLayer, enemies);
  int shown = 0;
  for (Enemy* e : enemies) {
    shown += isKind(e, shot.shown) ? 1 : 0;
    bool bListed = false;
    for (const char* kind : shot.shotDown) bListed = bListed || isKind(e, kind);
    if (!bListed || e->bIntangible || e->hitPoints <= 0) continue;
    const double seen = firstSeen.try_emplace(e->objectUID, side.gc->time).first->second;
    if (side.gc->time - seen >= shot.shootAfter) Enemy::die(e, side.ship);
  }
  return shown;
}

bool WaveShots::step(ContextNetManager& manager) {
  if (failed || row == rowCount()) return false;
  if (!manager.server || !manager.client) return true;
  const ServerSide side = serverSide(*manager.server);
  if (!side.gc || !side.ship) return true;
  shotsession::skipStory(*manager.client);

  switch (phase) {
    case WAITING_FOR_PLAY:
      if (side.gc->state == GameController::PLAYING && side.ship->state == PlayerObject::STATE_ALIVE)
        phase = STARTING_ROW;
      return true;
    case STARTING_ROW:
      startRow(*manager.server);
      phase = PLAYING_ROW;
      bRestarted = false;
      return true;
    case PLAYING_ROW:
      break;
  }
  // The controller takes the new set-up on its next tick; until then the old wave is in front.
  if (side.gc->state == GameController::NEW_WAVE) bRestarted = true;
  if (!bRestarted) return true;
  if (side.gc->state > GameController::PLAYING) return fail(std::string("the wave ended before ") + SHOTS[row].file);
  if (side.gc->state != GameController::PLAYING) return true;
  if (SHOTS[row].weakened) weakenRow(*manager.server);
  if (SHOTS[row].shown) {
    if (playRow(*manager.server) < SHOTS[row].shownCount) return true;
    if (shownSince < 0.0) shownSince = side.gc->time;
    if (side.gc->time - shownSince < SHOTS[row].pictureAt) return true;
  } else if (side.gc->timeInState < SHOTS[row].pictureAt) {
    return true;
  }
  if (side.gc->wave != SHOTS[row].wave) return fail(std::string("another wave plays in ") + SHOTS[row].file);
  if (!save(std::string(SHOTS[row].file) + ".png")) return fail(std::string("could not save ") + SHOTS[row].file);
  ++row;
  phase = STARTING_ROW;
  return row < rowCount();
}
