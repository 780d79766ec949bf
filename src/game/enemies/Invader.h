#pragma once
// The retro alien of the invader waves: a flat two-frame sprite that steps across the field on
// a 10-unit grid, flips between its two frames at every whole second of game time (so every
// invader on screen flips at once), drops a slow shot straight down and bursts into small
// squares when shot. Its kind picks its pair of frames of "invaderAliens". Its grid rounding
// is shared with the invader bullet and the mothership's blocks, so everything of the
// invaders steps on the same kind of grid.
//
// The construct call, the movement, the frame and the shot run on every peer alike without a
// random draw, so every peer makes the same shot under the same id; the burst and the sounds
// are the clients'.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/enemies/Enemy.h"

class Texture;

class Invader : public Enemy {
  OXA_DECLARE_CLASS()
  static constexpr float SPHERE_RADIUS = 20.0f;
  static constexpr int32_t GRID = 10;
  // The shot leaves this far below the point of attack, straight down, slowly.
  static constexpr float SHOT_DROP = 20.0f;
  static constexpr float SHOT_SPEED = 100.0f;

  Invader();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;
  void local_die(GameObject* killer) override;
  void local_attack(Vector3 at, int32_t kind) override;
  using Enemy::local_construct;
  virtual void local_construct(int32_t newKind);

  // Remote call, run on every peer; only the server sends it.
  static void construct(Invader* invader, int32_t kind);

  // x and y rounded to multiples of step, half away from zero (the product formed in
  // integers, as every peer does it); z unchanged.
  static Vector3 snapToGrid(Vector3 p, int32_t step);

  // Whether the kind's pair of frames is in the sheet; without picture data any kind from 0.
  static bool isKind(int32_t kind);
  // The frame a kind shows at the game time: its first in even seconds, its second in odd.
  static int32_t frameOf(int32_t kind, double t);
  // An invader's hit points and base points on the wave of its planet (0 to 9).
  static int32_t hitPointsOn(int32_t waveInPlanet) { return waveInPlanet * 60 + 500; }
  static int32_t basePointsOn(int32_t waveInPlanet) { return (waveInPlanet + 10) * 100; }

  Texture* pAlienTexture = nullptr;
  int32_t kind = 0;
};
