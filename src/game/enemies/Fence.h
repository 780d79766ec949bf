#pragma once
// An electric beam stretched between two objects of a wave. It follows its ends every frame
// and switches on and off by a timetable: a flickering arc while on, a warning line for the
// last second before each switch-on, nothing otherwise. While it is on, every ship whose sphere
// touches the beam takes a lightning shock each server frame. It has no sphere of its own, so
// shots pass through it, and it dies as soon as either end is gone.
//
// The timetable runs on the object's state machine: the server times each switch, every peer
// runs the entry actions. The ends are weak links, read null once an end is gone, also while
// the fence waits unticked in a queue. The arc, the warning line, the end caps and the hum are
// the clients' own.
#include <cstdint>
#include <memory>

#include "engine/core/ObjectRef.h"
#include "engine/core/Renderable.h"
#include "game/core/StageTimeline.h"
#include "game/enemies/Enemy.h"

class ElectricityArcSkin;
class LoopingSound;
class WarningBeam;

class Fence : public Enemy {
  OXA_DECLARE_CLASS()
  static constexpr int32_t STATE_OFF = 0;
  static constexpr int32_t STATE_ON = 1;
  static constexpr int32_t SHOCK_DAMAGE = 1000;
  static constexpr int32_t SHOCK_KIND = 0x04;  // lightning
  // The least on or off time and scale a peer may send (the smallest positive number a half
  // float carries): an on and an off time of nothing would switch for ever within one frame, and
  // a scale of nothing leaves the arc no length.
  static constexpr float SMALLEST_POSITIVE = 3.0517578e-05f;

  Fence();
  ~Fence() override;

  void tick(double t, double dt) override;
  void render() override;
  void serializeState(Packet* packet) override;
  void local_onStateChange() override;
  void local_die(GameObject* killer) override;
  // In wire order: the ends, the radius, the timetable, the scale.
  virtual void local_construct(GameObject* a, GameObject* b, float radius, float newOnTime, float newOffTime,
                               float firstDelay, float newScale);
  using Enemy::local_construct;
  // The shock of the ship behind the sphere; a sphere without an owner is dropped.
  virtual void local_shock(HitSphere* sphere, Vector3 at);

  // Remote calls, run on every peer; only the server sends them. The times and the radius
  // travel as half floats, which the server keeps too.
  static void construct(Fence* fence, GameObject* a, GameObject* b, float radius, float scale, double onTime,
                        double offTime, double firstDelay);
  static void shock(Fence* fence, HitSphere* sphere, Vector3 at);

  GameObject* getEndpointA() const;
  GameObject* getEndpointB() const;
  // The client's warning line is up: off, within the lead time of the next switch-on.
  bool isWarningShown() const { return state == STATE_OFF && warningTimer <= 0.0; }

  double warningLead = 1.0;
  ObjectRef endpointA;
  ObjectRef endpointB;
  Renderable endpointSpriteA;
  Renderable endpointSpriteB;
  // Made only where frames can be drawn.
  std::unique_ptr<WarningBeam> warningBeam;
  float beamLength = 0.0f;
  double warningTimer = 0.0;
  std::unique_ptr<LoopingSound> humSound;
  float endpointRadius = 0.0f;
  double onTime = 0.0;
  double offTime = 0.0;

 private:
  static const Stage<Fence> STAGES[];
  // Every peer, as a stage begins: the hum stops or starts, the next switch is timed.
  void switchOff();
  void switchOn();
  // The frame's work inside the timeline's frame.
  void tickFence(double t, double dt);
  ElectricityArcSkin* arcSkin() const;
  // Server code: every ship on the beam is shocked.
  void shockShipsOnBeam(Vector3 from, float heading);
  // Client code: the arc, the warning line, the caps and the hum follow the beam.
  void updateLook(double t, double dt, Vector3 a, Vector3 b, float heading);

  StageTimeline<Fence> stages;
};
