#pragma once
// Where the enemies and pick-ups meet the rest of the session: the game controller's counts,
// wave statistics, layers, play field and options, and the player records. One place, so the
// session layer never needs to know the enemies; every function does nothing (or answers
// the neutral value) on a role without a controller, such as the menus and the tools.
#include <cstdint>
#include <span>

#include "game/core/GameMath.h"

class OxaBase;

namespace enemy_services {

enum Stat : int32_t {
  ENEMIES_SPAWNED,
  ENEMIES_KILLED,
  HIT_POINTS_SPAWNED,
  DAMAGE_DEALT,
  KEYS_AVAILABLE,
  KEYS_SPAWNED,
  KEYS_COLLECTED,
  POWERUPS_SPAWNED,
  POWERUPS_COLLECTED,
  FOOD_SPAWNED,
  FOOD_COLLECTED,
  COINS_SPAWNED,
  COINS_COLLECTED,
};
// The current wave's statistics.
void addStat(Stat stat, int32_t amount = 1);
int32_t stat(Stat stat);

// The enemy counts that end a wave: each living enemy adds itself every frame.
void countEnemy(bool primary, bool secondary);
int32_t primaryEnemies();
double timeWithoutPrimaryEnemies();
// Server code: whether the enemy asking now becomes a key carrier.
bool isKeyCarrierDue();

int32_t planet();
bool isBossWave();
// Inside a body every peer runs: the current wave gives no clean-sweep bonus.
void withholdCleanSweep();
// The options that decide which weapons and satellites the game hands out.
struct Unlocks {
  bool wave0Weapons = false;
  bool forkWeapon = false;
  bool plasmaWeapon = false;
  bool gatlingWeapon = false;
  bool wave0Satellites = false;
};
Unlocks unlocks();
// The world size of one logical screen pixel, and of one screen pixel.
float zoom();
// The play field at the controller's zoom (the logical screen without a controller), alike
// on every peer, unlike the camera's field on its way to that zoom.
EdgeRect zoomedPlayfield();
float pixelSize();
OxaBase* collectibleLayer();
// The top effects layer, for local drawables of client roles.
OxaBase* effectsLayer();
// Hands an effect to the top effects layer, or deletes it when there is none (no controller).
void intoEffects(OxaBase* effect);
// A boss's death blast at `at`, into the top effects layer: the rings of the skin, each at its
// size times `scale` and turned by a roll drawn for it from `fraction` (null: not turned, no
// draw), then the big flares, shrinking at `flareRate`. Rings and flares build vertices, so a
// headless client shows none, but draws the rings' rolls all the same, keeping its draws in step.
struct BlastRing {
  uint32_t colour;
  float size;
  double rate;
};
struct BlastFlare {
  uint32_t colour;
  float size;
};
void blastIntoEffects(const Vector3& at, float scale, const char* ringSkin, std::span<const BlastRing> rings,
                      float (*fraction)(), std::span<const BlastFlare> flares, double flareRate);
// The option that shows the damage of each hit over the enemy.
bool isDamageIndicatorOn();
OxaBase* pathLayer();
// Server code: an object that outlives the enemy that carried it waits in the controller's
// holding container, intangible, until the controller's next tick lets it into the enemy layer.
void holdObject(OxaBase* object);

// What the chicken family and its shots read of the game: the campaign's progress (0 in the
// first wave, 1 in the last), the striped chickens' leotards, the layers of the enemies' shots
// and of the marks left behind on the field (drawn under everything), the heading of play, and
// the high graphics detail that adds feathers.
float gameProgress();
bool isLeotardUnlocked();
OxaBase* enemyShotLayer();
OxaBase* warningLayer();
float viewAngle();
bool isHighDetail();

// The players: the number in the game (at least 1 for the rules' divisions), and what the
// enemies and pick-ups give a player record.
int32_t countPlayers();
void addScore(OxaBase* player, int32_t points);
void countKill(OxaBase* player);
void giveBonus(OxaBase* player, int32_t kind, int32_t value);
void giveEveryPlayerBonus(int32_t kind, int32_t value);
// Adds food units; fifty make a missile.
void addFood(OxaBase* player, int32_t units);
uint32_t playerColor(OxaBase* player);
// The ship's weapon: one level up, or the gift's type (a level up when it is the same).
void raiseWeapon(OxaBase* player);
void giveWeapon(OxaBase* player, int32_t type);
// Inside a body every peer runs: the shared draw of a player (always made, so the peers stay
// in step), and that player's ship, or null when the player has none.
OxaBase* randomPlayerShip();
// Server code outside a body every peer runs: a ship drawn with the local generator (the
// choice then travels as the calls it leads to); null without players or when the drawn player
// has no ship.
OxaBase* randomPlayerShipLocal();
// Client code: this machine's own player's ship, or null.
OxaBase* localPlayerShip();
// Client code: the keys of this machine's current profile.
bool isOwnPlayerInGame(OxaBase* player);
void addProfileKey();
int32_t profileKeys();

}  // namespace enemy_services
