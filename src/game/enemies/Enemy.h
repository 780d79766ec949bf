#pragma once
// The base of every hostile object of a wave: hit points and the damage rule, the death with
// its points, kill count and drops, a periodic attack timer, the two enemy counts by which the
// controller ends a wave, and key carriers. Concrete enemies fill the local_ hooks.
//
// Everything peers must agree on changes inside bodies every peer runs (the local_ calls) or
// travels in serializeState; the server alone decides attacks, key carriers and drops.
#include <array>
#include <cstdint>

#include "engine/core/ObjectRef.h"
#include "game/movers/MoverOwner.h"
#include "game/core/GameObject.h"

class MoverSequence;

class Enemy : public GameObject, public MoverOwner {
  OXA_DECLARE_CLASS()
  static constexpr int DROP_KINDS = 17;
  // Drop kinds that the code names (the rest are plain food and coin rows of the roll).
  static constexpr int DROP_POWERUP = 0;
  static constexpr int DROP_GIFT = 1;
  static constexpr int DROP_KEY = 4;

  Enemy();
  // The glow, the drop container (with what it holds) and the mover sequence go with it.
  ~Enemy() override;

  void tick(double t, double dt) override;
  void render() override;
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;
  int32_t takeDamage(GameObject* attacker, int32_t damage, int32_t kind, Vector3 position, HitSphere* sphere) override;

  virtual void local_construct();
  virtual void local_onHit(GameObject* attacker, Vector3 position, bool killed);
  virtual void local_onHitNoDamage(GameObject* attacker, Vector3 position);
  virtual void local_die(GameObject* killer);
  virtual void local_vanish() {}
  virtual void local_attack(Vector3 position, int32_t kind);
  // Server code, from local_die: the roll (when nothing waits in the container) and the
  // release of the container's items into the collectible layer. Off screen, nothing.
  virtual void releaseDrops();

  void local_setHitPoints(int32_t newHitPoints, int32_t statHitPoints);
  void local_setOptional();
  // size: the glow's world size, the key glow size times the x scale of the sender's pose.
  void local_attachKeyCarrierGlow(float size);
  void local_addToDropContainer(OxaBase* item);

  // Remote calls, run on every peer; only the server sends them.
  static void construct(Enemy* enemy);
  // statHitPoints: what the wave's damage share counts (-1: the hit points themselves).
  static void setHitPoints(Enemy* enemy, int32_t hitPoints, int32_t statHitPoints = -1);
  static void setOptional(Enemy* enemy);
  static void onHit(Enemy* enemy, GameObject* attacker, Vector3 position, bool killed);
  static void onHitNoDamage(Enemy* enemy, GameObject* attacker, Vector3 position);
  static void die(Enemy* enemy, GameObject* killer);
  static void vanish(Enemy* enemy);
  static void attack(Enemy* enemy, Vector3 position, int32_t kind);
  static void attachKeyCarrierGlow(Enemy* enemy);
  static void addToDropContainer(Enemy* enemy, OxaBase* item);

  // Server code: one draw of the drop table per kind, the items into the drop container.
  void createRandomDrops();
  // A weapon type the game may hand out now; 10 only if none were (never: 0, 1, 2, 7 are).
  // With useSharedRandom only from a body every peer runs.
  static int32_t pickGiftType(bool useSharedRandom);
  static int32_t pickSatelliteType();
  // Inside a body every peer runs (an attack): a player drawn from the shared generator and
  // the heading from `from` to that player's ship. False, with the draw still made, when the
  // player has no ship: the attack then makes no shot.
  static bool aimAtRandomPlayer(Vector3 from, float* heading);

  // What the movers need of their owner.
  MoverSequence* getMoverSequence() override;
  bool refreshVisibility() override;
  void attack(const Vector3& position, int32_t kind) override;
  EdgeRect getPlayfieldBounds() override;
  EdgeRect getZoomedPlayfieldBounds() override;

  OxaBase* getDropContainer() const { return dropContainer.get(); }
  OxaBase* getKeyCarrierGlow() const { return keyCarrierGlow.get(); }

  // What the tick reads lies together: the counts, the attack timer, the movers and the glow.
  bool bCountsInStatistics = true;
  bool bMayCarryKey = false;
  bool bPrimary = true;
  bool bSecondary = false;
  int32_t hitPoints = 0;
  int32_t attacksPerBurst = 1;
  int32_t attackKind = 0;
  int32_t burstAttackCount = 0;
  double attackIntervalMin = 0.0;  // 0 or less: no attack timer
  double attackIntervalMax = 0.0;
  double firstAttackDelay = 0.0;
  double burstInterval = 0.0;
  double nextAttackTime = 0.0;  // absolute; 0 = not scheduled
  // Held weakly: a role that ends the session deletes its objects in any order.
  ObjectRef moverSequence;
  ObjectRef keyCarrierGlow;
  ObjectRef group;
  ObjectRef dropContainer;
  float keyGlowSize = 0.0f;
  int32_t maxDamagePerHit = -1;  // 0 or less: no cap
  std::array<float, DROP_KINDS> dropChance{};
  std::array<int32_t, DROP_KINDS> dropCount{};

 private:
  void serverTick(double t);
  // Client code: the damage of a hit over the enemy, when the option shows it.
  void showDamage(Vector3 at, int32_t dealt);
  double randomAttackPause() const;
  void makeDrop(int kind);
};
