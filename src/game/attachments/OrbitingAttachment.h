#pragma once
// A ship attachment that circles its ship at a fixed radius and angular speed: its spheres are
// among the player's, so enemy shots spend themselves on it, and it goes when it crashes into an
// enemy. Every peer turns it; the server resends the angle every hundredth network step.
// Nothing in the game's own flow makes one: a creator makes it on the server, sends its set-up
// call and adds it to the owner's attachment container. Each kind declares its own pair of calls
// (the set-up with local_setupOrbit, the angle with local_syncAngle).
#include "game/session/ShipAttachment.h"

class OrbitingAttachment : public ShipAttachment {
 public:
  static constexpr int SYNC_STEPS = 100;

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;
  void local_onCrash(HitSphere* own, HitSphere* other) override;

  // Every peer: the owner and the orbit; the kinds add their sphere (and skin).
  virtual void local_setup(PlayerInfo* owner, float radius, float angularSpeed, float angleOffset);
  // The body of every kind's set-up call: an orbit that is no number is dropped with a warning.
  void local_setupOrbit(PlayerInfo* owner, float radius, float angularSpeed, float angleOffset);
  // Clients: the server's angle; one that is no number is dropped with a warning.
  void local_syncAngle(float angle);

  float orbitRadius = 0.0f;
  float orbitSpeed = 0.0f;   // radians per second
  float orbitOffset = 0.0f;  // radians
  float orbitAngle = 0.0f;   // radians, kept in [0, 2 pi)

 protected:
  // The heading of the drawn object relative to its place on the circle.
  virtual float facingOffset() const = 0;
  // The kind's own angle message to the clients.
  virtual void sendSyncAngle() = 0;
};
