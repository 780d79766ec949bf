#pragma once
// A giant feather that drifts and turns across the field in the feather waves. Only the
// shockwave's kind (0x20) or a hit of no kind at all wears down its hit points; any other hit
// pushes it away from the point struck and sets it turning, and the first one knocks loose the
// floating coin it may carry. It moves itself (no movers): every peer steps it by its drift
// and turn, the server alone decides pushes, coins and its removal past an edge, and sends a
// push to the clients as the new motion.
//
// A feather that never leaves the field and is never destroyed keeps its wave open: it is a
// required enemy like any other.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/enemies/Enemy.h"

class Feather : public Enemy {
  OXA_DECLARE_CLASS()
  static constexpr int32_t HIT_POINTS = 10;
  static constexpr int32_t POINTS = 999;
  // Every kind but the shockwave's is turned away.
  static constexpr uint32_t IMMUNE_KINDS = 0xffffffdfu;
  static constexpr float PUSH = 150.0f;
  static constexpr float LEAST_SPEED = 75.0f;
  static constexpr int32_t MAX_COIN_TYPE = 3;
  // What a peer may send: the largest half float, the widest scale and speed a wave gives
  // with room to spare.
  static constexpr float MOST_VALUE = 65504.0f;
  static constexpr float MOST_SCALE = 16.0f;
  static constexpr float MOST_SPEED = 4096.0f;

  Feather();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_onHitNoDamage(GameObject* attacker, Vector3 at) override;
  void local_die(GameObject* killer) override;
  using Enemy::local_construct;
  virtual void local_construct(Vector3 at, float speed, float heading, float featherScale, int32_t newCoinType);
  virtual void local_setMotion(Vector3 at, Vector3 newVelocity, float roll, float newSpin);

  // Remote calls; only the server sends them. The construction runs on every peer, the motion
  // on the clients (the server keeps its own).
  static void construct(Feather* feather, Vector3 at, float speed, float heading, float featherScale,
                        int32_t coinType);
  static void setMotion(Feather* feather, Vector3 at, Vector3 velocity, float roll, float spin);

  // The turning speed after a hit that strikes at `direction` (unit, from the centre) from a
  // shot flying along `heading`, within a full turn a second either way.
  static float spinAfterPush(float spin, Vector3 direction, float heading);
  // The drift after that hit: pushed along the direction by how squarely it struck, and at
  // least the least speed unless it stands still.
  static Vector3 velocityAfterPush(Vector3 velocity, Vector3 direction, float heading);
  static bool isCoinType(int32_t type) { return type >= 0 && type <= MAX_COIN_TYPE; }
  static bool isSpin(float spin);

  Vector3 velocity{0.0f, 0.0f, 0.0f};
  float spin = 0.0f;
  int32_t coinType = 0;

 private:
  // Server code: the carried coin (if any) into the collectible layer, drifting with the feather.
  void releaseCoin();
  // Server code: outside the field and still moving away from it.
  bool hasLeftTheField() const;
};
