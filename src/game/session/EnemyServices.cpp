/*
 * Connects enemies, shots and pick-ups to the running session through free functions that keep no
 * state of their own. One group looks up the current GameController and reads or changes its
 * counters, wave, layers and options; the other turns a player link into a PlayerInfo and rewards
 * that record or its ship. The lookup is made anew in each call, and when it fails the function
 * does nothing or answers a fallback value, so callers need not ask first whether a session runs.
 * The weapon functions go further, from the record to its ship and from there to the weapon.
 */
#include "game/session/EnemyServices.h"

#include <numbers>

#include "engine/core/ChildIterator.h"
#include "engine/core/Logger.h"
#include "engine/media/SmoothCamera.h"
#include "engine/net/NetRole.h"
#include "game/app/GameState.h"
#include "game/app/StoredRange.h"
#include "game/core/GameMath.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/effects/Effects.h"
#include "game/effects/ExplosionRing.h"
#include "game/effects/FlareSprite.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/session/ShipWeapon.h"
#include "game/session/GameController.h"
#include "game/session/Wave.h"

// The weapon rewards of the power-ups and gifts (raiseWeapon, giveWeapon) reach the ship's
// weapon here, in one place, through its face ShipWeapon.

namespace enemy_services {

namespace {

// Asked anew each time instead of being cached, so a controller that has ended is not kept here.
// Null when no rules are current or when they are not a controller's.
GameController* gc() { return GameController::current(); }

// The controller's option flags, in the order of the unlockables' text keys.
constexpr int UNLOCK_DAMAGE_INDICATOR = 1;
constexpr int UNLOCK_FORK = 4;
constexpr int UNLOCK_PLASMA = 6;
constexpr int UNLOCK_GATLING = 7;
constexpr int UNLOCK_WAVE0_WEAPONS = 13;
constexpr int UNLOCK_WAVE0_SATELLITES = 14;
constexpr int UNLOCK_LEOTARDS = 15;

// Maps a statistic to its counter inside the given record, so that reading and adding share one
// table. A new Stat needs its case here, because addStat and stat dereference the result at once.
int32_t* field(ProfileRecord& r, Stat s) {
  switch (s) {
    case ENEMIES_SPAWNED: return &r.enemiesSpawned;
    case ENEMIES_KILLED: return &r.enemiesKilled;
    // The wave's progress: its hit points against the damage dealt to them.
    case HIT_POINTS_SPAWNED: return &r.progressTotal;
    case DAMAGE_DEALT: return &r.progressDone;
    case KEYS_AVAILABLE: return &r.keysAvailable;
    case KEYS_SPAWNED: return &r.keysSpawned;
    case KEYS_COLLECTED: return &r.keysCollected;
    case POWERUPS_SPAWNED: return &r.powerupsSpawned;
    case POWERUPS_COLLECTED: return &r.powerupsCollected;
    case FOOD_SPAWNED: return &r.foodSpawned;
    case FOOD_COLLECTED: return &r.foodCollected;
    case COINS_SPAWNED: return &r.coinsSpawned;
    case COINS_COLLECTED: return &r.coinsCollected;
  }
  return nullptr;
}

}  // namespace

void addStat(Stat s, int32_t amount) {
  if (GameController* c = gc()) *field(c->waveStats, s) += amount;
}

int32_t stat(Stat s) {
  GameController* c = gc();
  return c ? *field(c->waveStats, s) : 0;
}

// One enemy may count in both groups. The controller's tick reads the primary count and then sets
// both to zero before its children tick, so a count lasts one frame and has to be renewed in the
// next.
void countEnemy(bool primary, bool secondary) {
  GameController* c = gc();
  if (!c) return;
  if (primary) c->countEnemy(true);
  if (secondary) c->countEnemy(false);
}

int32_t primaryEnemies() {
  GameController* c = gc();
  return c ? c->primaryEnemies : 0;
}

double timeWithoutPrimaryEnemies() {
  GameController* c = gc();
  return c ? c->timeWithoutPrimaryEnemies : 0.0;
}

bool isKeyCarrierDue() {
  GameController* c = gc();
  return c && c->rollKeyCarrier();
}

int32_t planet() {
  GameController* c = gc();
  return c ? c->planet : 0;
}

bool isBossWave() {
  GameController* c = gc();
  Wave* w = c ? c->getCurrentWave() : nullptr;
  return w && w->bBoss;
}

// The mark sits on the wave object: winWave reads it when that wave is won, and it goes with the
// wave when makeWave replaces it.
void withholdCleanSweep() {
  GameController* c = gc();
  if (Wave* w = c ? c->getCurrentWave() : nullptr) w->bKillBonusVoid = true;
}

Unlocks unlocks() {
  // Without a controller the struct keeps its defaults, with all options off.
  Unlocks u;
  if (GameController* c = gc()) {
    u.wave0Weapons = c->unlockables[UNLOCK_WAVE0_WEAPONS];
    u.forkWeapon = c->unlockables[UNLOCK_FORK];
    u.plasmaWeapon = c->unlockables[UNLOCK_PLASMA];
    u.gatlingWeapon = c->unlockables[UNLOCK_GATLING];
    u.wave0Satellites = c->unlockables[UNLOCK_WAVE0_SATELLITES];
  }
  return u;
}

float zoom() {
  GameController* c = gc();
  return c ? c->zoom : 3.0f;
}

EdgeRect zoomedPlayfield() {
  GameController* c = gc();
  // The edges run left, top, right, bottom with y pointing up, so top is the larger of the two
  // heights. The fallback spans 800 by 600 units around the origin.
  return c ? c->getPlayfieldBounds() : EdgeRect{-400.0f, 300.0f, 400.0f, -300.0f};
}

float pixelSize() {
  GameController* c = gc();
  SmoothCamera* camera = c ? c->gameCamera() : nullptr;
  // Measured on the logical screen, so the server's bounces do not follow its window.
  if (!camera || camera->position.z == 0.0f) return 1.0f;
  // The camera stands at negative z, at -zoom * LOGICAL_WIDTH / 2 once it rests, so the quotient
  // is positive. With z at -LOGICAL_WIDTH the result is 2: one logical pixel covers two world
  // units.
  return camera->position.z / (-GameController::LOGICAL_WIDTH / 2.0f);
}

OxaBase* collectibleLayer() {
  GameController* c = gc();
  return c ? c->collectibleLayer : nullptr;
}

void holdObject(OxaBase* object) {
  if (GameController* c = gc()) GameController::holdObject(c, object);
}

OxaBase* effectsLayer() {
  GameController* c = gc();
  return c ? c->topEffectLayer : nullptr;
}

// Takes ownership: the effect is either linked into the layer or deleted, so a caller must not
// touch it afterwards. blastIntoEffects therefore finishes turning a ring before it hands it over.
void intoEffects(OxaBase* effect) {
  if (!effect) return;
  if (OxaBase* layer = effectsLayer())
    BasicLink::append(effect, layer);
  else
    delete effect;
}

namespace {
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
}  // namespace

void blastIntoEffects(const Vector3& at, float scale, const char* ringSkin, std::span<const BlastRing> rings,
                      float (*fraction)(), std::span<const BlastFlare> flares, double flareRate) {
  const bool bPicture = hasGraphicsDevice();
  for (const BlastRing& r : rings) {
    // The roll is a fraction of a full turn in radians: a draw of 0.25 turns the ring by about
    // 1.57.
    const float roll = fraction ? TWO_PI * fraction() : 0.0f;
    if (!bPicture) continue;
    ExplosionRing* ring = Effects::spawnRing(findSkin(ringSkin), at.x, at.y, at.z, r.colour, r.size * scale, 0.5, r.rate);
    // The ring already exists with the rotation it was spawned with, so its transform is rebuilt
    // after the change.
    if (fraction) {
      ring->rotation.z = roll;
      ring->updateXform();
    }
    intoEffects(ring);
  }
  if (!bPicture) return;
  for (const BlastFlare& f : flares)
    intoEffects(new FlareSprite(findSkin("flareBig:0"), at.x, at.y, at.z, f.colour, f.size * scale, flareRate));
}

bool isDamageIndicatorOn() {
  GameController* c = gc();
  return c && c->unlockables[UNLOCK_DAMAGE_INDICATOR];
}

OxaBase* pathLayer() {
  GameController* c = gc();
  return c ? c->lowerEnemyLayer : nullptr;
}

float gameProgress() {
  GameController* c = gc();
  return c ? c->campaignProgress : 0.0f;
}

bool isLeotardUnlocked() {
  GameController* c = gc();
  return c && c->unlockables[UNLOCK_LEOTARDS];
}

OxaBase* enemyShotLayer() {
  GameController* c = gc();
  return c ? c->enemyShotLayer : nullptr;
}

OxaBase* warningLayer() {
  GameController* c = gc();
  return c ? c->effectLayer : nullptr;
}

float viewAngle() {
  GameController* c = gc();
  // A quarter turn in radians, the same heading the controller's constructor sets.
  return c ? c->viewAngle.value : 1.5707964f;
}

bool isHighDetail() { return !gameState || gameState->settings.detail >= 1; }

int32_t countPlayers() {
  MyRootObject* root = MyRootObject::current();
  const int32_t n = root ? root->countPlayers() : 0;
  return n > 0 ? n : 1;
}

// Links to player records come from peers' state copies too: anything else is not rewarded.
PlayerInfo* record(OxaBase* player) { return dynamic_cast<PlayerInfo*>(player); }

void addScore(OxaBase* player, int32_t points) {
  if (PlayerInfo* r = record(player)) PlayerInfo::addScore(r, points);
}

void countKill(OxaBase* player) {
  if (PlayerInfo* r = record(player)) r->registerKill();
}

void giveBonus(OxaBase* player, int32_t kind, int32_t value) {
  if (PlayerInfo* r = record(player)) PlayerInfo::giveBonus(r, kind, value);
}

// Works from the session root, not from the controller. The cast below is unchecked, so
// playerInfoList must hold PlayerInfo objects and nothing else.
void giveEveryPlayerBonus(int32_t kind, int32_t value) {
  MyRootObject* root = MyRootObject::current();
  if (!root || !root->playerInfoList) return;
  for (ChildIterator it(root->playerInfoList); !it.bEnd; it.advance())
    PlayerInfo::giveBonus(static_cast<PlayerInfo*>(it.current), kind, value);
}

void addFood(OxaBase* player, int32_t units) {
  // setFood takes the new total, not the units added.
  if (PlayerInfo* r = record(player)) PlayerInfo::setFood(r, addSaturated(r->food, units));
}

uint32_t playerColor(OxaBase* player) {
  PlayerInfo* r = record(player);
  // A link that is no player record gets opaque white.
  return r ? r->playerID2color() : 0xffffffff;
}

OxaBase* randomPlayerShip() {
  MyRootObject* root = MyRootObject::current();
  PlayerInfo* r = root ? root->findRandomPlayerInfo() : nullptr;
  // The draw is not repeated when the drawn player has no ship: the answer is null even if another
  // player has one.
  return r ? r->ship.get() : nullptr;
}

OxaBase* randomPlayerShipLocal() {
  MyRootObject* root = MyRootObject::current();
  PlayerInfo* r = root ? root->findRandomPlayerInfo_local() : nullptr;
  return r ? r->ship.get() : nullptr;
}

OxaBase* localPlayerShip() {
  MyRootObject* root = MyRootObject::current();
  PlayerInfo* r = root && onClient() ? root->findLocalPlayerInfo() : nullptr;
  return r ? r->ship.get() : nullptr;
}

namespace {
// The player's ship with its weapon, or null (a record without its ship gets nothing).
PlayerObject* armedShip(OxaBase* player, const ShipWeapon** weapon) {
  PlayerInfo* r = record(player);
  auto* ship = r ? dynamic_cast<PlayerObject*>(r->ship.get()) : nullptr;
  *weapon = ship ? ship->weapon() : nullptr;
  // Null when the ship or its weapon is missing, so a caller that has tested the ship may use the
  // weapon without a test of its own.
  return *weapon ? ship : nullptr;
}
// Level 20, where every weapon's pattern takes its last step, is a bonus of its own.
constexpr int32_t TOP_LEVEL = 20;
}  // namespace

// The new level is worked out from the old weapon before setWeapon runs. Bonus 5 then carries that
// level as its value, and bonus 3 follows when the level comes out as TOP_LEVEL.
void raiseWeapon(OxaBase* player) {
  const ShipWeapon* weapon = nullptr;
  PlayerObject* ship = armedShip(player, &weapon);
  if (!ship) return;
  const int32_t level = ShipWeapon::raisedLevel(weapon->powerLevel);
  PlayerObject::setWeapon(ship, weapon->type, level);
  giveBonus(player, 5, level);
  if (level == TOP_LEVEL) giveBonus(player, 3, 0);
}

// A gift of another type keeps the level: a ship with type 2 at level 7 that takes type 4 carries
// type 4 at level 7. A gift of type 2 would instead go through raisedLevel(7).
void giveWeapon(OxaBase* player, int32_t type) {
  const ShipWeapon* weapon = nullptr;
  PlayerObject* ship = armedShip(player, &weapon);
  if (!ship) return;
  int32_t level = weapon->powerLevel;
  if (type == weapon->type) {
    level = ShipWeapon::raisedLevel(level);
    if (level == TOP_LEVEL) giveBonus(player, 3, 0);
  }
  PlayerObject::setWeapon(ship, type, level);
  // Once per gift: every peer runs the collection, the server's line is the one that counts.
  // It names what the ship carries now, which the change made at once.
  const ShipWeapon* now = ship->weapon();
  // The weapon is asked for again because the pointer fetched before setWeapon may no longer
  // describe what the ship carries. record(player) cannot be null here, since armedShip found the
  // ship through it.
  if (now && onServer())
    logLine("enemy_services::giveWeapon", "Player %d takes a gift: weapon %d level %d", record(player)->playerID,
            now->type, now->powerLevel);
}

bool isOwnPlayerInGame(OxaBase* player) {
  PlayerInfo* r = record(player);
  // THEROLE is tested before netRole() is used. A record belongs to this machine when its host id
  // is the role's own.
  return r && THEROLE && r->hostUID == netRole()->hostUID && !r->bOutOfGame;
}

void addProfileKey() {
  if (!gameState) return;
  // A reference, so the assignment below changes the count in the current profile itself.
  int32_t& keys = gameState->profiles.current().keyCount;
  keys = raiseStored(StoredNumber::KEYS, keys);
}

int32_t profileKeys() { return gameState ? gameState->profiles.current().keyCount : 0; }

}  // namespace enemy_services
