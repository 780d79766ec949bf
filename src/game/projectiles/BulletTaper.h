#pragma once
// The wedge-shaped beam that bosses and some enemies fire: it stays where it was fired, opens
// from nothing to its full angle, stays open for a while and closes again, then is gone. While
// fully open it hurts the first player-side sphere inside its wedge on every tick, without
// being used up. Every peer runs the opening from the launch values; the server alone tests
// hits and removes it; clients draw its quad (rebuilt each tick) and play its loop.
#include <cstdint>

#include "engine/core/ObjectRef.h"
#include "game/effects/LoopingSound.h"
#include "game/projectiles/Bullet.h"

class Skin;
class Sound;

class BulletTaper : public Bullet {
  OXA_DECLARE_CLASS()
  BulletTaper();
  ~BulletTaper() override;

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  // Every peer: the beam's length from the play field and, with a picture to draw, its quad.
  void netPostReplicate() override;
  virtual void local_launch(OxaBase* reference, Vector3 at, float newAngle, float width, double rate, double fade);

  // Remote call, run on every peer; only the server sends it. z never travels.
  static void launch(BulletTaper* beam, OxaBase* reference, Vector3 at, float angle, float width, double rate,
                     double fade);

  // The opening at a progress: eases out to the full width, holds, eases in to nothing.
  static float openingAt(float progress, float fullWidth, double fade);
  // Between the opening and the closing: the only part of its life that hurts.
  bool isFullyOpen() const;

  Sound* loopSound = nullptr;
  Skin* pRefQuad = nullptr;
  float baseWidth = 0.0f;
  float scrollSpeed = 0.0f;
  float useGrid = 0.0f;
  float gridFlag = 0.0f;
  float soundPitch = 1.0f;
  float drawScale = 1.0f;
  LoopingSound loop;
  float beamLength = 0.0f;
  ObjectRef ref;
  float angularWidth = 0.0f;
  float progress = 0.0f;
  double progressRate = 0.0;
  double fadeFraction = 0.0;

 protected:
  // A skin class's row: sound, sprite and the numbers that shape its quad.
  void setLook(const char* sound, const char* sprite, float newBaseWidth, float newScrollSpeed, float pitch,
               float newDrawScale);

 private:
  // Client code: the quad's length and its two widths for the opening w.
  void reshape(float w);
};

// The beams that the bosses and enemies fire, each its own registered class.
#define BVM_TAPER_KIND(Name)   \
  class Name : public BulletTaper { \
    OXA_DECLARE_CLASS()        \
    Name();                    \
  };
BVM_TAPER_KIND(BulletTaperRings)
BVM_TAPER_KIND(BulletTaperElectro)
BVM_TAPER_KIND(BulletTaperGold)
BVM_TAPER_KIND(BulletTaperBlue)
#undef BVM_TAPER_KIND
