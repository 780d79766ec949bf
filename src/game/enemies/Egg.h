#pragma once
// The egg that chickens lay and bombers drop: it flies straight at a fixed velocity, hits the
// first ship it touches, and breaks with a splat near the bottom of the play field. Every peer
// moves it; the server alone decides the hit, the break and the removal.
#include "game/projectiles/Bullet.h"

class Egg : public Bullet {
  OXA_DECLARE_CLASS()
  Egg();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  virtual void local_launch(Vector3 at, float heading, float speed, bool skinA, bool skinB);
  // Clients: the splat and its sound where the egg is.
  virtual void local_breakEgg();

  // Remote calls; only the server sends them. The launch runs on every peer, the break on
  // the clients.
  static void launch(Egg* egg, Vector3 at, float heading, float speed, bool skinA, bool skinB);
  static void breakEgg(Egg* egg);

  // The frame of "egg" that the two flags pick.
  static int frameOf(bool skinA, bool skinB) { return (skinA ? 0 : 1) + (skinB ? 2 : 0); }
  // Server code: the height below which this egg breaks, for play-field bounds' bottom edge
  // and the size of a screen pixel.
  float breakLine(float bottom, float pixelSize) const;

  Vector3 velocity{0, 0, 0};
  // Between 16 units below the line and the line itself, so eggs do not all break at once;
  // the server's own draw.
  float breakOffset;
};
