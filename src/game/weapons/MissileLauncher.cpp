#include "game/weapons/MissileLauncher.h"

#include "engine/net/NetRole.h"
#include "game/session/GameController.h"
#include "game/session/PlayerInfo.h"
#include "game/core/GameResources.h"
#include "game/projectiles/SuperMine.h"
#include "game/projectiles/SuperMissile.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MissileLauncher, SpecialWeapon, makeRegisteredObject<MissileLauncher>)

// Every peer makes the same object in step, so it has the same id everywhere. The angle is not
// used: the missile aims itself.
void MissileLauncher::local_launch(Vector3 at, float) {
  GameController* gc = GameController::current();
  auto* role = static_cast<NetRole*>(THEROLE);
  if (!gc || !role) return;
  auto* player = dynamic_cast<PlayerInfo*>(playerOwner.get());
  at.z = 0.0f;
  GameObject* launched = nullptr;
  if (gc->unlockables[OPTION_ALTERNATIVE_SUPER]) {
    auto* mine = new SuperMine();
    role->registerObject(mine);
    SuperMine::launch(mine, player, at);
    launched = mine;
  } else {
    auto* missile = new SuperMissile();
    role->registerObject(missile);
    SuperMissile::launch(missile, player, at);
    launched = missile;
  }
  OxaBase::netCallPostReplicate(launched);
  OxaBase::netCallPostSpawn(launched);
  OxaBase::netAddChild(gc->playerShotLayer, launched);
  if (dynamic_cast<SuperMissile*>(launched))
    if (Sound* whoosh = findSound("missileLaunch")) GameObject::playSoundRandomPitch(whoosh, at, 0.0f, 0.25f);
}
