#pragma once
// The body of the giant mechanical crab: an armoured group whose members are its arms. It hangs
// in the upper half of the field, swaying, and has to be destroyed through its one body sphere;
// its four armour panels break off one by one through five damage stages, each break dropping
// a power-up or a gift and showering glass. Its death clears every enemy shot and ends in a
// large explosion. The variants (A, B, C) give it its hit points, arms, flight and fight.
//
// Stages, skins and drops agree on every peer (the server alone makes the drops); the effects,
// sounds and shakes are the clients' own.
#include <array>

#include "engine/core/Renderable.h"
#include "game/effects/LoopingSound.h"
#include "game/enemies/EnemyGroupDamageStage.h"

class BossCrab : public EnemyGroupDamageStage {
  OXA_DECLARE_CLASS()
  static constexpr int32_t STAGES = 5;
  static constexpr int LAYERS = 5;

  BossCrab();
  ~BossCrab() override;

  void tick(double t, double dt) override;
  void render() override;
  void netPostReplicate() override;
  void local_construct() override;
  void local_onHit(GameObject* attacker, Vector3 at, bool killed) override;
  void local_die(GameObject* killer) override;
  void applyDamageStageSkin() override;
  void onDamageStageChanged() override;

  // The skin frame of "bossCrabBody" that layer 1 to 4 shows at a damage stage.
  static int layerFrame(int layer, int32_t stage);
  // Where the glass of a panel breaking at the stage (1 to 4) flies from, in crab units.
  static Vector3 breakOffset(int32_t stage);
  // Whether the drop of a stage (1 to 4) is a gift (else a power-up).
  static bool dropsGift(int32_t stage) { return stage % 2 == 0; }

  LoopingSound engineSound;
  std::array<Renderable, LAYERS> bodyLayers;

 private:
  void showBreak();
  void showDeath();
};
