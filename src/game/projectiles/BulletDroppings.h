#pragma once
// What chicks let fall on the players: an animated sprite flying straight at a constant speed,
// one animation cycle a second, gone at the first ship it touches (within 8 units) or once it
// has left the view.
#include "game/projectiles/Bullet.h"

class Texture;

class BulletDroppings : public Bullet {
  OXA_DECLARE_CLASS()
  static constexpr float HIT_RADIUS = 8.0f;
  BulletDroppings();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  virtual void local_launch(Vector3 at, float heading, float newSpeed);

  // Remote call, run on every peer; only the server sends it.
  static void launch(BulletDroppings* droppings, Vector3 at, float heading, float speed);

  Texture* frames = nullptr;
  float speed = 0.0f;
  float animationPhase;  // this peer's own

 private:
  // The frame of animationPhase as the skin: from the start, so a copy that has not flown a
  // frame yet (a late joiner's in a paused game) is drawn as it is.
  void showFrameOfPhase();
};
