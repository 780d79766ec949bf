#include "WeaponShots.h"

#include <cstdint>
#include <cstdio>
#include <iterator>

#include "ShotSession.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"
#include "game/session/GameController.h"
#include "game/core/GameObject.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/session/ShipDock.h"
#include "game/session/ShipWeapon.h"
#include "game/session/SkippableOverlay.h"
#include "game/satellites/Satellite.h"
#include "ui/session/ContextNetManager.h"
#include "ui/session/GameClient.h"
#include "ui/session/GameServer.h"

using shotsession::AsRole;
using shotsession::ServerSide;
using shotsession::serverSide;
using shotsession::skipStory;

namespace {

constexpr int32_t NO_SATELLITE = -1;
// High, with every barrel of the wide patterns, and below the level the gifts top out at.
constexpr int32_t HIGH_LEVEL = 10;

// One picture: the weapon at its level and, when given, a satellite of the type at each of the
// two docks a new ship has open.
struct WeaponShot {
  const char* file;
  int32_t weapon;
  int32_t level;
  int32_t satellite;
};

constexpr WeaponShot SHOTS[] = {
    {"weapon-ion-blaster", 0, HIGH_LEVEL, NO_SATELLITE},
    {"weapon-neutron-gun", 1, HIGH_LEVEL, NO_SATELLITE},
    {"weapon-laser", 2, HIGH_LEVEL, NO_SATELLITE},
    {"weapon-gatling-gun", 3, HIGH_LEVEL, NO_SATELLITE},
    {"weapon-lightning", 4, HIGH_LEVEL, NO_SATELLITE},
    {"weapon-plasma-beam", 5, HIGH_LEVEL, NO_SATELLITE},
    {"weapon-fork-gun", 6, HIGH_LEVEL, NO_SATELLITE},
    {"weapon-machine-gun", 7, HIGH_LEVEL, NO_SATELLITE},
    {"weapon-swarm-launcher", 8, HIGH_LEVEL, NO_SATELLITE},
    {"weapon-crazy-beam", 9, HIGH_LEVEL, NO_SATELLITE},
    {"game-laser-satellite", 2, HIGH_LEVEL, Satellite::TYPE_MICROGUN},
    // Beside the machine gun's first level, whose thin shots leave the satellites' own in view.
    {"game-satellite-flamethrower", 7, 0, Satellite::TYPE_FLAMETHROWER},
    {"game-satellite-flugun", 7, 0, Satellite::TYPE_FLUGUN},
    {"game-satellite-rocket", 7, 0, Satellite::TYPE_ROCKET},
};

// The docks of DOCK_PLACES that no unlockable closes.
constexpr size_t OPEN_DOCKS[] = {0, 2};

// Seconds into the wave: the flag's chicks have swept in almost to their slots when the fire
// starts, and the picture comes once the shots have crossed the field.
constexpr double FIRE_FROM = 3.2;
constexpr double PICTURE_AT = 4.4;
constexpr int ATTEMPTS = 3;

}  // namespace

size_t WeaponShots::rowCount() { return std::size(SHOTS); }

bool WeaponShots::fail(const std::string& why) {
  std::fprintf(stderr, "bvm_shots: %s\n", why.c_str());
  failed = true;
  return false;
}

void WeaponShots::startRow(NetRole& server) {
  const WeaponShot& shot = SHOTS[row];
  const ServerSide side = serverSide(server);
  AsRole as(server);
  GameController* gc = side.gc;
  // The last row's satellites leave their docks and go with the rest of its play.
  for (ShipDock* dock : side.ship->dockList())
    if (dock->heldSatellite()) dock->sendInstallSatellite(nullptr);
  for (OxaBase* layer : {gc->enemyLayer, gc->enemyShotLayer, gc->playerShotLayer, gc->collectibleLayer,
                         gc->satelliteLayer})
    if (layer) OxaBase::netDestroyChildren(layer);
  // Untouchable, so that no egg or crash ends the ship's life in the middle of a picture.
  GameObject::setIntangible(side.ship, true);
  PlayerObject::setWeapon(side.ship, shot.weapon, shot.level);
  PlayerObject::setHeat(side.ship, 1.0f);
  PlayerObject::setOverheated(side.ship, false);
  if (shot.satellite != NO_SATELLITE) {
    const std::vector<ShipDock*> docks = side.ship->dockList();
    for (size_t d : OPEN_DOCKS)
      if (d < docks.size())
        if (Satellite* s = Satellite::releaseAt(shot.satellite, docks[d]->position)) docks[d]->sendInstallSatellite(s);
  }
  // Wave 0 again from its set-up: a full flag for every picture.
  GameController::setWave(gc, 0);
  OxaBase::netGotoState(gc, 5, 0.0);
}

bool WeaponShots::step(ContextNetManager& manager) {
  if (failed) return false;
  if (row == rowCount()) return false;
  if (!manager.server || !manager.client) return true;
  const ServerSide side = serverSide(*manager.server);
  if (!side.gc || !side.ship) return true;

  // The player of this computer: past the story at once, both fire buttons held in play.
  skipStory(*manager.client);
  {
    AsRole as(*manager.client);
    MyRootObject* root = MyRootObject::current();
    if (PlayerInfo* own = root ? root->findLocalPlayerInfo() : nullptr; own && phase == PLAYING_ROW && bRestarted) {
      // Once a row: the pointer moved by what brings the ship under the middle of the flag.
      if (!bCentred) own->rawPointer.x -= side.ship->basePosition.x;
      bCentred = true;
      const double in = side.gc->state == 7 ? side.gc->timeInState : 0.0;
      own->bPendingFire = own->bPendingAltFire = in >= FIRE_FROM;
    }
  }

  switch (phase) {
    case WAITING_FOR_PLAY:
      if (side.gc->state == 7 && side.ship->state == PlayerObject::STATE_ALIVE) phase = STARTING_ROW;
      return true;
    case STARTING_ROW:
      startRow(*manager.server);
      phase = PLAYING_ROW;
      bRestarted = bCentred = false;
      return true;
    case PLAYING_ROW:
      break;
  }
  // The controller takes the new set-up on its next tick; until then the old wave is in front.
  if (side.gc->state == 5) bRestarted = true;
  if (!bRestarted) return true;
  // A wave won before its picture plays the row again.
  if (side.gc->state != 7 && side.gc->state != 5 && side.gc->state != 6) {
    if (++attempts >= ATTEMPTS) return fail(std::string("the wave ended before the picture ") + SHOTS[row].file);
    phase = STARTING_ROW;
    return true;
  }
  if (side.gc->state != 7 || side.gc->timeInState < PICTURE_AT) return true;
  const ShipWeapon* weapon = side.ship->weapon();
  if (!weapon || weapon->type != SHOTS[row].weapon || weapon->powerLevel != SHOTS[row].level)
    return fail(std::string("the ship does not carry the weapon of ") + SHOTS[row].file);
  size_t docked = 0;
  for (ShipDock* dock : side.ship->dockList()) docked += dock->heldSatellite() ? 1 : 0;
  if (docked != (SHOTS[row].satellite == NO_SATELLITE ? 0 : std::size(OPEN_DOCKS)))
    return fail(std::string("the ship's docks do not hold the satellites of ") + SHOTS[row].file);
  if (!save(std::string(SHOTS[row].file) + ".png")) return fail(std::string("could not save ") + SHOTS[row].file);
  ++row;
  attempts = 0;
  phase = STARTING_ROW;
  return row < rowCount();
}
