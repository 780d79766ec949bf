/*
 * Builds the whole wave in one pass of local_createWave: a closed path, a queue that lets one ring
 * out at a time, and five rings of enemies with the fences between them. Movement is split over
 * two layers: a slot group rides the path, and the enemy inside it moves relative to that slot. A
 * ring's members must all exist before its fences, since a fence takes two of them as its ends.
 * RING_TABLE and the small static functions supply every per-ring and per-member value.
 */
#include "game/waves/fences/WaveSurroundFences.h"

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/Fence.h"
#include "game/enemies/UfoBomber.h"
#include "game/enemies/UfoZapper.h"
#include "game/enemies/Viruvor.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverLissajous.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveSurroundFences, Wave, makeRegisteredObject<WaveSurroundFences>)

// The class's own createWave message; the stub sends the base's, which runs the same body.
OXA_REMOTE_CALL(WaveSurroundFencesCreateWaveRPC, &WaveSurroundFences::local_createWave, CallKind::Replicated)

namespace {
constexpr float TWO_PI = 6.2831854820251465f;
constexpr int32_t FACING_NONE = 0;
constexpr int32_t FACING_UFO = 2;
constexpr int32_t LOOP_FOR_EVER = 1;
constexpr int32_t NO_SKIN = -1;

using Kind = WaveSurroundFences::Kind;
// Indexed by ring number, so row order is the order of play. The size is fixed at RINGS: raising
// that without adding a row would leave a zeroed entry, which reads as a chick with skin 0 and no
// fence gap.
const WaveSurroundFences::Ring RING_TABLE[WaveSurroundFences::RINGS] = {
    {Kind::Chick, NO_SKIN, MoverSequence::FACING_BANK, 35.0f},
    {Kind::Chicken, Viruvor::SKIN_STRIPES, MoverSequence::FACING_BANK, 35.0f},
    {Kind::Zapper, NO_SKIN, FACING_UFO, 50.0f},
    {Kind::RicochetChicken, Viruvor::SKIN_METAL, MoverSequence::FACING_BANK, 35.0f},
    {Kind::Bomber, NO_SKIN, FACING_UFO, 50.0f},
};

// Made with a null parent, so the caller has to hand it on with addMember.
EnemyGroup* group() { return spawn<EnemyGroup>(nullptr, [](EnemyGroup* g) { Enemy::construct(g); }); }

// The switch has no default and e is dereferenced below it, so a new Kind needs its own case here.
Enemy* member(const WaveSurroundFences::Ring& ring, int i) {
  Enemy* e = nullptr;
  switch (ring.kind) {
    case Kind::Chick: e = spawn<Chick>(nullptr, [](Chick* o) { Chick::construct(o); }); break;
    case Kind::Chicken: e = spawn<Viruvor>(nullptr, [](Viruvor* o) { Viruvor::construct(o); }); break;
    case Kind::RicochetChicken:
      e = spawn<ViruvorRicochet>(nullptr, [](ViruvorRicochet* o) { Viruvor::construct(o); });
      break;
    case Kind::Zapper: e = spawn<UfoZapper>(nullptr, [](UfoZapper* o) { UfoZapper::construct(o); }); break;
    case Kind::Bomber: e = spawn<UfoBomber>(nullptr, [](UfoBomber* o) { UfoBomber::construct(o); }); break;
  }
  // The cast takes in plain and ricochet chickens alike, as both are Viruvor objects. The member's
  // index goes along with the style, so member 2 of the striped ring passes 2.
  auto* chicken = dynamic_cast<Viruvor*>(e);
  if (chicken && ring.skinStyle != NO_SKIN) {
    Viruvor::setSkinStyle(chicken, ring.skinStyle, i);
    Viruvor::setMode(chicken, Viruvor::EYES_ON_PLAYER);
  }
  MoverSequence::setFacingMode(e->getMoverSequence(), ring.facing);
  return e;
}
}  // namespace

WaveSurroundFences::WaveSurroundFences() { titleText = tid::WAVESURROUNDFENCES; }

// The index is not checked; j must lie in 0 to RINGS - 1.
WaveSurroundFences::Ring WaveSurroundFences::ringOf(int j) { return RING_TABLE[j]; }

// Top is the larger y, so growing the rectangle adds to the top and subtracts from the bottom. At
// zoom 2 the margin is 100, and a field of -400 to 400 becomes -500 to 500.
EdgeRect WaveSurroundFences::entryRect(const EdgeRect& field, float zoom) {
  const float m = ENTRY_MARGIN * zoom;
  return {field.left - m, field.top + m, field.right + m, field.bottom - m};
}

// The share of the loop becomes an angle: member 1 of 4 has phase 0.25 and so a quarter turn.
Vector3 WaveSurroundFences::entryPoint(const EdgeRect& entry, int i, int n) {
  return projectToRectEdge(&entry, 0.0f, 0.0f, 0.0f, TWO_PI * slotPhase(i, n));
}

void WaveSurroundFences::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const EdgeRect entry = entryRect(field, zoom);
  const float hw = (field.right - field.left) * 0.5f;
  const float hh = (field.top - field.bottom) * 0.5f;

  // Counter-clockwise from the right edge over the top, the left and the bottom.
  NetBezierPath* loop = wavescript::sharedPath(gc, 0, 0.0f, 0.0f);
  // Each handle points along the direction of travel: up at the right, left at the top, down at
  // the left, right at the bottom. Reversing one would make the curve double back at that point.
  NetBezierPath::addPoint(loop, LOOP_REACH * hw, 0.0f, 0.0f, LOOP_HANDLE);
  NetBezierPath::addPoint(loop, 0.0f, LOOP_REACH * hh, -LOOP_HANDLE, 0.0f);
  NetBezierPath::addPoint(loop, -LOOP_REACH * hw, 0.0f, 0.0f, -LOOP_HANDLE);
  NetBezierPath::addPoint(loop, 0.0f, -LOOP_REACH * hh, LOOP_HANDLE, 0.0f);
  NetBezierPath::close(loop);

  EnemyGroupCappedQueue* queue = wavescript::cappedQueue(gc->enemyLayer, 1);
  for (int j = 0; j < RINGS; ++j) {
    const Ring ring = ringOf(j);
    const int n = membersOf(j);
    EnemyGroup* ringGroup = group();
    EnemyGroupCappedQueue::addMember(queue, ringGroup);
    // Sized for the last and largest ring, six members. Smaller rings leave the tail null, and the
    // indices below stay under n.
    Enemy* members[membersOf(RINGS - 1)] = {};
    for (int i = 0; i < n; ++i) {
      const float t = slotPhase(i, n);
      EnemyGroup* slot = group();
      EnemyGroup::addMember(ringGroup, slot);
      MoverSequence* slotSequence = slot->getMoverSequence();
      MoverSequence::setFacingMode(slotSequence, FACING_NONE);
      MoverSequence::setLoopMode(slotSequence, LOOP_FOR_EVER);
      // The slot runs from its own phase to the same phase one lap on, for example 0.25 to 1.25,
      // so repeating it causes no jump. Passing 1 needs the closed path.
      wavescript::alongPath(slotSequence, loop, t, 1.0f + t, 0, LOOP_RATE);

      Enemy* e = member(ring, i);
      EnemyGroup::addMember(slot, e);
      MoverSequence* sequence = e->getMoverSequence();
      MoverSequence::placeAt(sequence, entryPoint(entry, i, n), 0.0f, nullptr);
      // Zero is the slot's own position, since the slot is this mover's parent. The blend at 1 a
      // second is complete just as the one-second lifetime ends and the weave takes over.
      auto* onSlot = spawn<MoverFixed>(nullptr, [](MoverFixed* o) { MoverFixed::setPosition(o, 0.0f, 0.0f, 0.0f); });
      Mover::setBlendIn(onSlot, BLEND_COSINE, 1.0f);
      Mover::setParent(onSlot, slot);
      Mover::setLifetime(onSlot, ENTRY_SECONDS);
      MoverSequence::addMover(sequence, onSlot);
      auto* weave = spawn<MoverLissajous>(
          nullptr, [&](MoverLissajous* o) { MoverLissajous::setParams(o, WEAVE_RADIUS, WEAVE_CYCLES, 0.0f, t); });
      Mover::setBlendIn(weave, BLEND_COSINE, 1.0f);
      Mover::setParent(weave, slot);
      MoverSequence::addMover(sequence, weave);
      members[i] = e;
    }
    // Children of the ring, not members: the ring lasts until its fences have died too.
    for (int k = 0; k < fencesOf(j); ++k) {
      spawn<Fence>(ringGroup, [&](Fence* f) {
        // The modulo closes the ring: with three members the fences join 0-1, 1-2 and 2-0. They
        // first come on at 2, 2.5 and 3 s, stay on 1.5 s, and so go off at 3.5, 4 and 4.5 s in
        // turn.
        Fence::construct(f, members[k], members[(k + 1) % n], ring.fenceGap, 1.0f, fenceOnTime(n), FENCE_OFF,
                         fenceFirstOn(k));
      });
    }
  }
}
