#pragma once
// The base of everything that takes part in play (ships, weapons, bullets, enemies, bosses,
// collectibles): an owning player, a point value, damage-kind masks, intangibility, a heading,
// the attached collision spheres and the server's crash test against the enemy side.
//
// Masks and basePoints are set by subclass code that runs on every peer and never travel.
// Per-state entry actions belong in local_onStateChange, which every peer runs once per
// change with the new state number already in place.
#include <cstdint>

#include "engine/core/ObjectRef.h"
#include "engine/core/Renderable.h"

class HitSphere;
class Sound;
class SoundStream;

class GameObject : public Renderable {
  OXA_DECLARE_CLASS()
  GameObject();
  ~GameObject() override;

  void render() override;
  void serializeState(Packet* packet) override;
  void updateXform() override;
  void onStateChange() override;

  // basePoints times 1, 3 or 9 by the game's difficulty.
  virtual int32_t calcPoints();
  // The damage actually dealt; kind is a bit set of damage kinds, sphere the one struck.
  virtual int32_t takeDamage(GameObject* attacker, int32_t damage, int32_t kind, Vector3 position, HitSphere* sphere);
  virtual void local_setIntangible(bool value);
  virtual void local_onStateChange() {}
  virtual void local_onCrash(HitSphere* own, HitSphere* other);

  // Remote calls, run on every peer; only the server sends them.
  static void setPlayerOwner(GameObject* object, OxaBase* owner);
  static void setIntangible(GameObject* object, bool value);
  static void announceStateChange(GameObject* object);
  static void onCrash(GameObject* object, HitSphere* own, HitSphere* other);

  // The owning player's record; a game object without one here is a fault of the program.
  OxaBase* getPlayerOwner();
  void setAngle(float newAngle);
  // The first of the object's spheres marked primary, the one that stands for the whole
  // object (a ship's body, which bosses aim at); null when none is.
  HitSphere* findMarkedHitSphere();
  // calcVisibility at most once per engine frame.
  void refreshVisibility();
  // Server code: each enabled own sphere against the enemy side, one crash per own sphere.
  static void checkCrashCollisions(GameObject* object);

  // Client code only: the server never plays sounds, nor does a silent client for
  // positional ones. The pitch is 1 + low + (high - low) x u, u in [0, 1).
  static void playSoundRandomPitch(Sound* sound, Vector3 position, float low, float high);

  // Not a child: its children are the spheres, in attachment order. First, so that the head of
  // its list shares a line with the transform's end, which every update of it reads next.
  OxaBase hitSpheres;
  bool bIntangible = false;
  bool bRenderChildrenFirst = false;
  uint32_t immuneKinds = 0;
  uint32_t resistantKinds = 0;  // damage x0.85
  uint32_t weakKinds = 0;       // damage x1.25
  int32_t basePoints = 0;
  ObjectRef playerOwner;
  float angle = 0;
  Vector3 heading{0, 0, 0};
  int32_t visibilityFrame = -1;
};

// Appends a node for each of the object's spheres to a sphere list, in order; with bOnce, not
// for a sphere the list holds already.
void collectChildRefs(OxaBase* list, GameObject* object, bool bOnce = false);
// Client code only: plays without position.
void playSoundGlobal(Sound* sound);
// Client code only: starts a jingle from the beginning at full volume unless it is playing.
void playSoundOnce(SoundStream* stream);
