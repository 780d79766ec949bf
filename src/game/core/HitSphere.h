#pragma once
// The collision shape of the game: a sphere at an offset in its owner's local frame, moved by
// the owner's updateXform on every peer. Tests compare squared distances strictly, so touching
// shapes do not collide. Callers filter by bEnabled, bInBounds and the owner's intangibility
// before testing; the tests themselves look at geometry only.
#include <cstdint>

#include "engine/core/OxaBase.h"
#include "engine/core/Vector3.h"

class GameObject;
class SphereNode;

class HitSphere : public OxaBase {
  OXA_DECLARE_CLASS()
  HitSphere() = default;
  // Leaves the grids of the lists that hold it.
  ~HitSphere() override;

  void serializeState(Packet* packet) override;
  // Also enters the sphere in the owner's sphere container (once), on every peer.
  virtual void local_attach(GameObject* newOwner, float x, float y, float z, float newRadius);

  // Remote calls, run on every peer; only the server sends them. z always travels as 0.
  static void attach(HitSphere* sphere, GameObject* owner, float x, float y, float z, float radius);
  static void setEnabled(HitSphere* sphere, bool value);
  static void setPrimary(HitSphere* sphere, bool value);
  static void setParam(HitSphere* sphere, float value);
  // Damage that comes through the sphere rather than from a bullet (the damage-all operation).
  static void damageOwner(HitSphere* sphere, GameObject* attacker, int32_t damage, int32_t kind, float x, float y,
                          float z);

  // Server code: creates, registers, attaches and enters a sphere in the owner's container.
  static HitSphere* create(GameObject* owner, float x, float y, float radius);

  bool overlaps(Vector3 p, float r2) const;
  // This sphere along its path of the frame against a resting sphere.
  bool testAgainstPoint(Vector3 p, float r2) const;
  bool testAgainstSphere(const HitSphere& other) const;
  // A beam from origin along angle, length long and halfWidth wide on each side. With
  // crossing, a sphere whose centre crossed the beam's line this frame is hit too.
  bool testSwept(Vector3 origin, float beamAngle, float length, float halfWidth, bool crossing, float* outDistance,
                 float* outAngle) const;
  // A cone with its apex at origin, its axis along angle and the full opening spread.
  bool testHelper(Vector3 origin, float coneAngle, float spread, bool crossing) const;
  // The path's start (once per engine frame), world centre, radius and in-bounds flag.
  void update();
  void renderDebug();
  // The debug colour by the rules' order, each later one overriding.
  uint32_t debugColor() const;

  Vector3 position{0, 0, 0};
  float radius = 0;
  bool bEnabled = true;
  bool bPrimary = false;
  float damageFactor = 1.0f;
  bool bInBounds = false;
  Vector3 previousPosition{0, 0, 0};
  int32_t lastUpdateFrame = -1;
  // Plain: the sphere lives in the owner's container and dies with it.
  GameObject* owner = nullptr;
  Vector3 localOffset{0, 0, 0};
  float localRadius = 0;
  // The first of its entries in the sphere lists (SphereList), which follow its moves.
  SphereNode* firstNode = nullptr;
  // Tells the lists where the sphere now is: after any change of its position, path or radius.
  void placeInLists();
};
