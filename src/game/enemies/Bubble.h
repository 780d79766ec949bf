#pragma once
// A soap bubble that a wave puts over another object, its host, and pins to it. Shots cannot
// burst it: its sphere deals nothing, so a hit only sets it wobbling (with a glop), and while
// it is shown that sphere takes the shots that would reach the host. It may pop on a
// timetable: shown for a while, popped (hidden, its sphere off) for a while, shown again, and
// so on. It goes when its host is gone, or an optional companion, and copies its host's
// intangibility, so it never shields a host that cannot be hit anyway.
//
// The timetable runs on the object's state machine on every peer; the death and the copied
// intangibility are the server's and travel as calls. The host and companion are weak links.
// The squash of a wobble is a look of the picture alone, drawn by the clients.
#include <cstdint>

#include "engine/core/InterpolatedValue.h"
#include "engine/core/ObjectRef.h"
#include "game/core/StageTimeline.h"
#include "game/enemies/Enemy.h"

class Bubble : public Enemy {
  OXA_DECLARE_CLASS()
  static constexpr int32_t STATE_SHOWN = 0;
  static constexpr int32_t STATE_POPPED = 1;
  // The sphere's radius as a share of the skin's width: 0.9 of the bubble's drawn radius.
  static constexpr float SPHERE_SHARE = 0.45f;
  // The least shown or popped time a construct call may carry (the smallest positive half
  // float): a bubble shown and popped for nothing would flip within one call for ever. A copy
  // may carry the times of a bubble not yet constructed, 0: its stages then last this long.
  static constexpr float SMALLEST_POSITIVE = 3.0517578e-05f;
  // What a peer may send; the waves' longest time is 999 s, their widest radius 75.
  static constexpr float MOST_TIME = 3600.0f;
  static constexpr float MOST_RADIUS = 4096.0f;
  static constexpr float MOST_SIZE = 1024.0f;

  Bubble();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;
  void local_onStateChange() override;
  void local_onHitNoDamage(GameObject* attacker, Vector3 at) override;
  void local_die(GameObject* killer) override;
  using Enemy::local_construct;
  virtual void local_construct(GameObject* newHost, GameObject* newCompanion, float radius, float firstPop,
                               float newVisibleTime, float newHiddenTime);

  // Remote calls, run on every peer; only the server sends them. The radius and the times
  // travel as half floats, which the server keeps too.
  static void construct(Bubble* bubble, GameObject* host, GameObject* companion, float radius, double firstPop,
                        double visibleTime, double hiddenTime);
  static void die(Bubble* bubble, GameObject* killer);

  // The base scale that draws a bubble of the radius with a skin of the width: a skin of no
  // width draws none.
  static float sizeOf(float radius, float skinWidth);
  // The squash of a wobble w (1 after a hit, falling to 0 within a second): x scaled by it,
  // y divided.
  static float squashOf(float w);

  ObjectRef host;
  ObjectRef companion;
  bool bWatchCompanion = false;
  InterpolatedValue wobble{0, 1.0f, false};
  double visibleTime = 0.0;
  double hiddenTime = 0.0;
  float size = 0.0f;

 private:
  static const Stage<Bubble> STAGES[];
  // Every peer, as a stage begins.
  void show();
  void pop();
  // The drawing and the sphere by the stage: hidden and off exactly while popped.
  void applyStage();
  // Server code: the host or the watched companion is gone.
  bool hasLostItsHold() const;
  // Client code: the picture squashed by the wobble, a look of each client's own; the scale
  // that sizes the sphere, which every peer keeps alike, stays the base size.
  void applySquash();

  StageTimeline<Bubble> stages;
};
