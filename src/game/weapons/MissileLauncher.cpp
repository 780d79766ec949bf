#include "game/weapons/MissileLauncher.h"

#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/session/GameField.h"
#include "game/session/PlayerInfo.h"
#include "game/core/GameResources.h"
#include "game/projectiles/SuperMine.h"
#include "game/projectiles/SuperMissile.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MissileLauncher, SpecialWeapon, makeRegisteredObject<MissileLauncher>)

// Every peer makes the same object in step, so it has the same id everywhere. The angle is not
// used: the missile aims itself.
void MissileLauncher::local_launch(Vector3 at, float) {
  GameField* gc = GameField::current();
  if (!gc || !netRole()) return;
  auto* player = dynamic_cast<PlayerInfo*>(playerOwner.get());
  at.z = 0.0f;
  if (gc->unlockables[OPTION_ALTERNATIVE_SUPER]) {
    spawn<SuperMine>(gc->playerShotLayer, [&](SuperMine* mine) { SuperMine::launch(mine, player, at); });
    return;
  }
  spawn<SuperMissile>(gc->playerShotLayer, [&](SuperMissile* missile) { SuperMissile::launch(missile, player, at); });
  if (Sound* whoosh = findSound("missileLaunch")) GameObject::playSoundRandomPitch(whoosh, at, 0.0f, 0.25f);
}
