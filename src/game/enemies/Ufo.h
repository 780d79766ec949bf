#pragma once
// A flying saucer with a pilot: the pilot's frame shows how hurt it is (two stages, the second
// from half its hit points), the animated saucer is drawn over it, it rocks as it flies (harder
// once damaged) and an engine drone follows it. Its death leaves a falling wreck, held by the
// controller so the wave waits for it; the kinds add their attack and, for some, a pilot who
// bails out. Hit points, stage and shots agree on every peer; the saucer's frames, the drone,
// the glass and the sounds are the clients' own.
#include <array>
#include <cstdint>

#include "engine/core/Renderable.h"
#include "game/effects/LoopingSound.h"
#include "game/enemies/EnemyDamageStage.h"

class Skin;
class Texture;

class Ufo : public EnemyDamageStage {
  OXA_DECLARE_CLASS()
  static constexpr int32_t STAGES = 2;
  static constexpr float SPHERE_RADIUS = 25.0f;
  static constexpr float WRECK_SPEED = 100.0f;

  Ufo();
  // The drone fades out with the saucer.
  ~Ufo() override;

  void tick(double t, double dt) override;
  void render() override;
  void local_construct() override;
  void local_onHit(GameObject* attacker, Vector3 at, bool killed) override;
  void local_die(GameObject* killer) override;
  void applyDamageStageSkin() override;
  void onDamageStageChanged() override;

  // The kind's hit points on a planet (none for the bare base a peer may name).
  virtual int32_t hitPointsOn(int32_t) const { return 0; }
  // The rocking's amplitude by damage stage.
  static float rockingOf(int32_t stage) { return stage == 0 ? 0.02f : 0.08f; }
  // The drop table of the bomber and the zappers.
  void setDropTableA();
  // The point of the saucer's own frame carried into the world.
  Vector3 worldPoint(Vector3 local);

  std::array<Skin*, STAGES> stageSkins{};
  Texture* pSaucerTexture = nullptr;
  LoopingSound engineSound;
  Renderable saucer;
  float saucerPhase = 0.0f;

 protected:
  // Client code: the drone starts again at a new pitch (the old one fades).
  void startEngine(const char* sound);
};
