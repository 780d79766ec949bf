#pragma once
// An orbiting ship attachment drawn as an animated sprite that plays its frames forth and back
// once a second.
#include "game/attachments/OrbitingAttachment.h"

class Texture;

class FryingPan : public OrbitingAttachment {
  OXA_DECLARE_CLASS()
  static constexpr float SPHERE_RADIUS = 22.0f;
  static constexpr float SPHERE_OFFSET_X = -14.0f;

  FryingPan();
  void tick(double t, double dt) override;
  void local_setup(PlayerInfo* owner, float radius, float angularSpeed, float angleOffset) override;

  // Remote calls: the set-up on every peer (only the server sends it), the angle to the clients.
  static void setup(FryingPan* pan, PlayerInfo* owner, float radius, float angularSpeed, float angleOffset);
  static void syncAngle(FryingPan* pan, float angle);

  // The frame of a phase in [0, 1): up through every frame in the first half, down in the second.
  static int pingPongFrame(float phase, int frames);

  Texture* animSprite = nullptr;
  float animPhase = 0.0f;

 protected:
  float facingOffset() const override { return -1.5707964f; }
  void sendSyncAngle() override { syncAngle(this, orbitAngle); }
};
