#include "game/enemies/Enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ChildIterator.h"
#include "engine/core/GameRandom.h"
#include "engine/core/ObjectRefNode.h"
#include "engine/core/Oxa.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/TextUtils.h"
#include "engine/media/LabelDrawable.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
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
#include "game/core/CallTarget.h"
#include "game/core/GameResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Enemy, GameObject, makeRegisteredObject<Enemy>)

namespace {

NetRole* role() { return static_cast<NetRole*>(THEROLE); }

// The engine's debug bit that shows debug skins and overlays in the play field.
constexpr int32_t WORLD_DEBUG = 0x100;

// x and y as the wire carries them; z is not sent and is 0 on every peer.
void doPosition(Packet* p, Vector3& v) {
  doSharedHalfFloat(p, v.x);
  doSharedHalfFloat(p, v.y);
  v.z = 0.0f;
}

}  // namespace

class EnemyConstructRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit EnemyConstructRPC(OxaBase* t = nullptr) : RPC(true, true, false, t) {}
  void execute() override {
    if (auto* e = callTarget<Enemy>(target, "Enemy::construct")) e->local_construct();
  }
};
OXA_IMPLEMENT_HIDDEN_CLASS(EnemyConstructRPC, RPC, makeRegisteredMessage<EnemyConstructRPC>)

class EnemySetHitPointsRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit EnemySetHitPointsRPC(OxaBase* t = nullptr, int32_t h = 0, int32_t s = 0)
      : RPC(true, true, false, t), hitPoints(h), statHitPoints(s) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doInt(hitPoints);
    p->doInt(statHitPoints);
  }
  void describeArgs(PropertyContainer* c) override {
    addIntProperty(c, "", &hitPoints);
    addIntProperty(c, "", &statHitPoints);
  }
  void execute() override {
    if (auto* e = callTarget<Enemy>(target, "Enemy::setHitPoints")) e->local_setHitPoints(hitPoints, statHitPoints);
  }
  int32_t hitPoints, statHitPoints;
};
OXA_IMPLEMENT_HIDDEN_CLASS(EnemySetHitPointsRPC, RPC, makeRegisteredMessage<EnemySetHitPointsRPC>)

class EnemySetOptionalRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit EnemySetOptionalRPC(OxaBase* t = nullptr) : RPC(true, true, false, t) {}
  void execute() override {
    if (auto* e = callTarget<Enemy>(target, "Enemy::setOptional")) e->local_setOptional();
  }
};
OXA_IMPLEMENT_HIDDEN_CLASS(EnemySetOptionalRPC, RPC, makeRegisteredMessage<EnemySetOptionalRPC>)

class EnemyOnHitRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit EnemyOnHitRPC(OxaBase* t = nullptr, OxaBase* a = nullptr, Vector3 at = {0, 0, 0}, bool k = false)
      : RPC(true, true, false, t), attacker(a), position(at), killed(k) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(attacker);
    doPosition(p, position);
    p->doBool(killed);
  }
  void describeArgs(PropertyContainer* c) override {
    addPointerProperty(c, "", &attacker);
    addVector2Property(c, "", &position.x);
    addBoolProperty(c, "", &killed);
  }
  void execute() override {
    auto* e = callTarget<Enemy>(target, "Enemy::onHit");
    GameObject* a = nullptr;
    if (e && callArgument(attacker, &a, "Enemy::onHit")) e->local_onHit(a, position, killed);
  }
  OxaBase* attacker;
  Vector3 position;
  bool killed;
};
OXA_IMPLEMENT_HIDDEN_CLASS(EnemyOnHitRPC, RPC, makeRegisteredMessage<EnemyOnHitRPC>)

class EnemyOnHitNoDamageRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit EnemyOnHitNoDamageRPC(OxaBase* t = nullptr, OxaBase* a = nullptr, Vector3 at = {0, 0, 0})
      : RPC(true, true, false, t), attacker(a), position(at) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(attacker);
    doPosition(p, position);
  }
  void describeArgs(PropertyContainer* c) override {
    addPointerProperty(c, "", &attacker);
    addVector2Property(c, "", &position.x);
  }
  void execute() override {
    auto* e = callTarget<Enemy>(target, "Enemy::onHitNoDamage");
    GameObject* a = nullptr;
    if (e && callArgument(attacker, &a, "Enemy::onHitNoDamage")) e->local_onHitNoDamage(a, position);
  }
  OxaBase* attacker;
  Vector3 position;
};
OXA_IMPLEMENT_HIDDEN_CLASS(EnemyOnHitNoDamageRPC, RPC, makeRegisteredMessage<EnemyOnHitNoDamageRPC>)

class EnemyDieRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit EnemyDieRPC(OxaBase* t = nullptr, OxaBase* k = nullptr) : RPC(true, true, false, t), killer(k) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(killer);
  }
  void describeArgs(PropertyContainer* c) override { addPointerProperty(c, "", &killer); }
  void execute() override {
    auto* e = callTarget<Enemy>(target, "Enemy::die");
    GameObject* k = nullptr;
    if (e && callArgument(killer, &k, "Enemy::die")) e->local_die(k);
  }
  OxaBase* killer;
};
OXA_IMPLEMENT_HIDDEN_CLASS(EnemyDieRPC, RPC, makeRegisteredMessage<EnemyDieRPC>)

class EnemyVanishRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit EnemyVanishRPC(OxaBase* t = nullptr) : RPC(true, true, false, t) {}
  void execute() override {
    if (auto* e = callTarget<Enemy>(target, "Enemy::vanish")) e->local_vanish();
  }
};
OXA_IMPLEMENT_HIDDEN_CLASS(EnemyVanishRPC, RPC, makeRegisteredMessage<EnemyVanishRPC>)

class EnemyAttackRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit EnemyAttackRPC(OxaBase* t = nullptr, Vector3 at = {0, 0, 0}, int32_t k = 0)
      : RPC(true, true, false, t), position(at), kind(k) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    doPosition(p, position);
    p->doInt(kind);
  }
  void describeArgs(PropertyContainer* c) override {
    addVector2Property(c, "", &position.x);
    addIntProperty(c, "", &kind);
  }
  void execute() override {
    if (auto* e = callTarget<Enemy>(target, "Enemy::attack")) e->local_attack(position, kind);
  }
  Vector3 position;
  int32_t kind;
};
OXA_IMPLEMENT_HIDDEN_CLASS(EnemyAttackRPC, RPC, makeRegisteredMessage<EnemyAttackRPC>)

class EnemyAttachKeyCarrierGlowRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit EnemyAttachKeyCarrierGlowRPC(OxaBase* t = nullptr) : RPC(true, true, false, t) {}
  void execute() override {
    if (auto* e = callTarget<Enemy>(target, "Enemy::attachKeyCarrierGlow")) e->local_attachKeyCarrierGlow();
  }
};
OXA_IMPLEMENT_HIDDEN_CLASS(EnemyAttachKeyCarrierGlowRPC, RPC, makeRegisteredMessage<EnemyAttachKeyCarrierGlowRPC>)

class EnemyAddToDropContainerRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit EnemyAddToDropContainerRPC(OxaBase* t = nullptr, OxaBase* i = nullptr)
      : RPC(true, true, false, t), item(i) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(item);
  }
  void describeArgs(PropertyContainer* c) override { addPointerProperty(c, "", &item); }
  void execute() override {
    auto* e = callTarget<Enemy>(target, "Enemy::addToDropContainer");
    Collectible* c = nullptr;
    if (e && item && callArgument(item, &c, "Enemy::addToDropContainer")) e->local_addToDropContainer(c);
  }
  OxaBase* item;
};
OXA_IMPLEMENT_HIDDEN_CLASS(EnemyAddToDropContainerRPC, RPC, makeRegisteredMessage<EnemyAddToDropContainerRPC>)

Enemy::Enemy() : moverSequence(this), group(this), dropContainer(this), keyCarrierGlow(this) {
  position = Vector3(0.0f, -2048.0f, 0.0f);
  updateXform();
  if (oxa && (oxa->debugLevel & WORLD_DEBUG)) setSkin(findSkin("debugGroup:0"));
}

Enemy::~Enemy() {
  for (ObjectRef* r : {&keyCarrierGlow, &dropContainer, &moverSequence}) {
    OxaBase* o = r->get();
    r->setTarget(nullptr);
    // While the role ends its session it deletes every registered object itself.
    if (o && o->isValidUID()) o->destroy();
  }
}

void Enemy::construct(Enemy* enemy) {
  EnemyConstructRPC m(enemy);
  RPC::call(m);
}

void Enemy::setHitPoints(Enemy* enemy, int32_t hp, int32_t statHitPoints) {
  EnemySetHitPointsRPC m(enemy, hp, statHitPoints);
  RPC::call(m);
}

void Enemy::setOptional(Enemy* enemy) {
  EnemySetOptionalRPC m(enemy);
  RPC::call(m);
}

void Enemy::onHit(Enemy* enemy, GameObject* attacker, Vector3 at, bool killed) {
  EnemyOnHitRPC m(enemy, attacker, at, killed);
  RPC::call(m);
}

void Enemy::onHitNoDamage(Enemy* enemy, GameObject* attacker, Vector3 at) {
  EnemyOnHitNoDamageRPC m(enemy, attacker, at);
  RPC::call(m);
}

void Enemy::die(Enemy* enemy, GameObject* killer) {
  EnemyDieRPC m(enemy, killer);
  RPC::call(m);
}

void Enemy::vanish(Enemy* enemy) {
  EnemyVanishRPC m(enemy);
  RPC::call(m);
}

void Enemy::attack(Enemy* enemy, Vector3 at, int32_t kind) {
  EnemyAttackRPC m(enemy, at, kind);
  RPC::call(m);
}

void Enemy::attachKeyCarrierGlow(Enemy* enemy) {
  EnemyAttachKeyCarrierGlowRPC m(enemy);
  RPC::call(m);
}

void Enemy::addToDropContainer(Enemy* enemy, OxaBase* item) {
  EnemyAddToDropContainerRPC m(enemy, item);
  RPC::call(m);
}

void Enemy::local_construct() {
  auto* sequence = new MoverSequence();
  role()->registerObject(sequence);
  MoverSequence::setOwner(sequence, this);
  OxaBase::netCallPostReplicate(sequence);
  OxaBase::netCallPostSpawn(sequence);
  moverSequence.setTarget(sequence);
  auto* container = new GameLayer();
  role()->registerObject(container);
  dropContainer.setTarget(container);
  if (bCountsInStatistics) enemy_services::addStat(enemy_services::ENEMIES_SPAWNED);
}

void Enemy::local_setHitPoints(int32_t newHitPoints, int32_t statHitPoints) {
  hitPoints = newHitPoints;
  if (bCountsInStatistics) enemy_services::addStat(enemy_services::HIT_POINTS_SPAWNED, statHitPoints >= 0 ? statHitPoints : newHitPoints);
}

void Enemy::local_setOptional() {
  bPrimary = false;
  bSecondary = true;
}

void Enemy::local_onHit(GameObject*, Vector3, bool) {}

void Enemy::local_onHitNoDamage(GameObject*, Vector3) {}

void Enemy::local_attack(Vector3, int32_t) {}

int32_t Enemy::takeDamage(GameObject* attacker, int32_t damage, int32_t kind, Vector3 at, HitSphere* sphere) {
  if (hitPoints <= 0) return 0;
  float f = (sphere ? sphere->damageFactor : 1.0f) * static_cast<float>(damage);
  const auto k = static_cast<uint32_t>(kind);
  if (k & immuneKinds) f = 0.0f;
  if (k & resistantKinds) f *= 0.85f;
  if (k & weakKinds) f *= 1.25f;
  GameRules* rules = GameRules::current();
  f /= static_cast<float>((rules ? rules->getDifficulty() : 0) + 1);
  f /= 1.0f + 0.3f * static_cast<float>(enemy_services::countPlayers() - 1);
  int32_t dealt = static_cast<int32_t>(f);
  if (maxDamagePerHit > 0 && dealt > maxDamagePerHit) dealt = maxDamagePerHit;
  if (bCountsInStatistics) enemy_services::addStat(enemy_services::DAMAGE_DEALT, std::min(dealt, hitPoints));
  hitPoints -= dealt;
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
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      if (auto* g = dynamic_cast<EnemyGroup*>(group.get())) g->onMemberDied(this);
      bDeleted = true;
      if (keyCarrierGlow.get()) {
        dropChance[DROP_KEY] = 1.0f;
        dropCount[DROP_KEY] = 1;
      }
      releaseDrops();
    }
  }
  if (killer && killer->playerOwner.get()) {
    OxaBase* player = killer->getPlayerOwner();
    enemy_services::addScore(player, calcPoints());
    if (bCountsInStatistics) enemy_services::countKill(player);
  }
  if (bCountsInStatistics) enemy_services::addStat(enemy_services::ENEMIES_KILLED);
}

void Enemy::tick(double t, double dt) {
  enemy_services::countEnemy(bPrimary, bSecondary);
  {
    ServerOnlyBlock only;
    if (only.runs()) serverTick(t);
  }
  if (auto* glow = dynamic_cast<Renderable*>(keyCarrierGlow.get())) {
    glow->position = position;
    glow->updateXform();
  }
  OxaBase::tick(t, dt);
}

double Enemy::randomAttackPause() const {
  const auto lo = static_cast<float>(attackIntervalMin), hi = static_cast<float>(attackIntervalMax);
  return lo + (hi - lo) * gameRandomFraction();
}

void Enemy::serverTick(double t) {
  if (bSecondary && enemy_services::primaryEnemies() == 0 && enemy_services::timeWithoutPrimaryEnemies() > 2.0) {
    vanish(this);
    bDeleted = true;
  }
  if (attackIntervalMin > 0.0) {
    if (nextAttackTime == 0.0) {
      nextAttackTime = t + (firstAttackDelay > 0.0 ? firstAttackDelay : randomAttackPause());
    } else if (nextAttackTime < t) {
      attack(this, position, attackKind);
      if (++burstAttackCount < attacksPerBurst) {
        nextAttackTime = t + burstInterval;
      } else {
        burstAttackCount = 0;
        nextAttackTime = t + randomAttackPause();
      }
    }
  }
  if (bMayCarryKey && !keyCarrierGlow.get() && enemy_services::isKeyCarrierDue()) {
    attachKeyCarrierGlow(this);
  }
}

void Enemy::render() { GameObject::render(); }

void Enemy::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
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
  group.setTarget(g);
  dropContainer.setTarget(container);
  moverSequence.setTarget(dynamic_cast<MoverSequence*>(sequence));
  keyCarrierGlow.setTarget(dynamic_cast<KeyCarrierGlow*>(glow));
}

void Enemy::netPostReplicate() {
  GameRules* rules = GameRules::current();
  if (!rules) return;
  OxaBase* list = rules->getEnemySpheres();
  // A state copy calls this again: each sphere enters the list once.
  for (ChildIterator it(&hitSpheres); !it.bEnd; it.advance()) {
    bool listed = false;
    for (ChildIterator n(list); !n.bEnd && !listed; n.advance())
      listed = static_cast<ObjectRefNode*>(n.current)->get() == it.current;
    if (!listed) BasicLink::append(new ObjectRefNode(static_cast<OxaBase*>(it.current)), list);
  }
}

MoverSequence* Enemy::getMoverSequence() { return static_cast<MoverSequence*>(moverSequence.get()); }

bool Enemy::refreshVisibility() {
  GameObject::refreshVisibility();
  return bVisible;
}

void Enemy::attack(const Vector3& at, int32_t kind) { attack(this, at, kind); }

EdgeRect Enemy::getPlayfieldBounds() {
  GameRules* rules = GameRules::current();
  return rules ? rules->getPlayfieldRect() : EdgeRect{-400.0f, 300.0f, 400.0f, -300.0f};
}

void Enemy::local_attachKeyCarrierGlow() {
  auto* glow = new KeyCarrierGlow();
  role()->registerObject(glow);
  KeyCarrierGlow::attach(glow, keyGlowSize * scale.x);
  OxaBase::netCallPostReplicate(glow);
  OxaBase::netCallPostSpawn(glow);
  OxaBase::netAddChild(enemy_services::pathLayer(), glow);
  keyCarrierGlow.setTarget(glow);
  // Counted where every peer runs it, so the peers' statistics agree.
  enemy_services::addStat(enemy_services::KEYS_AVAILABLE);
}

void Enemy::local_addToDropContainer(OxaBase* item) {
  if (OxaBase* container = dropContainer.get()) OxaBase::netAddChild(container, item);
}

void Enemy::releaseDrops() {
  if (!refreshVisibility()) return;
  OxaBase* container = dropContainer.get();
  if (!container) return;
  if (!container->getFirstChild()) createRandomDrops();
  OxaBase* layer = enemy_services::collectibleLayer();
  while (OxaBase* item = container->getFirstChild()) {
    OxaBase::netRemoveChild(container, item);
    OxaBase::netAddChild(layer, item);
  }
}

void Enemy::createRandomDrops() {
  for (int kind = 0; kind < DROP_KINDS; ++kind) {
    if (dropChance[kind] <= 0.0f) continue;
    if (dropChance[kind] <= gameRandomFraction()) continue;
    for (int i = 0; i < dropCount[kind]; ++i) makeDrop(kind);
    // Power-up, gift, big food and nothing exclude one another.
    if (kind < 3) kind = 3;
  }
}

void Enemy::makeDrop(int kind) {
  static constexpr int FOOD_OF_KIND[Enemy::DROP_KINDS] = {-1, -1, 1, -1, -1, 2, -1, -1, 9, 8, 7, 3, 4, 5, 6, -1, 0};
  const int32_t players = enemy_services::countPlayers();
  const int32_t boss = enemy_services::isBossWave() ? 10 : 1;
  Collectible* item = nullptr;
  switch (kind) {
    case DROP_POWERUP:
      if (enemy_services::stat(enemy_services::POWERUPS_SPAWNED) >= players * boss) return;
      item = new CollectiblePowerup();
      role()->registerObject(item);
      CollectiblePowerup::spawn(static_cast<CollectiblePowerup*>(item), position, nullptr);
      break;
    case DROP_GIFT: {
      if (enemy_services::stat(enemy_services::POWERUPS_SPAWNED) >= 2 * players * boss) return;
      const int32_t type = pickGiftType(false);
      item = new CollectibleGift();
      role()->registerObject(item);
      CollectibleGift::spawn(static_cast<CollectibleGift*>(item), type, position);
      break;
    }
    case 3:
      return;
    case DROP_KEY:
      item = new CollectibleKey();
      role()->registerObject(item);
      CollectibleKey::spawn(static_cast<CollectibleKey*>(item), position);
      break;
    case 6:
    case 7: {
      int32_t type = 2;
      if (kind == 7) {
        const float first = gameRandomFraction();
        const float second = gameRandomFraction();
        type = second < 0.0625f ? 2 : first < 0.25f ? 1 : 0;
      }
      item = new CollectibleCoin();
      role()->registerObject(item);
      CollectibleCoin::spawn(static_cast<CollectibleCoin*>(item), type, position);
      break;
    }
    default: {
      const int32_t type = kind == 15 ? static_cast<int32_t>(3 + gameRandom() % 4) : FOOD_OF_KIND[kind];
      item = new CollectibleFood();
      role()->registerObject(item);
      CollectibleFood::spawn(static_cast<CollectibleFood*>(item), type, position);
      break;
    }
  }
  OxaBase::netCallPostReplicate(item);
  OxaBase::netCallPostSpawn(item);
  if (kind == DROP_POWERUP || kind == DROP_GIFT)
    OxaBase::netAddChild(dropContainer.get(), item);
  else
    addToDropContainer(this, item);
}

int32_t Enemy::pickGiftType(bool useSharedRandom) {
  const enemy_services::Unlocks u = enemy_services::unlocks();
  const int32_t planet = enemy_services::planet();
  const bool all = u.wave0Weapons;
  bool available[10] = {true, true, true, false, false, false, false, true, false, false};
  available[4] = all || planet >= 1;
  available[9] = all || planet >= 2;
  available[8] = all || planet >= 3;
  available[6] = (all || planet >= 4) && u.forkWeapon;
  available[5] = (all || planet >= 4) && u.plasmaWeapon;
  available[3] = (all || planet >= 4) && u.gatlingWeapon;
  uint32_t n = 0;
  for (bool a : available) n += a ? 1 : 0;
  uint32_t k = useSharedRandom ? role()->random.getI(n) : gameRandom() % n;
  for (int32_t type = 0; type < 10; ++type)
    if (available[type] && k-- == 0) return type;
  return 10;
}

bool Enemy::aimAtRandomPlayer(Vector3 from, float* heading) {
  auto* ship = dynamic_cast<Renderable*>(enemy_services::randomPlayerShip());
  if (!ship) return false;
  *heading = std::atan2(ship->position.y - from.y, ship->position.x - from.x);
  return true;
}

int32_t Enemy::pickSatelliteType() {
  const int32_t planet = enemy_services::planet();
  if (enemy_services::unlocks().wave0Satellites) return static_cast<int32_t>(gameRandom() % 4);
  if (planet <= 0) return 0;
  if (planet == 1) return 1;
  return static_cast<int32_t>(gameRandom() % static_cast<uint32_t>(std::min(planet + 1, 4)));
}
