#pragma once
// The glow a ship wears when it enters the play field: a pulsing ring in its player's colour
// with a corona sprite, drawn behind the ship; while it lasts the ship is protected, and in its
// last pi/8 seconds it bursts outward and fades. The server removes it when its time is up.
// Its pictures are decoration: a machine without them (or without a device) protects alike.
#include "engine/core/Renderable.h"
#include "game/session/ShipAttachment.h"

class RingQuad;
class Texture;

class CoronaEffect : public ShipAttachment {
  OXA_DECLARE_CLASS()
  static constexpr double BURST_SECONDS = 0.3926991;  // pi/8
  static constexpr int SEGMENTS_HIGH = 64;
  static constexpr int SEGMENTS_LOW = 32;

  CoronaEffect();
  ~CoronaEffect() override;

  void tick(double t, double dt) override;
  void render() override;
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;

  // Every peer: the owner and the time the corona lasts; the server's copy is never drawn.
  virtual void local_trigger(PlayerInfo* owner, double duration);
  // Remote call, run on every peer; only the server sends it.
  static void trigger(CoronaEffect* corona, PlayerInfo* owner, double duration);
  void sendStart(PlayerInfo* owner, double seconds) override;

  double timeLeft = 0.0;
  // Turns through the frames of its picture; ticked and drawn only at High detail.
  Renderable coronaSprite;
  Texture* coronaFrames = nullptr;
  double coronaPhase = 0.0;
  // The object's own skin, where the role can draw; its size and width of this frame.
  RingQuad* ring = nullptr;
  int segments = SEGMENTS_HIGH;
  float ringSize = 0.0f;
  float ringWidth = 0.0f;

 private:
  void followShip();
  void layOut();
};
