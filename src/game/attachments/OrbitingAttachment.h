#pragma once
// A ship attachment that circles its ship at a fixed radius and angular speed: its spheres are
// among the player's, so enemy shots spend themselves on it, and it goes when it crashes into an
// enemy. Every peer turns it; the server resends the angle every hundredth network step.
// Nothing in the game's own flow makes one: a creator makes it on the server, sends its set-up
// call and adds it to the owner's attachment container.
#include "engine/core/RPC.h"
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
  // Clients: the server's angle.
  void local_syncAngle(float angle) { orbitAngle = angle; }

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

// The set-up and the angle resync of one kind; each kind registers its own pair.
class OrbitSetupCall : public RPC {
 public:
  explicit OrbitSetupCall(OxaBase* t = nullptr, OxaBase* o = nullptr, float r = 0, float s = 0, float off = 0)
      : RPC(true, true, false, t), owner(o), radius(r), speed(s), offset(off) {}
  void serializeArgs(Packet* p) override;
  void describeArgs(PropertyContainer* c) override;
  void execute() override;
  OxaBase* owner;
  float radius, speed, offset;
};

class OrbitSyncAngleCall : public RPC {
 public:
  explicit OrbitSyncAngleCall(OxaBase* t = nullptr, float a = 0) : RPC(false, true, false, t), angle(a) {}
  void serializeArgs(Packet* p) override;
  void describeArgs(PropertyContainer* c) override;
  void execute() override;
  float angle;
};
