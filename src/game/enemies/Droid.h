#pragma once
// The flying robots of the droid waves: an intact and a battered head (the second from half the
// hit points, with a shower of nuts, screws and panels), an engine flame under the body that
// stays on the path while the body bobs once a second, and a weakness to the machine-gun kind.
// The kinds give the heads and the hit points: the drone only flies, the zappers fire a bolt at
// a player (DroidZapper on its own timer, DroidZapperB only when its movers order it).
//
// The bob is drawn from the shared generator at construction, so every peer bobs alike; the
// flame, the debris, the glints and the sounds are the clients' own.
#include <array>
#include <cstdint>

#include "engine/core/Renderable.h"
#include "game/enemies/EnemyDamageStage.h"

class Skin;
class Texture;

class Droid : public EnemyDamageStage {
  OXA_DECLARE_CLASS()
  static constexpr int32_t STAGES = 2;
  static constexpr float SPHERE_RADIUS = 25.0f;
  static constexpr int32_t POINTS = 9000;
  // The machine gun, microgun and fork kind.
  static constexpr uint32_t WEAK_KINDS = 0x40;
  // The bob dips this far below the path and back, once a second.
  static constexpr float BOB_DEPTH = 6.0f;
  // Flame cycles a second.
  static constexpr float FLAME_RATE = 2.0f;

  Droid();

  void tick(double t, double dt) override;
  void render() override;
  void local_construct() override;
  void local_onHit(GameObject* attacker, Vector3 at, bool killed) override;
  void local_die(GameObject* killer) override;
  void applyDamageStageSkin() override;
  void onDamageStageChanged() override;

  // Remote call, run on every peer; only the server sends it.
  static void construct(Droid* droid);

  // How far the body stands off the path along its up direction at a bob phase: 0 at the
  // phase's start, -6 halfway.
  static float bobOf(float phase);

  std::array<Skin*, STAGES> stageSkins{};
  int32_t baseHitPoints = 0;
  Renderable flame;
  Texture* flameSkin = nullptr;
  float flamePhase = 0.0f;
  float swayPhase = 0.0f;

 protected:
  // A kind's heads (intact, battered) and hit points.
  Droid(const char* intactHead, const char* batteredHead, int32_t hitPoints);

 private:
  // Client code: the shower of a stage change, and of a death at high detail.
  void shedDebris();
};

// Only flies.
class DroidDrone : public Droid {
  OXA_DECLARE_CLASS()
  static constexpr int32_t HIT_POINTS = 2000;
  DroidDrone();
};

// Fires a bolt at a random player's ship, first 3 s after its first tick, then every 1.5 s.
class DroidZapper : public Droid {
  OXA_DECLARE_CLASS()
  static constexpr int32_t HIT_POINTS = 3000;
  static constexpr float BOLT_SPEED = 256.0f;
  DroidZapper();
  void local_attack(Vector3 at, int32_t kind) override;

  // The heading from `from` to the target, false when the two coincide: there is no way to
  // aim then.
  static bool headingTo(Vector3 from, Vector3 target, float* heading);
};

// The zapper without its own timer: it fires only when its movers start an attack.
class DroidZapperB : public DroidZapper {
  OXA_DECLARE_CLASS()
  DroidZapperB();
};
