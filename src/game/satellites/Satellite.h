#pragma once
// The base of the support satellites: a small drone that a dying enemy releases, that drifts
// over the play field for fifteen seconds bouncing off its edges, and that a ship's dock takes
// when the ship flies onto it. Docked, it glides to its dock in one second and then rides with
// the ship, kicked back by its own recoil; released (the ship dies, or the dock takes another),
// it flies away from the ship and is free for another fifteen seconds.
//
// Every peer flies every satellite; the server alone decides its course changes (bounces and
// the release's direction), its end and its docking, and tells the clients by remote calls.
#include <cstdint>

#include "engine/core/InterpolatedValue.h"
#include "engine/core/InterpolatedVector.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Renderable.h"
#include "game/core/GameObject.h"

class PlayerObject;
class ShipDock;
class Texture;

class Satellite : public GameObject {
  OXA_DECLARE_CLASS()
  static constexpr int32_t TYPE_MICROGUN = 0;
  static constexpr int32_t TYPE_FLAMETHROWER = 1;
  static constexpr int32_t TYPE_FLUGUN = 2;
  static constexpr int32_t TYPE_ROCKET = 3;
  static constexpr int32_t TYPE_COUNT = 4;
  static constexpr double FREE_SECONDS = 15.0;

  Satellite();
  ~Satellite() override;

  void tick(double t, double dt) override;
  void render() override;
  void serializeState(Packet* packet) override;

  // Every peer: placed at the point with a drift drawn from the replicated generator.
  virtual void local_spawn(Vector3 at);
  // Every peer: docked at the host, or released (null) with a drift away from the ship.
  virtual void local_install(ShipDock* newHost);
  // Every peer: a kick of amount along the ship's heading that eases back to 0 at the rate.
  virtual void local_recoil(float amount, float rate);
  virtual void local_setMotion(Vector3 at, Vector3 newVelocity);
  // Clients: the ring, flare and beep of a satellite that goes.
  virtual void local_vanish();

  // A new satellite of the type, not yet registered. A number outside the table is the
  // program's own fault: a type read from a peer or a file is checked where it is read
  // (isValidType) and refused there.
  static Satellite* createByType(int32_t type);
  static const char* typeName(int32_t type);
  static bool isValidType(int32_t type);
  // Server code, where an enemy dies: a new satellite of the type at the point, drifting free
  // in the satellite layer on every peer.
  static Satellite* releaseAt(int32_t type, Vector3 at);

  // Remote calls, run on every peer; only the server sends them.
  static void spawn(Satellite* satellite, Vector3 at);
  static void install(Satellite* satellite, ShipDock* host);
  static void recoil(Satellite* satellite, float amount, float rate);
  static void setMotion(Satellite* satellite, Vector3 at, Vector3 newVelocity);
  static void vanish(Satellite* satellite);

  ShipDock* host() const;
  // The ship of the owning player, or null (free, or the record has gone).
  PlayerObject* ownerShip() const;

  int32_t dockKind = 0;
  int32_t type = 0;
  ObjectRef pHost;
  // Where a docked satellite is: from where it was taken to its dock, in one second.
  InterpolatedVector glide{2, 1.0f};
  // Along the owner ship's heading.
  InterpolatedValue kick{2, 1.0f, false};
  Vector3 velocity{0, 0, 0};
  double lifetime = FREE_SECONDS;
  // The engine frame of the last course change; in that frame no peer moves it on.
  int32_t motionFrame = -1;
  // The engine frame of its last tick.
  int32_t tickFrame = -1;
  // The engine frame of the last free step and where it started. A dock takes the satellite
  // from where it was before this frame's step: a client hears of the docking before its step
  // of the frame in which the server, after its step, decided it.
  int32_t stepFrame = -1;
  Vector3 stepFrom{0, 0, 0};
  // The glow of a free satellite; clients only turn its frames.
  Renderable corona;
  Texture* coronaFrames = nullptr;
  double coronaPhase = 0.0;

 protected:
  // Server, free: the play field's edges turn back only motion towards the outside.
  void bounce();
};
