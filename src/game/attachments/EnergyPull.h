#pragma once
// An orbiting ship attachment drawn as a bent strip of energy along its circle.
#include "game/attachments/OrbitingAttachment.h"

class EffectQuad;

class EnergyPull : public OrbitingAttachment {
  OXA_DECLARE_CLASS()
  static constexpr int SEGMENTS = 8;
  static constexpr float SPHERE_RADIUS = 32.0f;

  EnergyPull();
  void netPostReplicate() override;
  void local_setup(PlayerInfo* owner, float radius, float angularSpeed, float angleOffset) override;

  // Remote calls: the set-up on every peer (only the server sends it), the angle to the clients.
  static void setup(EnergyPull* pull, PlayerInfo* owner, float radius, float angularSpeed, float angleOffset);
  static void syncAngle(EnergyPull* pull, float angle);

  // The object's own strip; null where the role cannot draw or the picture is missing.
  EffectQuad* strip = nullptr;

 protected:
  float facingOffset() const override { return 1.5707964f; }
  void sendSyncAngle() override { syncAngle(this, orbitAngle); }

 private:
  // The strip bent along the circle: its length over the orbit's radius.
  void bendAlongOrbit();
};
