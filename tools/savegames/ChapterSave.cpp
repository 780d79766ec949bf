#include "ChapterSave.h"

#include "engine/core/OxaBase.h"
#include "engine/core/TextUtils.h"
#include "engine/net/SnapshotPacket.h"
#include "game/app/GameState.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/session/ShipWeapon.h"
#include "game/session/SkippableOverlay.h"
#include "ui/session/ContextNetManager.h"
#include "ui/session/GameClient.h"
#include "ui/session/GameServer.h"

namespace {

// Makes the role current for the calls of one scope; the caller's role is current again after.
class AsRole {
 public:
  explicit AsRole(NetRole& role) : previous(static_cast<NetRole*>(THEROLE)) { role.makeCurrent(); }
  ~AsRole() {
    if (previous) previous->makeCurrent();
    else NetRole::clearCurrent();
  }
  AsRole(const AsRole&) = delete;
  AsRole& operator=(const AsRole&) = delete;

 private:
  NetRole* previous;
};

// The controller's state while a wave is played.
constexpr int32_t STATE_PLAYING = 7;
// The state that ends the wave in play as a won one.
constexpr int32_t STATE_WAVE_WON = 8;
// The trip to the next planet, after the savegames.
constexpr int32_t STATE_TRIP = 11;

}  // namespace

void ChapterSave::addPlayer(const std::string& name) {
  gameState->profiles.addProfile(name);
  gameState->settings.bTutorial = true;
}

bool ChapterSave::fail(const std::string& text) {
  why = text;
  return false;
}

bool ChapterSave::rewritePlanetSavegame() {
  MyRootObject* root = MyRootObject::current();
  GameController* gc = root ? root->gameController : nullptr;
  PlayerInfo* player = root ? root->findDavePlayerInfo() : nullptr;
  auto* ship = player ? dynamic_cast<PlayerObject*>(player->ship.get()) : nullptr;
  ShipWeapon* weapon = ship ? ship->weapon() : nullptr;
  if (!gc || !weapon) return fail("no ship with a weapon to write the planet's savegame from");
  ProfileData& profile = gameState->profiles.current();
  // The weapon's number is changed for the write alone, without its call: no peer sees it,
  // and the profile keeps the level the game gave it (writing a savegame records the level).
  const int32_t level = weapon->powerLevel, profileLevel = profile.savedWeaponLevel;
  weapon->powerLevel = *planetLevel;
  SnapshotPacket packet;
  gc->restoreFromSavegame(SAVEGAME_PLANET, packet);
  player->restoreFromSavegame(SAVEGAME_PLANET, &packet);
  weapon->powerLevel = level;
  profile.savedWeaponLevel = profileLevel;
  profile.savegameValid[SAVEGAME_PLANET] = false;  // set again once the file is complete
  profile.saveSavegame(packet, SAVEGAME_PLANET);
  if (!profile.savegameValid[SAVEGAME_PLANET]) return fail("the planet's savegame could not be written again");
  // The wave's file stays; its flag cleared, as a lost game leaves it.
  profile.savegameValid[SAVEGAME_WAVE] = false;
  return true;
}

bool ChapterSave::step(ContextNetManager& manager) {
  if (phase == QUIT) return true;
  if (!manager.server || !manager.client) {
    // The session went before the savegames were written.
    return phase == WAITING_FOR_PLAY || fail("the session ended before the savegames were written");
  }
  {
    // The player of this computer passes the story at once (the overlay drops a skip in its
    // first moments).
    AsRole as(*manager.client);
    MyRootObject* root = MyRootObject::current();
    if (SkippableOverlay* story = root ? root->getContextOverlay() : nullptr;
        story && story->timeInState > SkippableOverlay::SKIP_GATE + 0.25)
      story->bSkipRequested = true;
  }
  AsRole as(*manager.server);
  MyRootObject* root = MyRootObject::current();
  GameController* gc = root ? root->gameController : nullptr;
  if (!gc) return true;
  ProfileData& profile = gameState->profiles.current();
  switch (phase) {
    case WAITING_FOR_PLAY:
      if (gc->state != STATE_PLAYING) return true;
      // A new game cleared both savegames; the won wave is the planet's last, the controller
      // moves on to the next planet as after a boss.
      if (profile.savegameValid[SAVEGAME_WAVE] || profile.savegameValid[SAVEGAME_PLANET])
        return fail("a savegame was there before the planet was ended");
      GameController::setWave(gc, 10 * planet - 1);
      OxaBase::netGotoState(gc, STATE_WAVE_WON, 0.0);
      phase = ENDING_PLANET;
      return true;
    case ENDING_PLANET:
      // From the won wave the controller goes only through the planet's end (8, 10, 9) to the
      // trip (11); anything else is a game that did not end the planet.
      if (gc->state == STATE_WAVE_WON) bWaveLeft = true;
      if (bWaveLeft && (gc->state < STATE_WAVE_WON || gc->state > STATE_TRIP))
        return fail(formatString("the controller went on to state %d without saving", gc->state));
      if (!profile.savegameValid[SAVEGAME_WAVE] || !profile.savegameValid[SAVEGAME_PLANET]) return true;
      if (gc->wave != 10 * planet || gc->planet != planet)
        return fail(formatString("the savegames were written at wave %d of planet %d", gc->wave, gc->planet));
      if (planetLevel && !rewritePlanetSavegame()) return false;
      // The player leaves as the pause screen's Quit does: a quit game is not finalized, so
      // both savegames stay.
      manager.client->quitReason = NetRole::QUIT_USERQUIT;
      phase = QUIT;
      return true;
    case QUIT:
      break;
  }
  return true;
}
