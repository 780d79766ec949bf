#pragma once
// A large egg that drifts through the egg waves: it cracks a stage further with each step of
// damage (one stage per frame of its picture), spins when a shot strikes it off-centre, and may
// carry an enemy inside, which shots pass through until the shell breaks and which then flies
// on from where the shell burst. It may also release a floating coin when it breaks.
//
// The passenger lives outside the object tree while it is inside, so the shell holds it by a
// weak reference: whatever ends the passenger first (a session's end, a wave's clean-up), the
// shell never reaches a freed object. Destroying the shell destroys a passenger it still holds.
#include <cstdint>

#include "engine/core/ObjectRef.h"
#include "game/enemies/EnemyDamageStage.h"

class Texture;

class EggShell : public EnemyDamageStage {
  OXA_DECLARE_CLASS()
  static constexpr float SPHERE_RADIUS = 40.0f;
  static constexpr int32_t MAX_COIN_KIND = 3;
  // The stages of a picture that has no frames (a role without data): the shell never cracks.
  static constexpr int32_t STAGES_WITHOUT_PICTURE = 1;

  EggShell();
  ~EggShell() override;

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;
  void local_onHit(GameObject* attacker, Vector3 at, bool killed) override;
  void local_die(GameObject* killer) override;
  void applyDamageStageSkin() override;
  void onDamageStageChanged() override;

  using EnemyDamageStage::local_construct;
  virtual void local_construct(float shellScale, int32_t newCoinKind);
  virtual void local_setContents(GameObject* object);
  virtual void local_setSpin(float roll, float newSpinRate);

  // Remote calls; only the server sends them. Construct and contents run on every peer, the
  // spin on the clients (the server keeps its own roll and rate).
  static void construct(EggShell* shell, float shellScale, int32_t coinKind);
  static void setContents(EggShell* shell, GameObject* object);
  static void setSpin(EggShell* shell, float roll, float spinRate);

  static int32_t hitPointsOn(int32_t planet) { return planet * 200 + 500; }
  static int32_t pointsOn(int32_t planet) { return (planet + 30) * 100; }
  // The turn a shot flying along heading gives at the hit point, seen from the centre.
  static float torqueOf(Vector3 centre, Vector3 hit, float heading);
  // The spin after a hit's torque, within a full turn a second either way.
  static float spinAfter(float spinRate, float torque);
  // The pitch offset of the crack at a stage: 0.15 at stage 1 down to -0.25 at the last.
  static float crackPitch(int32_t stage, int32_t stages);

  GameObject* getContents() const;

  Texture* pShellTexture = nullptr;
  ObjectRef contents;
  float spinRate = 0.0f;
  int32_t coinKind = 0;

 private:
  // Server code of the break: the passenger into the controller's holding container, starting
  // from here; the coin into the collectible layer.
  void releaseContents();
  void releaseCoin();
};
