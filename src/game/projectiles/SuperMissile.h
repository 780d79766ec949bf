#pragma once
// The missile a ship's launcher sends off: it flies from the launch point straight at the
// middle of the play field, faster and faster, trailing exhaust, hits nothing on the way and
// detonates near the middle. The blast clears every enemy shot and deals 10000 to every enemy.
//
// The server decides the detonation from the whole step of the frame, not only where the step
// ends: a long frame (a hitch) could otherwise carry the missile over the detonation circle,
// after which it would fly on for good.
#include "game/effects/ExhaustEmitter.h"
#include "game/core/GameObject.h"

class PlayerInfo;
class Texture;

class SuperMissile : public GameObject {
  OXA_DECLARE_CLASS()
  static constexpr float DETONATION_RADIUS = 64.0f;
  static constexpr int32_t BLAST_DAMAGE = 10000;

  SuperMissile();
  ~SuperMissile() override;

  void tick(double t, double dt) override;
  void render() override;
  void serializeState(Packet* packet) override;

  virtual void local_launch(PlayerInfo* owner, Vector3 at);
  virtual void local_explode();

  // Remote calls, run on every peer; only the server sends them.
  static void launch(SuperMissile* missile, PlayerInfo* owner, Vector3 at);
  static void explode(SuperMissile* missile);

  // The step from `from` to `to` this frame brings the missile within the detonation circle
  // round the origin, or it has passed the origin flying along `heading`.
  static bool reachesTarget(Vector3 from, Vector3 to, Vector3 heading);

  float acceleration = 150.0f;  // units per second, each second
  ExhaustEmitter exhaust;
  Texture* animSprite = nullptr;
  float animPhase = 0.0f;
  float speed = 25.0f;
};

// The blast both super weapons end in, at the object's position, on every peer: enemy shots
// go, every enemy takes the damage (the server applies it), and clients see and hear it.
void superBlast(GameObject* source, uint32_t ringColour, bool bBurst);
