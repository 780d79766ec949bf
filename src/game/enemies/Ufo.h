#pragma once
// A flying saucer with a pilot: the pilot's frame shows how hurt it is (two stages, the second
// from half its hit points), the animated saucer is drawn over it, it rocks as it flies (harder
// once damaged) and an engine drone follows it. Its death leaves a falling wreck, held by the
// controller so the wave waits for it; the kinds add their attack and, for some, a pilot who
// bails out. Hit points, stage and shots agree on every peer; the saucer's frames, the drone,
// the glass and the sounds are the clients' own.
#include <array>
#include <cstdint>

#include "engine/core/RemoteCall.h"
#include "engine/core/Renderable.h"
#include "game/effects/LoopingSound.h"
#include "game/enemies/EnemyDamageStage.h"
#include "game/enemies/EnemyKindCall.h"

class Skin;
class Texture;

class Ufo : public EnemyDamageStage {
  OXA_DECLARE_CLASS()
  static constexpr int32_t STAGES = 2;
  static constexpr float SPHERE_RADIUS = 25.0f;
  static constexpr float WRECK_SPEED = 100.0f;
  // Every kind takes less from this shot kind.
  static constexpr uint32_t RESISTANT_KINDS = 0x80;

  // What a kind is made with: its pilot's frame by damage stage, its points, the shot kinds it
  // takes more from, and whether it attacks on its own timer (5 to 20 s) with drop table A.
  struct Kind {
    std::array<const char*, STAGES> stageSkinNames;
    int32_t points;
    uint32_t weakKinds;
    bool bTimedAttacksAndTableA;
  };

  Ufo();
  explicit Ufo(const Kind& kind);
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

// The kind's own messages and its construct stub; in play the enemy's messages travel for hits,
// deaths and attacks, reaching the same bodies through the virtual operations.
#define BVM_UFO_CALLS(K)                                                                                        \
  OXA_REMOTE_CALL(K##ConstructRPC, &enemycall::construct<K>, CallKind::Replicated)                              \
  OXA_REMOTE_CALL(K##OnHitRPC, &enemycall::onHit<K>, CallKind::Replicated, arg::Object<GameObject, "attacker">, \
                  arg::Point<"at">, arg::Bit<"killed">)                                                         \
  OXA_REMOTE_CALL(K##DieRPC, &enemycall::die<K>, CallKind::Replicated, arg::Object<GameObject, "killer">)       \
  OXA_REMOTE_CALL(K##AttackRPC, &enemycall::attack<K>, CallKind::Replicated, arg::Point<"at">,                  \
                  arg::Int<"attack kind">)                                                                      \
  void K::construct(K* ufo) { K##ConstructRPC::send(ufo); }
