/*
 * Runs the mine from drop to blast. The launch call places it and, on clients, starts the pull
 * effect and the hum; tick then counts the fuse down on the server, and the explode call hands
 * over to superBlast, which the missile uses too.
 */
#include "game/projectiles/SuperMine.h"

#include "engine/core/RemoteCallRole.h"
#include "game/effects/EnergyPullEffect.h"
#include "game/session/GameField.h"
#include "game/session/PlayerInfo.h"
#include "game/core/GameResources.h"
#include "game/projectiles/SuperMissile.h"
#include "game/projectiles/LaunchArguments.h"

OXA_IMPLEMENT_HIDDEN_CLASS(SuperMine, GameObject, makeRegisteredObject<SuperMine>)

namespace {
constexpr uint32_t MINE_RING = 0xFF00C0FF;
}  // namespace

OXA_REMOTE_CALL(SuperMineLaunchRPC, &SuperMine::local_launch, CallKind::Replicated, launch_arg::Owner, launch_arg::At)
OXA_REMOTE_CALL(SuperMineExplodeRPC, &SuperMine::local_explode, CallKind::Replicated)

void SuperMine::launch(SuperMine* mine, PlayerInfo* owner, Vector3 at) { SuperMineLaunchRPC::send(mine, owner, at); }

void SuperMine::explode(SuperMine* mine) { SuperMineExplodeRPC::send(mine); }

void SuperMine::local_launch(PlayerInfo* owner, Vector3 at) {
  playerOwner.setTarget(owner);
  position = Vector3(at.x, at.y, 0.0f);
  updateXform();
  if (GameField* gc = GameField::current()) gc->waveStats.missilesUsed += 1;
  ClientOnlyBlock only;
  if (!only.runs()) return;
  // A child of the mine, so it goes with it.
  addChild(new EnergyPullEffect(position.x, position.y, 0.0f, 2.0f, 0, 6.0, 1.0));
  if (Sound* hum = findSound("superMine")) GameObject::playSoundRandomPitch(hum, position, 0.0f, 0.0f);
}

void SuperMine::tick(double t, double dt) {
  {
    // Peers without the server role leave the fuse alone and learn of the blast from the explode
    // call. With a fuse of 1.0 and steps of 0.25 the fourth tick reaches 0 and sends it. Setting
    // bDeleted keeps a later tick from sending a second one.
    ServerOnlyBlock only;
    if (only.runs() && !bDeleted) {
      fuse -= dt;
      if (fuse <= 0.0) {
        explode(this);
        bDeleted = true;
      }
    }
  }
  OxaBase::tick(t, dt);
}

void SuperMine::local_explode() { superBlast(this, MINE_RING, false); }
