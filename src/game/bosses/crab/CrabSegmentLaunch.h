#pragma once
// The tip of a launching arm: it holds a chick or a chicken (its cargo), aims at one player's
// ship while the arm swings, and throws its load as soon as the ship enters its aim cone, or at
// once when the arm forces it out. The server decides the throw; the throw itself runs on every
// peer.
#include <cstdint>

#include "engine/core/ObjectRef.h"
#include "engine/core/Renderable.h"
#include "game/bosses/crab/CrabSegment.h"

class PlayerInfo;

class CrabSegmentLaunch : public CrabSegment {
  OXA_DECLARE_CLASS()
  static constexpr int32_t CARGO_TYPES = 5;  // 0 nothing, 1 and 2 a chick, 3 and 4 a chicken

  CrabSegmentLaunch();
  ~CrabSegmentLaunch() override;

  void tick(double t, double dt) override;
  void render() override;
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;
  void local_construct(float x, float y, float z, float newScale, float newChainScale, bool flip) override;
  virtual void updateCargoSkin();

  void local_setCargo(int32_t type);
  void local_setTarget(PlayerInfo* player);
  void local_launch(Vector3 at, float angle);
  void local_forceLaunch(bool value) { bForceLaunch = value; }

  // Remote calls, run on every peer; only the server sends them. z is never sent.
  static void construct(CrabSegmentLaunch* tip, float x, float y, float z, float scale, float chainScale, bool flip);
  static void setCargo(CrabSegmentLaunch* tip, int32_t type);
  static void setTarget(CrabSegmentLaunch* tip, PlayerInfo* player);
  static void launch(CrabSegmentLaunch* tip, Vector3 at, float angle);
  static void forceLaunch(CrabSegmentLaunch* tip, bool value);

  static bool isCargoType(int32_t type) { return type >= 0 && type < CARGO_TYPES; }
  // The speed a load of the type is thrown at (0 for none).
  static float cargoSpeed(int32_t type);
  // Server code, as the tick asks it: the angle a load leaves at and the point it leaves from.
  float launchAngle();
  Vector3 cargoOrigin();

  float aimWidth;
  Renderable cargoSprite;
  int32_t cargoType = 0;
  ObjectRef target;
  bool bForceLaunch = false;

 private:
  void serverAim();
};
