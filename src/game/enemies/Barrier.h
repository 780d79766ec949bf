#pragma once
// The armoured blocks that waves set into the play field as obstacles: they soak up shots,
// crack in three steps, burst in sparks when destroyed, and, being optional, vanish in a puff
// of smoke once the wave's required enemies are gone, which costs the players the wave's clean
// sweep. A barrier can be bent into an arc and tied to another object, which it disappears
// with. The kinds differ only in their data and spheres.
//
// The hit points follow the planet: (base + 100 x planet) x the construct call's factor,
// truncated. The link is weak; the server alone removes a barrier whose linked object is gone.
#include <cstdint>
#include <initializer_list>

#include "engine/core/ObjectRef.h"
#include "game/enemies/EnemyDamageStage.h"

class Texture;

class Barrier : public EnemyDamageStage {
  OXA_DECLARE_CLASS()
  static constexpr int32_t STAGES = 3;
  static constexpr int32_t HIT_POINTS_PER_PLANET = 100;
  static constexpr int32_t MAX_DAMAGE_PER_HIT = 500;
  // What a peer may send: a scale of more than nothing, a bend within a whole turn either way.
  static constexpr float SMALLEST_SCALE = 3.0517578e-05f;
  static constexpr float LARGEST_ARC = 6.3f;

  Barrier();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_onHit(GameObject* attacker, Vector3 at, bool killed) override;
  void local_die(GameObject* killer) override;
  void local_vanish() override;
  void applyDamageStageSkin() override;
  // Each kind adds its spheres after this body.
  virtual void local_construct(GameObject* linked, float hpScale, float newScale, float newArcAngle,
                               float newAngleOffset);
  using Enemy::local_construct;

  // (base + 100 x planet) x factor, truncated toward zero; a product that is no number or
  // beyond the hit points' range gives 0.
  static int32_t hitPointsFor(int32_t base, int32_t planet, float hpScale);

  GameObject* getLinkedObject() const;

  int32_t baseHitPoints = 0;
  float impactPitchOffset = 0.0f;
  int32_t frameBase = 0;
  Texture* pBarrierTexture = nullptr;
  ObjectRef linkedObject;
  bool bLinked = false;
  float arcAngle = 0.0f;
  float angleOffset = 0.0f;

 protected:
  struct Sphere {
    float radius, x, y;
  };
  // The kind's look and worth: its frames of "barrier", its toughness, points and power-up
  // chance; every kind but the apple core's is weak to the crazy beam and resists flu glop.
  void setKind(int32_t newFrameBase, int32_t hitPoints, float pitchOffset, int32_t points, float powerupChance,
               bool bKeyCarrier);
  // Every peer, inside the construct body: the kind's spheres in order, centre first.
  void attachSpheres(std::initializer_list<Sphere> spheres);
};
