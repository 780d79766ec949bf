#pragma once
// The animated energy bolt that enemies and bosses fire at the players: it flies straight at a
// constant speed, cycles through its frames on clients and is gone at the first player-side
// sphere it touches (within size x 8 units) or once it has left the view. The kinds below
// differ only in frames, size and colour.
#include <cstdint>

#include "game/projectiles/Bullet.h"

class Texture;

class BulletBolt : public Bullet {
  OXA_DECLARE_CLASS()
  BulletBolt();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  virtual void local_launch(Vector3 at, float heading, float newSpeed);

  // Remote call, run on every peer; only the server sends it.
  static void launch(BulletBolt* bolt, Vector3 at, float heading, float speed);

  float hitRadius() const { return size * 8.0f; }

  Texture* frames = nullptr;
  float animationRate = 1.0f;
  float size = 1.0f;
  float animationPhase = 0.0f;
  float speed = 0.0f;

 protected:
  // A kind's look: frames by name (rate 4 per second), size (the sprite grows with it) and tint;
  // the frame of its phase is shown from the start, so a copy that has not flown a frame yet
  // (a late joiner's in a paused game) is drawn as it is.
  void setLook(const char* texture, float newSize, uint32_t tint);
  // The frame of animationPhase as the skin.
  void showFrameOfPhase();
};

// The kinds that the enemies and bosses fire, each its own registered class.
#define BVM_BOLT_KIND(Name, Base) \
  class Name : public Base {      \
    OXA_DECLARE_CLASS()           \
    Name();                       \
  };
BVM_BOLT_KIND(BulletBolt1, BulletBolt)
BVM_BOLT_KIND(BulletBolt1a, BulletBolt1)
BVM_BOLT_KIND(BulletBolt1b, BulletBolt1)
BVM_BOLT_KIND(BulletBolt1c, BulletBolt1)
BVM_BOLT_KIND(BulletBolt2, BulletBolt)
BVM_BOLT_KIND(BulletBolt2a, BulletBolt2)
BVM_BOLT_KIND(BulletBolt2aa, BulletBolt2a)
BVM_BOLT_KIND(BulletBolt2b, BulletBolt2)
BVM_BOLT_KIND(BulletBolt3, BulletBolt)
BVM_BOLT_KIND(BulletBolt3a, BulletBolt3)
BVM_BOLT_KIND(BulletBolt4, BulletBolt)
BVM_BOLT_KIND(BulletBolt4a, BulletBolt4)
#undef BVM_BOLT_KIND
