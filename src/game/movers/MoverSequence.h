#pragma once
// The queue of movers that every enemy owns: it plays them one after the other, begins each
// where the one before it stands, blends from the old into the new, retires finished ones or
// queues them again to loop, and turns the result into a world position, a heading and a
// rotation. The queue is the child list (front = first child). Only the server decides when a
// mover finishes and which one begins; every peer ticks the previous and current movers.
#include <cstdint>

#include "engine/core/InterpolatedAngle.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/OxaBase.h"
#include "engine/core/Vector3.h"

class Mover;

class MoverSequence : public OxaBase {
  OXA_DECLARE_CLASS()
  // Facing modes: 0 none, 1 to 4 a bank of the heading's cosine times -0.5, -0.25, -0.125 or
  // -0.0625, 5 and 6 the heading itself.
  static constexpr int32_t FACING_BANK = 1;
  static constexpr int32_t FACING_HEADING = 5;
  // Loop modes: 0 none, 1 each finished mover queued again; n above 1 retires the first n - 1
  // and loops the rest, so 2 plays a starting mover once before the loop.
  static constexpr int32_t LOOP_AFTER_START = 2;

  MoverSequence();
  // Destroys the previous mover; the queued ones go with the children.
  ~MoverSequence() override;

  void tick(double t, double dt) override;
  // Renders the current mover only (the owner's debug view).
  void render() override;
  void serializeState(Packet* packet) override;
  virtual void local_setOwner(OxaBase* newOwner);

  // Remote calls run on every peer; only the server (or code every peer runs) starts them.
  Mover* getPrevious() const;
  Mover* getCurrent() const;

  static void setOwner(MoverSequence* s, OxaBase* newOwner);
  static void clear(MoverSequence* s);
  static void placeAt(MoverSequence* s, Vector3 pos, float rot, OxaBase* parentObject);
  static void setLoopMode(MoverSequence* s, int32_t n);
  static void setFacingMode(MoverSequence* s, int32_t mode);
  static void setCurrent(MoverSequence* s, Mover* mover);
  static void addMover(MoverSequence* s, Mover* mover);
  static void advance(MoverSequence* s, Mover* mover);

  void local_clear();
  void local_placeAt(Vector3 pos, float rot, OxaBase* parentObject);
  void local_setLoopMode(int32_t n);
  void local_setFacingMode(int32_t mode);
  void local_setCurrent(Mover* mover);
  void local_addMover(Mover* mover);
  void local_advance(Mover* mover);

  Vector3 position{0, 0, 0};
  float rotation = 0.0f;
  float heading = 0.0f;
  // Held weakly: a role that ends the session deletes its objects in any order.
  ObjectRef previous;
  ObjectRef current;
  int32_t facingMode = 5;
  // Weak: the owner may go first while a role ends its session and deletes in any order.
  ObjectRef owner;
  int32_t loopMode = 0;
  InterpolatedAngle headingBlend;
  bool bHeadingRestart = true;

 private:
  void serverStep();
  void applyFacing();
};
