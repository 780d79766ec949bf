/*
 * Spans a damaging beam between two linked objects and blinks it by a timetable that feeds itself:
 * local_construct asks for the first switch, then switchOn and switchOff each schedule the other.
 * Each tick measures the beam from its ends into position, rotation and beamLength. The hit test,
 * the client's look and the death spark all read those fields, so the measuring has to come first.
 * Damage runs from the server's hit test through the shock call to local_shock, and serializeState
 * copies the ends and the timetable to a peer.
 */
#include "game/enemies/Fence.h"

#include <cmath>
#include <numbers>

#include "engine/core/ChildIterator.h"
#include "engine/core/LogWarning.h"
#include "engine/core/ObjectRefNode.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Quad.h"
#include "engine/net/Packet.h"
#include "game/beams/ElectricityArcSkin.h"
#include "game/beams/WarningBeam.h"
#include "game/beams/WarningBeamQuad.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/GameRules.h"
#include "game/core/HitSphere.h"
#include "game/core/SphereList.h"
#include "game/effects/LoopingSound.h"
#include "game/session/EnemyServices.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Fence, Enemy, makeRegisteredObject<Fence>)

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr uint32_t WARNING_GREEN = 0xff80ff00;
constexpr float WARNING_SCROLL = -0.25f;  // texture lengths a second
constexpr float ARC_TAPER = 0.25f;
constexpr float ARC_SCROLL = 2.0f;  // texture lengths a second
constexpr int32_t CENTRED = 4;

}  // namespace

// The times must be positive (a first delay of 0 switches on at once): with an on and an off
// time of nothing the two entry actions would call each other without end.
OXA_REMOTE_CALL(FenceConstructRPC,
                static_cast<void (Fence::*)(GameObject*, GameObject*, float, float, float, float, float)>(
                    &Fence::local_construct),
                CallKind::Replicated, arg::Object<GameObject, "endpoint A">,
                arg::Object<GameObject, "endpoint B">, arg::SharedHalf<"endpoint radius", 0.0f>,
                arg::SharedHalf<"on time", Fence::SMALLEST_POSITIVE>, arg::SharedHalf<"off time", Fence::SMALLEST_POSITIVE>,
                arg::SharedHalf<"first delay", 0.0f>, arg::SharedHalf<"scale", Fence::SMALLEST_POSITIVE>)
OXA_REMOTE_CALL(FenceShockRPC, &Fence::local_shock, CallKind::Replicated, arg::Object<HitSphere, "sphere">,
                arg::Point<"at">)
// The fence's own copy of the enemy's death (in play the enemy's travels, reaching the same body
// through the virtual operation), and one for the state hook's form, whose changes travel as
// the object's own announcement.
OXA_REMOTE_CALL(FenceDieRPC, &Fence::local_die, CallKind::Replicated, arg::Object<GameObject, "killer">)
OXA_REMOTE_CALL(FenceOnStateChangeRPC, &Fence::local_onStateChange, CallKind::Replicated)

const Stage<Fence> Fence::STAGES[] = {
    {STATE_OFF, "off", &Fence::switchOff},
    {STATE_ON, "on", &Fence::switchOn},
};

Fence::Fence() : endpointA(this), endpointB(this), stages(this, STAGES) {
  bCountsInStatistics = false;
  endpointSpriteA.setSkin(findSkin("fenceEndpoint:0"));
  endpointSpriteB.setSkin(findSkin("fenceEndpoint:0"));
  for (Renderable* cap : {&endpointSpriteA, &endpointSpriteB}) cap->bSkipVisibility = true;
  // The arc and the warning line have vertices of their own: only where frames can be drawn.
  if (!hasGraphicsDevice()) return;
  // If the source skin is missing or is no Quad, no arc is made; arcSkin then gives null, which
  // updateLook tests for.
  if (auto* source = dynamic_cast<Quad*>(findSkin("electroBeam1:0"))) {
    auto* arc = new ElectricityArcSkin(enemy_services::isHighDetail() ? 16 : 8, ElectricityArcSkin::MODE_RANDOM);
    arc->attachSource(source);
    arc->pinch = ARC_TAPER;
    setSkin(arc);
    // The arc was made with new for this fence alone, so the skin is marked as its own.
    bOwnsSkin = true;
  }
  if (auto* source = dynamic_cast<Quad*>(findSkin("warningBeam:0"))) {
    warningBeam = std::make_unique<WarningBeam>(source, WARNING_SCROLL);
    warningBeam->color = WARNING_GREEN;
    warningBeam->bSkipVisibility = true;
  }
}

Fence::~Fence() = default;

void Fence::construct(Fence* fence, GameObject* a, GameObject* b, float radius, float scale, double onTime,
                      double offTime, double firstDelay) {
  // The scale comes before the times in the parameters but goes last on the wire. All five numbers
  // are plain floats, so the compiler would not notice a swapped pair.
  FenceConstructRPC::send(fence, a, b, radius, static_cast<float>(onTime), static_cast<float>(offTime),
                          static_cast<float>(firstDelay), scale);
}

void Fence::shock(Fence* fence, HitSphere* sphere, Vector3 at) { FenceShockRPC::send(fence, sphere, at); }

GameObject* Fence::getEndpointA() const { return dynamic_cast<GameObject*>(endpointA.get()); }

GameObject* Fence::getEndpointB() const { return dynamic_cast<GameObject*>(endpointB.get()); }

ElectricityArcSkin* Fence::arcSkin() const { return dynamic_cast<ElectricityArcSkin*>(pSkin); }

void Fence::local_construct(GameObject* a, GameObject* b, float radius, float newOnTime, float newOffTime,
                            float firstDelay, float newScale) {
  Enemy::local_construct();
  endpointA.setTarget(a);
  endpointB.setTarget(b);
  endpointRadius = radius;
  onTime = newOnTime;
  offTime = newOffTime;
  setScaleXY(newScale);
  // The times must be stored before this call: a switch made at once runs switchOn inside it, and
  // that reads onTime.
  stages.go(STATE_ON, firstDelay);
  // Set after the switch, which a first delay of 0 makes at once.
  warningTimer = firstDelay - warningLead;
}

void Fence::local_onStateChange() { stages.enter(); }

void Fence::switchOff() {
  humSound.reset();
  // An off time of 4 s with a lead of 1 s gives 3, so the line appears after three seconds. An off
  // time of 0.5 s gives -0.5, and the line shows for the whole pause.
  warningTimer = offTime - warningLead;
  stages.go(STATE_ON, offTime);
}

void Fence::switchOn() {
  {
    ClientOnlyBlock only;
    if (only.runs()) {
      // If the sound is not found, humSound stays null and the beam is silent; switchOff and
      // updateLook both cope with that.
      if (Sound* hum = findSound("plasmaMiss")) {
        humSound = std::make_unique<LoopingSound>();
        humSound->start(hum, position.x, position.y, position.z, 1.0f, 0.25);
      }
    }
  }
  stages.go(STATE_OFF, onTime);
}

void Fence::local_shock(HitSphere* sphere, Vector3 at) {
  // The sphere or its ship can vanish between the server's hit test and the arrival of the call,
  // so both are tested again here.
  if (!sphere || !sphere->owner) {
    logWarning("FenceShockRPC::execute", "the sphere is gone or has no owner; shock dropped.");
    return;
  }
  sphere->owner->takeDamage(this, SHOCK_DAMAGE, SHOCK_KIND, at, sphere);
}

void Fence::tick(double t, double dt) {
  stages.frame(dt, [&] { tickFence(t, dt); });
}

void Fence::tickFence(double t, double dt) {
  // A link whose object is gone gives null here, which leads to the death branch below.
  auto* a = dynamic_cast<Renderable*>(endpointA.get());
  auto* b = dynamic_cast<Renderable*>(endpointB.get());
  if (a && b) {
    const Vector3 d = b->position - a->position;
    const float heading = std::atan2(d.y, d.x);
    // The beam runs from rim to rim, not from centre to centre. Ends at (0, 0) and (300, 400) with
    // a radius of 20 are 500 apart, which gives a length of 460 and puts the fence's position at
    // (12, 16).
    beamLength = std::sqrt(d.x * d.x + d.y * d.y) - 2.0f * endpointRadius;
    const Vector3 along(std::cos(heading), std::sin(heading), 0.0f);
    position = a->position + along * endpointRadius;
    rotation = Vector3(0.0f, 0.0f, heading);
    updateXform();
    updateLook(t, dt, a->position, b->position, heading);
    ServerOnlyBlock only;
    // The hit test reads the position and beamLength set above, so it works with this frame's
    // beam. A ship that stays on the beam is shocked again each server frame.
    if (only.runs() && state == STATE_ON) shockShipsOnBeam(a->position, heading);
  } else {
    // A client that loses an end first does nothing here: it leaves the beam as last measured and
    // waits for the server's death call.
    ServerOnlyBlock only;
    // An end is gone: the fence dies once, by a ship of the server's choosing (or none).
    if (only.runs() && !bDeleted) die(this, dynamic_cast<GameObject*>(enemy_services::randomPlayerShipLocal()));
  }
  Enemy::tick(t, dt);
}

void Fence::shockShipsOnBeam(Vector3 from, float heading) {
  GameRules* rules = GameRules::current();
  if (!rules) return;
  // What crossed the beam's line is shocked wherever it came from: no bounds.
  forEachSphereNear(rules->getPlayerSpheres(), SphereArea::everywhere(), [&](HitSphere* s) {
    // Skipping ownerless spheres here saves sending a shock that local_shock would drop.
    if (!s->owner) return false;
    float along = 0.0f;
    if (!s->testSwept(position, heading, beamLength, 0.0f, true, &along, nullptr)) return false;
    shock(this, s, from + Vector3(std::cos(heading), std::sin(heading), 0.0f) * along);
    // The result is false after a hit too, so the walk goes on and one beam can shock several
    // ships in a frame.
    return false;
  });
}

void Fence::updateLook(double t, double dt, Vector3 a, Vector3 b, float heading) {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  ElectricityArcSkin* arc = arcSkin();
  if (arc && state == STATE_ON) {
    // Only the fraction of a texture length matters, so the offset is wrapped: at t = 3.3 s, 6.6
    // lengths become -0.6.
    arc->uScroll = -std::fmod(ARC_SCROLL * static_cast<float>(t), 1.0f);
    // The fence's own scale enlarges the arc when it is drawn, so it is divided out first: a beam
    // of 460 at scale 2 asks for 230. A scale of 0 gives length 0 instead of a division by zero.
    arc->setLength(scale.x != 0.0f ? beamLength / scale.x : 0.0f, 1.0f, 0.0f);
    arc->tick(t, dt);
    arc->setAlignment(CENTRED);
  }
  if (state == STATE_OFF) {
    // The countdown runs only on clients and only while the beam is off; switchOff sets it afresh
    // for each pause.
    warningTimer -= dt;
    if (warningTimer <= 0.0 && warningBeam) {
      // The length goes in undivided, unlike the arc's, because the fence's scale is not passed on
      // to the warning beam.
      warningBeam->getQuad()->setLength(beamLength);
      warningBeam->getQuad()->setAlignment(CENTRED);
      warningBeam->position = position;
      warningBeam->rotation = Vector3(0.0f, 0.0f, heading);
      warningBeam->updateXform();
    }
  }
  const Vector3 along(std::cos(heading), std::sin(heading), 0.0f);
  endpointSpriteA.position = position;
  endpointSpriteA.rotation = Vector3(0.0f, 0.0f, heading);
  endpointSpriteB.position = position + along * beamLength;
  // The second cap is turned half round, so the two caps face each other along the beam.
  endpointSpriteB.rotation = Vector3(0.0f, 0.0f, heading + PI);
  for (Renderable* cap : {&endpointSpriteA, &endpointSpriteB}) {
    cap->scale = scale;
    cap->updateXform();
  }
  if (humSound) {
    // The hum is panned to the midpoint between the two ends, not to the fence's position, which
    // lies at end A's rim.
    const Vector3 middle = (a + b) * 0.5f;
    humSound->updatePan(middle.x, middle.y, middle.z);
  }
}

void Fence::render() {
  if (state == STATE_ON) Enemy::render();
  // The same test as isWarningShown, plus the beam itself, which is absent without a graphics
  // device or its skin. The end caps below are drawn in both states.
  if (state == STATE_OFF && warningTimer <= 0.0 && warningBeam) warningBeam->render();
  endpointSpriteA.render();
  endpointSpriteB.render();
}

void Fence::local_die(GameObject* killer) {
  // Read before the base class handles the death, so that nothing it does to the state can change
  // the answer.
  const bool bWasOn = state == STATE_ON;
  Enemy::local_die(killer);
  ClientOnlyBlock only;
  if (!only.runs() || !bWasOn) return;
  const EdgeRect field = getPlayfieldBounds();
  // The far end is worked out from the last measured pose, since the end objects themselves may
  // already be gone.
  const Vector3 end = position + Vector3(std::cos(rotation.z), std::sin(rotation.z), 0.0f) * beamLength;
  auto inside = [&](Vector3 p) {
    return p.x >= field.left && p.x <= field.right && p.y >= field.bottom && p.y <= field.top;
  };
  // The spark is heard only if both ends of the beam lie within the playfield, edges included; a
  // fence dying partly outside makes no sound.
  if (inside(position) && inside(end))
    GameObject::playSoundRandomPitch(findSound("electricSpark1"), (position + end) * 0.5f, -0.1f, 0.1f);
}

void Fence::serializeState(Packet* packet) {
  Enemy::serializeState(packet);
  const StageTimelineBase::Copy stage = stages.copy(packet);
  OxaBase* a = endpointA.get();
  OxaBase* b = endpointB.get();
  float radius = endpointRadius;
  auto on = static_cast<float>(onTime), off = static_cast<float>(offTime);
  // The same calls write or read, depending on the packet, so their order is the wire format.
  // Reading fills only the locals, and a refused packet leaves these fields as they were.
  packet->doPointer2(a);
  packet->doPointer2(b);
  packet->doHalfFloat(radius);
  packet->doHalfFloat(on);
  packet->doHalfFloat(off);
  if (packet->bWriting || !packet->ok()) return;
  // Checked whole before any of it is taken.
  if (!stages.fits(packet, stage, "Fence::serializeState")) return;
  // A null end is accepted, because an end may be gone by the time the copy is made; an object of
  // another kind is not.
  const bool bEnds = (!a || dynamic_cast<GameObject*>(a)) && (!b || dynamic_cast<GameObject*>(b));
  if (radius < 0.0f || on < SMALLEST_POSITIVE || off < SMALLEST_POSITIVE || !bEnds) {
    logWarning("Fence::serializeState", "radius %g, on %g s, off %g s or ends of another kind refused.",
               double(radius), double(on), double(off));
    packet->fail("fence state out of range");
    return;
  }
  stages.take(stage);
  endpointA.setTarget(a);
  endpointB.setTarget(b);
  endpointRadius = radius;
  onTime = on;
  offTime = off;
}
