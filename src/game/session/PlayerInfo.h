#pragma once
// The record of one player in a game: the peer that controls it, its id, name and colour, the
// counters of play (score, lives, food, missiles, the extra-life thresholds), the out-of-game
// flag the game-over test reads, the kill chain, and the player's input as the server last
// received it together with the client-side gathering that sends it.
//
// Every change of a counter is a remote call whose body runs on the server and on every
// client in the same order, so all peers hold the same numbers. The input travels the other
// way: the owner's client sends it at each network step and only the server keeps it.
#include <cstdint>
#include <string>

#include "engine/core/ObjectRef.h"
#include "engine/core/OxaBase.h"
#include "engine/core/Vector3.h"
#include "game/app/StoredRange.h"

class MyRootObject;
class SnapshotPacket;
class Sound;

class PlayerInfo : public OxaBase {
  OXA_DECLARE_CLASS()
  // The host id of a record restored from a savegame that no peer has claimed yet.
  static constexpr uint32_t PLACEHOLDER_UID = 0xFEFDFCFB;
  static constexpr int NAME_LIMIT = 32;
  static constexpr int CHAT_LIMIT = 40;
  static constexpr int BONUS_KINDS = 14;
  // The bonus that announces a docked satellite carries its type, 0 to 3.
  static constexpr int32_t BONUS_SATELLITE = 13;
  static constexpr int32_t SATELLITE_TYPE_COUNT = 4;
  // The lowest id a joining player can get is one of these; colours exist for 0 to 3.
  static constexpr int32_t PLAYER_ID_LIMIT = 16;
  static constexpr int32_t FOOD_PER_MISSILE = storedTop(StoredNumber::FOOD) + 1;
  static constexpr int32_t SMALLEST_EXTRA_LIFE_STEP = storedRange(StoredNumber::EXTRA_LIFE_STEP).lo;
  // The most lives and missiles a game holds and a savegame may give back.
  static constexpr int32_t LIVES_LIMIT = storedTop(StoredNumber::LIVES);
  static constexpr int32_t MISSILES_LIMIT = storedTop(StoredNumber::MISSILES);

  PlayerInfo();
  ~PlayerInfo() override;

  // Server part (kill chains, pointer and ping updates, the input reset), then on the owner's
  // client the input gathering.
  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;

  // The savegame part of the record, written or read by the packet's direction. A read part
  // is taken only whole and with counters that play can reach (food below a missile's worth,
  // lives and missiles within their limits, an extra-life step no smaller than a game's and
  // the next extra life above the score); false (nothing taken, a warning) otherwise.
  virtual bool restoreFromSavegame(int32_t savegameType, SnapshotPacket* packet);
  virtual void local_construct(uint32_t hostUID, int32_t playerID, const std::string& name);
  void local_claim(uint32_t hostUID, const std::string& name);
  void local_addScore(int32_t points);
  void local_giveBonus(int32_t kind, int32_t value);
  void local_setFood(int32_t value);
  void local_setLives(int32_t value);
  void local_setMissiles(int32_t value) { missiles = value; }
  void local_setExtraLifeThresholds(int32_t next, int32_t step);
  // Thresholds a record can hold: none yet (a step of 0, a record never constructed) or a
  // step no smaller than a game's, which keeps the extra-life loop short; what a peer sends
  // is checked against it.
  static bool areExtraLifeThresholds(int32_t next, int32_t step);
  void local_setPing(float seconds) { ping = seconds; }
  void local_setPointerPosition(Vector3 position) { pointerPosition = position; }
  // Server only: one input message of this frame.
  void local_sendInput(Vector3 pointer, Vector3 step, bool fire, bool altFire, bool missile, int32_t key, char ch,
                       bool resync);
  // Server only: a chat line, cleaned of control bytes, logged and shown on every peer.
  void local_sendChatMessage(const std::string& text);
  // Every peer, from an enemy's death: the chain goes on; the early bird is the server's.
  void registerKill();

  // The player's colour. Ids 0 to 3 have their own; any other id takes one of the four, since
  // a colour look-up on every peer must not end the game.
  uint32_t playerID2color() const;
  static uint32_t colorOfPlayerID(int32_t id);

  // Remote calls (see the source for the wire layouts).
  static void construct(PlayerInfo* record, uint32_t hostUID, int32_t playerID, const std::string& name);
  static void claim(PlayerInfo* record, uint32_t hostUID, const std::string& name);
  static void sendInput(PlayerInfo* record, Vector3 pointer, Vector3 step, bool fire, bool altFire, bool missile,
                        int32_t key, char ch, bool resync);
  static void sendChatMessage(PlayerInfo* record, const std::string& text);
  static void setPointerPosition(PlayerInfo* record, Vector3 position);
  static void setPing(PlayerInfo* record, float seconds);
  static void setLives(PlayerInfo* record, int32_t lives);
  static void setExtraLifeThresholds(PlayerInfo* record, int32_t next, int32_t step);
  static void addScore(PlayerInfo* record, int32_t points);
  static void giveBonus(PlayerInfo* record, int32_t kind, int32_t value);
  static void setFood(PlayerInfo* record, int32_t food);
  static void setMissiles(PlayerInfo* record, int32_t missiles);

  // Client: moves the delayed pointer one round trip behind the samples sent (now is the
  // engine time, roundTrip the server node's ping).
  void updateDelayedPointer(double dt);
  void updateDelayedPointerAt(double now, double roundTrip, double dt);
  // Client: the sample of one network step.
  void addInputSample(double time, Vector3 position);
  // The keyboard acceleration of a sensitivity setting 0 to 4, in pixels per second squared.
  static float keyboardAcceleration(int32_t sensitivity);
  // Client: one frame of keyboard steering; the three movement flags are the held keys.
  void steerByKeys(bool left, bool right, bool up, bool down, float acceleration, double dt);

  bool isPlaceholder() const { return hostUID == PLACEHOLDER_UID; }

  uint32_t hostUID = 0;
  ObjectRef ship;
  std::string name;
  int32_t playerID = 0;
  int32_t score = 0;
  int32_t lives = 5;
  int32_t food = 0;
  int32_t missiles = 0;
  int32_t nextExtraLifeScore = 0;
  int32_t extraLifeStep = 0;
  int32_t pendingDamage = 0;
  float ping = 0.0f;
  bool bOutOfGame = false;

  // Server: the latest input.
  Vector3 serverMovement{0, 0, 0};
  bool bDiscardInput = false;
  bool bResync = false;
  bool bFireHeld = false;
  bool bFirePressed = false;
  bool bAltFireHeld = false;
  bool bMissileHeld = false;
  bool bMissilePressed = false;
  int32_t typedKey = 0;
  char typedChar = 0;
  // Client: the steering point one round trip ago, and its step of this frame.
  Vector3 delayedPointer{0, 0, 0};
  Vector3 previousDelayedPointer{0, 0, 0};
  Vector3 movementStep{0, 0, 0};
  Vector3 normalizedVelocity{0, 0, 0};
  // Every peer: the player's mouse pointer on screen as last reported.
  Vector3 pointerPosition{0, 0, 0};

  int32_t extraLifeStepIncrement = 0;

  // Server: the frame of the last input message and the held states before it.
  int32_t inputFrame = 0;
  bool bPreviousFireHeld = false;
  bool bPreviousMissileHeld = false;
  // Client: samples (time, position) oldest first, one per network step.
  OxaBase inputHistory;
  Vector3 rawPointer{0, 0, 0};
  Vector3 lastSentPointer{0, 0, 0};
  Vector3 keyboardVelocity{0, 0, 0};
  bool bPendingFire = false;
  bool bPendingAltFire = false;
  bool bPendingMissile = false;
  int32_t pendingKey = 0;
  char pendingChar = 0;
  float maxKeyboardSpeed = 512.0f;

  double lastKillTime = 0.0;
  int32_t killChain = 0;

 private:
  static constexpr int POINTS_INDICATOR = 2;  // the unlockable that shows points over the ship
  // Clients: the points over the ship, when the indicator is unlocked.
  void showPoints(int32_t points);
  void tickServer();
  void tickClient(double dt);
};
