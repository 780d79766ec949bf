#pragma once
// A ball that a line of holders kick to each other: it sits on its holder at an offset for a
// while, flies to the next holder of the list (which it follows as that one moves), sits
// there, and so on round the list. Shots cannot hurt it (its hit points are never set) and it
// never dies, so it counts in no statistics; it keeps the wave open as a required enemy until
// the server sees fewer than two holders or no living first one, when it vanishes in a puff.
//
// The kick cycle runs on the object's state machine: every peer drops the gone holders,
// turns the list and makes the pass's mover in the same entry action, so the movers get the
// same ids everywhere; only the removal is the server's. The holders are weak links, read
// null once a holder is gone. The roll and the kick sound are the clients' own looks.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/core/ObjectRefList.h"
#include "game/core/StageTimeline.h"
#include "game/enemies/Enemy.h"

class Football : public Enemy {
  OXA_DECLARE_CLASS()
  static constexpr int32_t STATE_WAITING = 0;
  static constexpr int32_t STATE_TAKEN = 1;
  static constexpr int32_t STATE_PASS = 2;
  static constexpr int32_t STATE_ARRIVED = 3;
  static constexpr int32_t STATE_HOLD = 4;
  static constexpr float SPHERE_RADIUS = 15.0f;
  // A pass straight across the view rolls the ball this fast (rad/s).
  static constexpr float MOST_SPIN = 8.0f;
  // The least hold a construct call may carry (the smallest positive half float): a hold of
  // nothing after a pass of nothing would kick the ball round the list for ever within one
  // frame. A state copy may carry the hold of a ball not yet constructed, 0: the hold stage
  // then waits this long.
  static constexpr float SMALLEST_POSITIVE = 3.0517578e-05f;
  // The longest time and the most holders a peer may send; the wave's are 3 s and 32.
  static constexpr float MOST_TIME = 3600.0f;
  static constexpr int MOST_HOLDERS = 256;

  Football();
  ~Football() override;

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_onStateChange() override;
  void local_vanish() override;
  using Enemy::local_construct;
  virtual void local_construct(Vector3 offset, float newFirstHoldTime, float newHoldTime, float newPassTime);
  void local_addHolder(OxaBase* object);
  // The pass goes to the first holder, which the state machine has just moved to the front;
  // the argument only names it on the wire.
  void local_passTo(OxaBase* holder);

  // Remote calls, run on every peer; only the server sends them. The times and the offset
  // travel as half floats, which the server keeps too.
  static void construct(Football* ball, Vector3 offset, double firstHoldTime, double holdTime, double passTime);
  static void addHolder(Football* ball, OxaBase* object);
  static void passTo(Football* ball, OxaBase* holder);

  // The object of the first entry, or null when the list is empty or that object is gone.
  OxaBase* firstHolder() const;
  // Entries whose object is gone count too, until a pass drops them.
  int holderCount() const;

  ObjectRefList holders;
  double firstHoldTime = 0.0;
  double holdTime = 0.0;
  double passTime = 0.0;
  Vector3 holdOffset{0.0f, 0.0f, 0.0f};
  // Client code: the roll of the pass in flight, drawn as a turn of the picture alone, so the
  // pose that every peer keeps alike stays unrolled.
  float spin = 0.0f;
  float roll = 0.0f;

 private:
  static const Stage<Football> STAGES[];
  // Every peer, as a stage begins.
  void takeFirst();
  void pass();
  void land();
  void keep();
  void dropGoneHolders();
  void updateLook(double dt);

  StageTimeline<Football> stages;
};
