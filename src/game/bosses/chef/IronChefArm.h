#pragma once
// One arm of the iron chef: a bendable strip from the shoulder to the hand, fixed to the chef,
// that swings as the chef bends it. The chef loads the hand with a piece of food and names a
// player; the moment the swing points the food at that player's ship, the server throws it and
// the hand is empty again. A member of the chef's group with one sphere and no hit points, so
// hits on it do nothing.
//
// The pose follows from replicated values alone (shoulder, base angle, bend, side) and is the
// same on every peer, drawn or not: the hand sits at the end of the strip's arc, worked out
// from the strip's width rather than from the bent picture a headless peer does not have.
#include <cstdint>

#include "engine/core/InterpolatedValue.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Renderable.h"
#include "game/enemies/Enemy.h"

class PlayerInfo;

class IronChefArm : public Enemy {
  OXA_DECLARE_CLASS()
  static constexpr int32_t EMPTY_HAND = -1;
  static constexpr float THROW_SPEED = 512.0f;
  static constexpr float SPHERE_RADIUS = 25.0f;

  IronChefArm();
  ~IronChefArm() override;

  void tick(double t, double dt) override;
  void render() override;
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;
  using Enemy::local_construct;
  virtual void local_construct(float x, float y, float z, float newBaseAngle, OxaBase* parentObject);

  void local_setBend(float angle, float spare, float rate);
  void local_setPhase(int32_t index);
  void local_setTarget(PlayerInfo* player);

  // Remote calls, run on every peer; only the server sends them. z is never sent. The spare
  // value of a bend travels and does nothing.
  static void construct(IronChefArm* arm, float x, float y, float z, float baseAngle, OxaBase* parentObject);
  static void setBend(IronChefArm* arm, float angle, float spare, float rate);
  static void setPhase(IronChefArm* arm, int32_t index);
  static void setTarget(IronChefArm* arm, PlayerInfo* player);

  // A held index a peer may send: the empty hand or a frame of the food sheet.
  static bool isHeldIndex(int32_t index);
  // The hand's place along the strip, from the shoulder, before the base angle turns it: the
  // chord of an arc of the strip's width bent by the angle.
  static Vector3 handOffset(float bendAngle, float stripWidth);
  // The direction a throw leaves in: a quarter turn from the hand's heading, clockwise on the
  // right arm and the other way on the mirrored one. The cone a ship must lie in spans from
  // there a cone's width back towards the hand's heading; the sphere test takes its middle.
  static float throwDirection(float bendAngle, float armBaseAngle, float armSide);
  static float coneMiddle(float direction, float armSide, float coneWidth);
  // +1 for the arm on the positive-x side, -1 for the mirrored one.
  float side() const { return bMirrored ? -1.0f : 1.0f; }
  Vector3 foodPoint();

  float throwConeWidth;
  Renderable armStrip;
  Renderable heldProjectile;
  bool bMirrored = false;
  float baseAngle = 0.0f;
  int32_t projectileIndex = EMPTY_HAND;
  InterpolatedValue bend;
  ObjectRef target;
  // The width of the strip's picture, which places the hand.
  float stripWidth = 0.0f;

 private:
  void updateHeldProjectile();
  void buildStrip();
  void serverThrow();
};
