#pragma once
// The standard enemy: a chicken with a body, beating wings and a face whose eyes move. It
// follows its movers, bobs and breathes as it flies, lays eggs at the players, jumps back from
// hits and bursts into smoke and a feather when it dies. Its look and eyes are local to each
// peer; hit points, points, drops, skin, eye mode and the eggs it lays agree everywhere.
#include <cstdint>

#include "engine/core/InterpolatedVector.h"
#include "engine/core/Renderable.h"
#include "game/enemies/Enemy.h"

class Texture;

class Viruvor : public Enemy {
  OXA_DECLARE_CLASS()
  // Eye modes: held straight ahead, looking around, watching this machine's player.
  static constexpr int32_t EYES_AHEAD = 0;
  static constexpr int32_t EYES_AROUND = 1;
  static constexpr int32_t EYES_ON_PLAYER = 2;
  // Body skins: striped (leotard once unlocked) and metal.
  static constexpr int32_t SKIN_STRIPES = 0;
  static constexpr int32_t SKIN_METAL = 1;
  static constexpr int FACE_GRID = 15;  // the face frames: a grid of eye directions

  Viruvor();
  ~Viruvor() override;

  void tick(double t, double dt) override;
  void render() override;
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;
  void local_construct() override;
  void local_onHit(GameObject* attacker, Vector3 at, bool killed) override;
  void local_die(GameObject* killer) override;
  void local_attack(Vector3 at, int32_t kind) override;

  void local_setSkinStyle(int32_t style, int32_t variant);
  void local_setMode(int32_t newMode);
  // The body's frame from skinStyle and skinVariant.
  void updateSkinStyle();

  // Remote calls, run on every peer; only the server sends them.
  static void construct(Viruvor* chicken);
  static void setSkinStyle(Viruvor* chicken, int32_t style, int32_t variant);
  static void setMode(Viruvor* chicken, int32_t mode);

  // The frame arithmetic of the look, shared with the chick: forth and back over one cycle.
  static int pingPongFrame(float phase, int frames);
  // The face frame of an eye direction in [-1, 1]^2 (up is row 0, right the higher columns),
  // kept below the frame count.
  static int faceFrame(float eyeX, float eyeY, int frames);
  // A variant wrapped into 0 .. frames - 1 (any int: a peer's value too).
  static int wrapVariant(int32_t variant, int frames);
  // Base points and hit points on a planet.
  int32_t pointsOn(int32_t planet) const { return pointsBase + pointsPerPlanet * planet; }
  int32_t hitPointsOn(int32_t planet) const { return hitPointsBase + hitPointsPerPlanet * planet; }

  int32_t hitPointsBase = 100;
  int32_t hitPointsPerPlanet = 100;
  int32_t pointsBase = 1000;
  int32_t pointsPerPlanet = 100;
  float bodyScale = 1.0f;
  float animSpeed = 1.0f;
  const char* hitSounds = "viruvorPlucks";
  Texture* wingsTexture = nullptr;
  Texture* faceTexture = nullptr;
  int32_t mode = EYES_AHEAD;
  InterpolatedVector eyes{0, 2.0f};
  double nextEyeMoveTime = 0.0;
  int32_t skinStyle = SKIN_STRIPES;
  int32_t skinVariant = 0;
  float animPhase = 0.0f;
  // Where a hit threw the body from its mover's pose; eases back in a quarter second.
  InterpolatedVector recoilOffset{2, 4.0f};
  Renderable wings;
  Renderable face;

 private:
  // Client code: the eyes' next move by the mode.
  void moveEyes(double t);
  // Client code: the face and the wings of the eyes' place and the phase, at the body's pose.
  void poseParts();
};
