/*
 * Runs an enemy from construction to its drops. The static senders pass each event through a
 * remote call to the matching local_ body, so shared state changes there, while serverTick and the
 * server block of local_die decide attacks, key carriers and drops. takeDamage works out a hit,
 * sends the hit event and, once no hit points are left, the death. Drops gather in a container
 * that local_construct makes, so that call has to come before any drop; releaseDrops then moves
 * them to the collectible layer.
 */
#include "game/enemies/Enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/TextUtils.h"
#include "engine/media/LabelDrawable.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/pickups/CollectibleCoin.h"
#include "game/pickups/CollectibleFood.h"
#include "game/pickups/CollectibleGift.h"
#include "game/pickups/CollectibleKey.h"
#include "game/pickups/CollectiblePowerup.h"
#include "game/enemies/EnemyGroup.h"
#include "game/session/EnemyServices.h"
#include "game/enemies/KeyCarrierGlow.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameLayer.h"
#include "game/core/GameRules.h"
#include "game/core/HitSphere.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Enemy, GameObject, makeRegisteredObject<Enemy>)

namespace {

// The engine's debug bit that shows debug skins and overlays in the play field.
constexpr int32_t WORLD_DEBUG = 0x100;

// A drop sent without its item leaves the container as it is.
void addDrop(Enemy* enemy, Collectible* item) {
  if (item) enemy->local_addToDropContainer(item);
}

}  // namespace

OXA_REMOTE_CALL(EnemyConstructRPC, &Enemy::local_construct, CallKind::Replicated)
OXA_REMOTE_CALL(EnemySetHitPointsRPC, &Enemy::local_setHitPoints, CallKind::Replicated, arg::Int<"hit points">,
                arg::Int<"counted hit points">)
OXA_REMOTE_CALL(EnemySetOptionalRPC, &Enemy::local_setOptional, CallKind::Replicated)
OXA_REMOTE_CALL(EnemyOnHitRPC, &Enemy::local_onHit, CallKind::Replicated, arg::Object<GameObject, "attacker">,
                arg::Point<"at">, arg::Bool<"killed">)
OXA_REMOTE_CALL(EnemyOnHitNoDamageRPC, &Enemy::local_onHitNoDamage, CallKind::Replicated,
                arg::Object<GameObject, "attacker">, arg::Point<"at">)
OXA_REMOTE_CALL(EnemyDieRPC, &Enemy::local_die, CallKind::Replicated, arg::Object<GameObject, "killer">)
OXA_REMOTE_CALL(EnemyVanishRPC, &Enemy::local_vanish, CallKind::Replicated)
OXA_REMOTE_CALL(EnemyAttackRPC, &Enemy::local_attack, CallKind::Replicated, arg::Point<"at">, arg::Int<"attack kind">)
OXA_REMOTE_CALL(EnemyAttachKeyCarrierGlowRPC, &Enemy::local_attachKeyCarrierGlow, CallKind::Replicated,
                arg::SharedHalf<"glow size", 0.0f>)
OXA_REMOTE_CALL(EnemyAddToDropContainerRPC, &addDrop, CallKind::Replicated, arg::Object<Collectible, "item">)

Enemy::Enemy() : moverSequence(this), keyCarrierGlow(this), group(this), dropContainer(this) {
  // Far below the playfield, whose fallback bounds end at y -300, until something places the
  // enemy.
  position = Vector3(0.0f, -2048.0f, 0.0f);
  updateXform();
  if (oxa && (oxa->debugLevel & WORLD_DEBUG)) setSkin(findSkin("debugGroup:0"));
}

Enemy::~Enemy() {
  // The group is not in this list because the enemy only refers to it. Each pointer is fetched
  // before its reference is cleared, and cleared before the destroy, so nothing can reach a dying
  // object through this enemy.
  for (ObjectRef* r : {&keyCarrierGlow, &dropContainer, &moverSequence}) {
    OxaBase* o = r->get();
    r->setTarget(nullptr);
    // While the role ends its session it deletes every registered object itself.
    if (o && o->isValidUID()) o->destroy();
  }
}

void Enemy::construct(Enemy* enemy) { EnemyConstructRPC::send(enemy); }

void Enemy::setHitPoints(Enemy* enemy, int32_t hp, int32_t statHitPoints) { EnemySetHitPointsRPC::send(enemy, hp, statHitPoints); }

void Enemy::setOptional(Enemy* enemy) { EnemySetOptionalRPC::send(enemy); }

void Enemy::onHit(Enemy* enemy, GameObject* attacker, Vector3 at, bool killed) { EnemyOnHitRPC::send(enemy, attacker, at, killed); }

void Enemy::onHitNoDamage(Enemy* enemy, GameObject* attacker, Vector3 at) { EnemyOnHitNoDamageRPC::send(enemy, attacker, at); }

void Enemy::die(Enemy* enemy, GameObject* killer) { EnemyDieRPC::send(enemy, killer); }

void Enemy::vanish(Enemy* enemy) { EnemyVanishRPC::send(enemy); }

void Enemy::attack(Enemy* enemy, Vector3 at, int32_t kind) { EnemyAttackRPC::send(enemy, at, kind); }

// The sender's pose sizes the glow: a client runs the call before its own frame moves the
// enemy, the server in the middle of that frame, so a size each took from its own breathing
// scale would differ between them.
void Enemy::attachKeyCarrierGlow(Enemy* enemy) {
  EnemyAttachKeyCarrierGlowRPC::send(enemy, enemy->keyGlowSize * enemy->scale.x);
}

void Enemy::addToDropContainer(Enemy* enemy, OxaBase* item) { EnemyAddToDropContainerRPC::send(enemy, item); }

void Enemy::local_construct() {
  moverSequence.setTarget(spawn<MoverSequence>(nullptr, [&](MoverSequence* m) { MoverSequence::setOwner(m, this); }));
  // Made with plain new rather than spawn, so it has to be registered by hand before
  // serializeState can refer to it on other peers.
  auto* container = new GameLayer();
  netRole()->registerObject(container);
  dropContainer.setTarget(container);
  if (bCountsInStatistics) enemy_services::addStat(enemy_services::ENEMIES_SPAWNED);
}

void Enemy::local_setHitPoints(int32_t newHitPoints, int32_t statHitPoints) {
  hitPoints = newHitPoints;
  // The default of -1 counts the real hit points: 500 with -1 adds 500, while 500 with 0 adds
  // nothing to the statistic.
  if (bCountsInStatistics) enemy_services::addStat(enemy_services::HIT_POINTS_SPAWNED, statHitPoints >= 0 ? statHitPoints : newHitPoints);
}

void Enemy::local_setOptional() {
  // From now on the enemy is reported as secondary, and serverTick makes it vanish once the
  // primary enemies have been gone for more than two seconds.
  bPrimary = false;
  bSecondary = true;
}

void Enemy::local_onHit(GameObject*, Vector3, bool) {}

void Enemy::local_onHitNoDamage(GameObject*, Vector3) {}

void Enemy::local_attack(Vector3, int32_t) {}

int32_t Enemy::takeDamage(GameObject* attacker, int32_t damage, int32_t kind, Vector3 at, HitSphere* sphere) {
  // An enemy already at zero takes nothing more, so several shots landing in one frame cannot send
  // a second death.
  if (hitPoints <= 0) return 0;
  float f = (sphere ? sphere->damageFactor : 1.0f) * static_cast<float>(damage);
  const auto k = static_cast<uint32_t>(kind);
  // The kinds are bit masks, so one hit can match several of them: a kind both resisted and weak
  // ends at 0.85 x 1.25 = 1.0625 of its damage, and an immune one stays at 0 whatever follows.
  if (k & immuneKinds) f = 0.0f;
  if (k & resistantKinds) f *= 0.85f;
  if (k & weakKinds) f *= 1.25f;
  GameRules* rules = GameRules::current();
  f /= static_cast<float>((rules ? rules->getDifficulty() : 0) + 1);
  // Each player beyond the first adds 0.3 to the divisor. Damage 100 of a weak kind at difficulty
  // 1 with two players gives 125, then 62.5, then about 48.08, which the cast below cuts to 48.
  f /= 1.0f + 0.3f * static_cast<float>(enemy_services::countPlayers() - 1);
  // The cast drops the fraction, so a hit worth 0.9 deals 0 and is reported through onHitNoDamage.
  int32_t dealt = static_cast<int32_t>(f);
  if (maxDamagePerHit > 0 && dealt > maxDamagePerHit) dealt = maxDamagePerHit;
  // Counted before the subtraction and capped at what is left, so overkill stays out of the
  // statistic: 48 dealt to an enemy with 30 left adds 30.
  if (bCountsInStatistics) enemy_services::addStat(enemy_services::DAMAGE_DEALT, std::min(dealt, hitPoints));
  hitPoints -= dealt;
  // The hit is sent before the death, so local_onHit learns of the kill through its flag while
  // local_die has yet to run.
  if (dealt > 0)
    onHit(this, attacker, at, hitPoints <= 0);
  else
    onHitNoDamage(this, attacker, at);
  if (hitPoints <= 0) die(this, attacker);
  if (dealt > 0) showDamage(at, dealt);
  return dealt;
}

void Enemy::showDamage(Vector3 at, int32_t dealt) {
  ClientOnlyBlock only;
  if (!only.runs() || !enemy_services::isDamageIndicatorOn()) return;
  OxaBase* layer = enemy_services::effectsLayer();
  FontQuad* font = findFont("fontSmallOutline");
  if (!layer || !font) return;
  const float pixel = enemy_services::pixelSize();
  auto* label = new LabelDrawable(at.x, at.y, at.z, formatString("-%d", dealt), font, 0xffff0000, 0.0f, 64.0f * pixel,
                                  0.0f, 0.75);
  label->setScaleXY(pixel);
  BasicLink::append(label, layer);
}

void Enemy::local_die(GameObject* killer) {
  // A death sent while hit points remain (a group's verdict, a script) must still be the only
  // one: later hits of the same frame find nothing left to take.
  hitPoints = 0;
  // Null when the enemy belongs to no group; both group calls below test for it.
  auto* myGroup = dynamic_cast<EnemyGroup*>(group.get());
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      if (myGroup) myGroup->onMemberDied(this);
      // Set on the server only; the body still runs to its end, so points and statistics below are
      // counted as on the other peers.
      bDeleted = true;
      if (keyCarrierGlow.get()) {
        // Has to happen before releaseDrops, whose roll reads this row. Row 4 lies behind the rows
        // that exclude one another, so a power-up or gift does not displace the key.
        dropChance[DROP_KEY] = 1.0f;
        dropCount[DROP_KEY] = 1;
      }
      releaseDrops();
    }
  }
  if (myGroup) myGroup->countMemberDeath(this);
  // A death without a killer, or by one no player owns, gives no points and no kill, but still
  // counts as an enemy killed.
  if (killer && killer->playerOwner.get()) {
    OxaBase* player = killer->getPlayerOwner();
    enemy_services::addScore(player, calcPoints());
    if (bCountsInStatistics) enemy_services::countKill(player);
  }
  if (bCountsInStatistics) enemy_services::addStat(enemy_services::ENEMIES_KILLED);
}

void Enemy::tick(double t, double dt) {
  // Reported anew on each tick, so an enemy that stops ticking also drops out of the counts.
  enemy_services::countEnemy(bPrimary, bSecondary);
  {
    ServerOnlyBlock only;
    if (only.runs()) serverTick(t);
  }
  // Looked up after serverTick, which may have attached the glow in this very tick. A subclass
  // that moves the enemy should do so before calling this tick, as EnemyAnchor does, or the glow
  // trails by a frame.
  if (auto* glow = dynamic_cast<Renderable*>(keyCarrierGlow.get())) {
    glow->position = position;
    glow->updateXform();
  }
  OxaBase::tick(t, dt);
}

double Enemy::randomAttackPause() const {
  const auto lo = static_cast<float>(attackIntervalMin), hi = static_cast<float>(attackIntervalMax);
  // Limits of 2 and 5 with a fraction of 0.5 give 3.5. Equal limits give a fixed pause, so the
  // upper one has to be set together with the lower.
  return lo + (hi - lo) * gameRandomFraction();
}

void Enemy::serverTick(double t) {
  // Leaving this way does not pass through local_die, so it brings no points, kill or drops.
  if (bSecondary && enemy_services::primaryEnemies() == 0 && enemy_services::timeWithoutPrimaryEnemies() > 2.0) {
    vanish(this);
    bDeleted = true;
  }
  if (attackIntervalMin > 0.0) {
    // The first tick only schedules. With a first delay of 3 at time 10 the first attack comes on
    // the first tick after 13; without a delay a random pause is used.
    if (nextAttackTime == 0.0) {
      nextAttackTime = t + (firstAttackDelay > 0.0 ? firstAttackDelay : randomAttackPause());
    } else if (nextAttackTime < t) {
      attack(this, position, attackKind);
      // With three attacks per burst the counter goes 1, 2, 3: two short intervals, then a reset
      // and a random pause. With one per burst every attack is followed by the pause. Times run
      // from now rather than from the missed due time, so a long frame does not cause a string of
      // catch-up attacks.
      if (++burstAttackCount < attacksPerBurst) {
        nextAttackTime = t + burstInterval;
      } else {
        burstAttackCount = 0;
        nextAttackTime = t + randomAttackPause();
      }
    }
  }
  // The test for an existing glow keeps an enemy from becoming a carrier twice.
  if (bMayCarryKey && !keyCarrierGlow.get() && enemy_services::isKeyCarrierDue()) {
    attachKeyCarrierGlow(this);
  }
}

void Enemy::render() { GameObject::render(); }

void Enemy::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  // The same calls write and read: the locals carry the current pointers out when writing and are
  // overwritten when reading. The order is the packet's layout, and subclasses such as
  // EnemyDamageStage append after it, so a change here must hold for both directions.
  OxaBase* g = group.get();
  OxaBase* container = dropContainer.get();
  OxaBase* sequence = moverSequence.get();
  OxaBase* glow = keyCarrierGlow.get();
  packet->doPointer2(g);
  packet->doBool(bPrimary);
  packet->doBool(bSecondary);
  packet->doPointer2(container);
  packet->doPointer2(sequence);
  packet->doInt(hitPoints);
  packet->doPointer2(glow);
  if (packet->bWriting) return;
  // Taken without a check of its type, because local_die casts it to EnemyGroup before use.
  group.setTarget(g);
  // Each is the enemy's own and dies with it: only an object of the kind it makes is taken,
  // and a container only while it hangs nowhere, as the enemy keeps its own.
  auto* layer = dynamic_cast<GameLayer*>(container);
  dropContainer.setTarget(layer && !layer->owner ? layer : nullptr);
  moverSequence.setTarget(dynamic_cast<MoverSequence*>(sequence));
  keyCarrierGlow.setTarget(dynamic_cast<KeyCarrierGlow*>(glow));
}

void Enemy::netPostReplicate() {
  GameRules* rules = GameRules::current();
  if (!rules) return;
  // A state copy calls this again: each sphere enters the list once.
  collectChildRefs(rules->getEnemySpheres(), this, true);
}

// The cast holds because local_construct and serializeState store nothing but a MoverSequence
// here. The result can be null, so callers test it.
MoverSequence* Enemy::getMoverSequence() { return static_cast<MoverSequence*>(moverSequence.get()); }

bool Enemy::refreshVisibility() {
  GameObject::refreshVisibility();
  return bVisible;
}

// The movers' entry point; it goes through the remote call, so a mover's attack runs local_attack
// like one from the timer.
void Enemy::attack(const Vector3& at, int32_t kind) { attack(this, at, kind); }

EdgeRect Enemy::getPlayfieldBounds() {
  GameRules* rules = GameRules::current();
  return rules ? rules->getPlayfieldRect() : EdgeRect{-400.0f, 300.0f, 400.0f, -300.0f};
}

EdgeRect Enemy::getZoomedPlayfieldBounds() { return enemy_services::zoomedPlayfield(); }

void Enemy::local_attachKeyCarrierGlow(float size) {
  keyCarrierGlow.setTarget(
      spawn<KeyCarrierGlow>(enemy_services::pathLayer(), [&](KeyCarrierGlow* glow) { KeyCarrierGlow::attach(glow, size); }));
  // Counted where every peer runs it, so the peers' statistics agree.
  enemy_services::addStat(enemy_services::KEYS_AVAILABLE);
}

void Enemy::local_addToDropContainer(OxaBase* item) {
  if (OxaBase* container = dropContainer.get()) OxaBase::netAddChild(container, item);
}

void Enemy::releaseDrops() {
  // Off screen the roll is skipped too, and waiting items stay in the container, which the
  // destructor destroys.
  if (!refreshVisibility()) return;
  OxaBase* container = dropContainer.get();
  if (!container) return;
  // An item placed beforehand replaces the random roll instead of adding to it.
  if (!container->getFirstChild()) createRandomDrops();
  OxaBase* layer = enemy_services::collectibleLayer();
  // Each pass has to detach the first child before handing it on; otherwise the loop would keep
  // finding the same item.
  while (OxaBase* item = container->getFirstChild()) {
    OxaBase::netRemoveChild(container, item);
    OxaBase::netAddChild(layer, item);
  }
}

void Enemy::createRandomDrops() {
  for (int kind = 0; kind < DROP_KINDS; ++kind) {
    // A row without a chance uses up no random number.
    if (dropChance[kind] <= 0.0f) continue;
    if (dropChance[kind] <= gameRandomFraction()) continue;
    // After a hit in rows 0 to 2 the line below sets kind to 3 and the loop's step makes it 4, so
    // the rest of that group goes unrolled, even if makeDrop returned without an item because of a
    // cap.
    for (int i = 0; i < dropCount[kind]; ++i) makeDrop(kind);
    // Power-up, gift, big food and nothing exclude one another.
    if (kind < 3) kind = 3;
  }
}

void Enemy::makeDrop(int kind) {
  // Food type by drop kind: kind 8 gives type 9, kind 16 gives type 0. The -1 entries are never
  // read, since those kinds have their own case or, for 15, a random type.
  static constexpr int FOOD_OF_KIND[Enemy::DROP_KINDS] = {-1, -1, 1, -1, -1, 2, -1, -1, 9, 8, 7, 3, 4, 5, 6, -1, 0};
  const int32_t players = enemy_services::countPlayers();
  const int32_t boss = enemy_services::isBossWave() ? 10 : 1;
  // Power-ups and gifts go into the container directly; the other kinds through its call.
  OxaBase* container = dropContainer.get();
  switch (kind) {
    case DROP_POWERUP:
      // With two players the cap is 2, or 20 in a boss wave. Gifts below check the same counter
      // against twice that, 4 or 40, so they can still drop when power-ups no longer do.
      if (enemy_services::stat(enemy_services::POWERUPS_SPAWNED) >= players * boss) return;
      spawn<CollectiblePowerup>(container, [&](CollectiblePowerup* p) { CollectiblePowerup::spawn(p, position, nullptr); });
      return;
    case DROP_GIFT: {
      if (enemy_services::stat(enemy_services::POWERUPS_SPAWNED) >= 2 * players * boss) return;
      // Only the server runs this, so it must not draw from the shared generator, which would then
      // differ from the other peers'.
      const int32_t type = pickGiftType(false);
      spawn<CollectibleGift>(container, [&](CollectibleGift* g) { CollectibleGift::spawn(g, type, position); });
      return;
    }
    case 3:
      return;
    case DROP_KEY:
      addToDropContainer(this, spawn<CollectibleKey>(nullptr, [&](CollectibleKey* k) { CollectibleKey::spawn(k, position); }));
      return;
    case 6:
    case 7: {
      int32_t type = 2;
      if (kind == 7) {
        const float first = gameRandomFraction();
        const float second = gameRandomFraction();
        // The second draw wins: 0.1 and 0.03 give type 2, 0.1 and 0.5 type 1, 0.6 and 0.5 type 0.
        // Kind 6 skips the draws and keeps type 2.
        type = second < 0.0625f ? 2 : first < 0.25f ? 1 : 0;
      }
      addToDropContainer(this, spawn<CollectibleCoin>(nullptr, [&](CollectibleCoin* c) { CollectibleCoin::spawn(c, type, position); }));
      return;
    }
    default: {
      // Kind 15 picks one of types 3 to 6, the same foods that kinds 11 to 14 name directly.
      const int32_t type = kind == 15 ? static_cast<int32_t>(3 + gameRandom() % 4) : FOOD_OF_KIND[kind];
      addToDropContainer(this, spawn<CollectibleFood>(nullptr, [&](CollectibleFood* f) { CollectibleFood::spawn(f, type, position); }));
      return;
    }
  }
}

int32_t Enemy::pickGiftType(bool useSharedRandom) {
  const enemy_services::Unlocks u = enemy_services::unlocks();
  const int32_t planet = enemy_services::planet();
  const bool all = u.wave0Weapons;
  // Four entries start out true, so n is at least 4 and the modulo below never divides by zero.
  bool available[10] = {true, true, true, false, false, false, false, true, false, false};
  available[4] = all || planet >= 1;
  available[9] = all || planet >= 2;
  available[8] = all || planet >= 3;
  // The wave0Weapons unlock lifts only the planet condition; these three still need their own
  // unlock.
  available[6] = (all || planet >= 4) && u.forkWeapon;
  available[5] = (all || planet >= 4) && u.plasmaWeapon;
  available[3] = (all || planet >= 4) && u.gatlingWeapon;
  uint32_t n = 0;
  for (bool a : available) n += a ? 1 : 0;
  // k counts down over available types only. With just 0, 1, 2 and 7 available, n is 4 and a k of
  // 3 passes the first three and returns 7.
  uint32_t k = useSharedRandom ? netRole()->random.getI(n) : gameRandom() % n;
  for (int32_t type = 0; type < 10; ++type)
    if (available[type] && k-- == 0) return type;
  return 10;
}

bool Enemy::aimAtRandomPlayer(Vector3 from, float* heading) {
  auto* ship = dynamic_cast<Renderable*>(enemy_services::randomPlayerShip());
  // The heading is left untouched here, so a caller has to check the result before using it.
  if (!ship) return false;
  *heading = std::atan2(ship->position.y - from.y, ship->position.x - from.x);
  return true;
}

int32_t Enemy::pickSatelliteType() {
  const int32_t planet = enemy_services::planet();
  if (enemy_services::unlocks().wave0Satellites) return static_cast<int32_t>(gameRandom() % 4);
  if (planet <= 0) return 0;
  if (planet == 1) return 1;
  // Planet 2 draws from types 0 to 2; from planet 3 on the cap of 4 gives types 0 to 3.
  return static_cast<int32_t>(gameRandom() % static_cast<uint32_t>(std::min(planet + 1, 4)));
}
