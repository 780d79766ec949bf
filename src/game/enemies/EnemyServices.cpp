#include "game/enemies/EnemyServices.h"

#include "engine/media/SmoothCamera.h"
#include "game/session/GameController.h"
#include "game/session/Wave.h"

// The player record and the ship are not in the game yet: until they are, the calls that
// reward a player (score, kills, bonuses, food, weapons, the profile's keys) are left out here,
// in one place, and every rule that only counts or decides still runs.

namespace enemy_services {

namespace {

GameController* gc() { return GameController::current(); }

// The controller's option flags, in the order of the unlockables' text keys.
constexpr int UNLOCK_FORK = 4;
constexpr int UNLOCK_PLASMA = 6;
constexpr int UNLOCK_GATLING = 7;
constexpr int UNLOCK_WAVE0_WEAPONS = 13;
constexpr int UNLOCK_WAVE0_SATELLITES = 14;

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

Unlocks unlocks() {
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

float pixelSize() {
  GameController* c = gc();
  SmoothCamera* camera = c ? c->gameCamera() : nullptr;
  // Measured on the logical screen, so the server's bounces do not follow its window.
  if (!camera || camera->position.z == 0.0f) return 1.0f;
  return camera->position.z / (-GameController::LOGICAL_WIDTH / 2.0f);
}

OxaBase* collectibleLayer() {
  GameController* c = gc();
  return c ? c->collectibleLayer : nullptr;
}

OxaBase* pathLayer() {
  GameController* c = gc();
  return c ? c->lowerEnemyLayer : nullptr;
}

int32_t countPlayers() { return 1; }
void addScore(OxaBase*, int32_t) {}
void countKill(OxaBase*) {}
void giveBonus(OxaBase*, int32_t, int32_t) {}
void giveEveryPlayerBonus(int32_t, int32_t) {}
void addFood(OxaBase*, int32_t) {}
uint32_t playerColor(OxaBase*) { return 0xffffffff; }
void raiseWeapon(OxaBase*) {}
void giveWeapon(OxaBase*, int32_t) {}
bool isOwnPlayerInGame(OxaBase*) { return false; }
void addProfileKey() {}
int32_t profileKeys() { return 0; }

}  // namespace enemy_services
