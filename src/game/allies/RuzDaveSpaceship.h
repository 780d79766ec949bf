#pragma once
// The computer-flown wingman of a one-player local game: a ship with the look of a player's
// that waits below the view, then every cycle hops to a spot 70 units behind its owner's ship
// (a flight of 1.0 s), fires a burst of 2 to 5 volleys 0.095 s apart if its owner held fire
// since the flight began, and rests 0.2 s. It borrows the enemy machinery (mover sequence,
// state machine, replication, drawing) and nothing else: no hit sphere, no hit points, not
// counted by any wave, never killed. Its bullets are its owner's, so their hits score for that
// player. The game controller makes it (by class name) and removes it at the next planet.
//
// The stages run on every peer. The server alone picks the spot of each flight and decides
// each volley, and sends them as calls; the volley count is drawn from the shared generator at
// every hop on every peer, also when the owner's ship is not in play and that hop is skipped.
#include <array>
#include <cstdint>

#include "game/core/StageTimeline.h"
#include "game/effects/SpaceshipModel.h"
#include "game/enemies/Enemy.h"
#include "game/session/ControllerWingman.h"

class PlayerInfo;
class PlayerObject;

class RuzDaveSpaceship : public Enemy, public ControllerWingman {
  OXA_DECLARE_CLASS()
  // The stages, by the numbers that travel.
  enum : int32_t { IDLE = 0, TAKE_POSITION = 1, HOP = 2, VOLLEY = 3 };
  static constexpr double ENTRY_DELAY = 3.0;  // from the entry to the place below the view
  static constexpr double FLIGHT_SECONDS = 1.0;
  static constexpr double VOLLEY_GAP = 0.095;
  static constexpr double REST_SECONDS = 0.2;
  static constexpr float HOP_DISTANCE = 70.0f;
  static constexpr float BULLET_SPEED = 3000.0f;
  static constexpr int32_t MOST_VOLLEYS = 5;
  static constexpr float TILT_RATE = 4.0f;  // per second

  RuzDaveSpaceship();

  void tick(double t, double dt) override;
  void render() override;
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;
  void local_onStateChange() override;

  // The bodies, on every peer.
  virtual void local_enter(PlayerInfo* owner);
  void local_flyTo(Vector3 from, Vector3 to);
  void local_fire(Vector3 at, float angle);

  // Remote calls, run on every peer; only the server (or the controller's body, which every
  // peer runs) sends them.
  static void enter(RuzDaveSpaceship* ship, PlayerInfo* owner);
  static void flyTo(RuzDaveSpaceship* ship, Vector3 from, Vector3 to);
  static void fire(RuzDaveSpaceship* ship, Vector3 at, float angle);

  // ControllerWingman
  void sendEnter(PlayerInfo* owner) override { enter(this, owner); }

  // A volley's four bullets in the ship's frame (x forward, y to the left): two ahead, two
  // behind, their side spacing 2 units wider while an odd number of volleys is left.
  static std::array<Vector3, 4> volleyOffsets(int32_t volleysLeft);
  // The owner's ship while it is in play (alive), else null: none between lives or after the
  // game is over, and none without an owner.
  PlayerObject* ownerShipInPlay() const;
  PlayerInfo* ownerRecord() const;

  SpaceshipModel model;
  int32_t shotsLeft = 0;  // volleys left in the burst
  float tilt = 0.0f;      // clients: the hull's roll, -1 to 1
  // Server: the owner held fire since the flight began.
  bool bFireRequested = false;

 private:
  static const Stage<RuzDaveSpaceship> STAGES[];
  void takePosition();
  void hop();
  void volley();
  void tiltTowardFlight(double dt);

  StageTimeline<RuzDaveSpaceship> stages;
};
