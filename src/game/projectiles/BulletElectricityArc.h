#pragma once
// A boss's lightning discharge: a straight crackling line of fixed length from its launch point
// along its angle. It flares up, stays on for a while and dies down; while fully on it hurts
// the first player-side sphere its line touches on every tick, without being used up. Every
// peer runs the progress from the launch values; the server alone tests hits and removes it
// (at the end of its life, or at once when the object it belongs to is gone); clients draw
// its arc skin and play its loop.
#include <cstdint>

#include "engine/core/ObjectRef.h"
#include "game/effects/LoopingSound.h"
#include "game/projectiles/Bullet.h"

class Skin;
class Sound;

class BulletElectricityArc : public Bullet {
  OXA_DECLARE_CLASS()
  BulletElectricityArc();
  ~BulletElectricityArc() override;

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  // Every peer; only one with a picture to draw builds the arc skin.
  void netPostReplicate() override;
  // Client code: the skin's scroll, wave and fade for the time and the progress; its knots move.
  void updateLook(double t, double dt);
  virtual void local_launch(OxaBase* reference, Vector3 at, float newAngle, double rate, double fade);

  // Remote call, run on every peer; only the server sends it. z never travels.
  static void launch(BulletElectricityArc* arc, OxaBase* reference, Vector3 at, float angle, double rate, double fade);

  // The arc's strength at a progress: a linear rise over the first fade, on, a linear fall
  // to nothing over the last fade.
  static float intensityAt(float progress, double fade);
  // Between the rise and the fall: the only part of its life that hurts.
  bool isFullyOn() const;
  // What an arc may be given by a peer: a life that ends (a copy of an arc not launched yet
  // has no rate) and a rise and a fall that fit into it.
  static bool isPlausibleLife(double rate, double fade, bool launched);

  Sound* loopSound = nullptr;
  Skin* pRefQuad = nullptr;
  float shapeFactor = 0.0f;
  float scrollSpeed = 0.0f;  // texture lengths per second
  float arcLength = 0.0f;
  float strength = 1.0f;
  float drawScale = 1.0f;
  LoopingSound loop;
  ObjectRef ref;
  float progress = 0.0f;
  double progressRate = 0.0;
  double fadeFraction = 0.0;

 protected:
  // A skin class's row: sound, sprite and the numbers that shape the arc.
  void setLook(const char* sound, const char* sprite, float newShapeFactor, float newScrollSpeed, float length,
               float newStrength, float newDrawScale);
};

// The egg cannon's horizontal discharge.
class BulletElectricityArcBeam : public BulletElectricityArc {
  OXA_DECLARE_CLASS()
  BulletElectricityArcBeam();
};
