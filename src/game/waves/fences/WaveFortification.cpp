/*
 * Lays three walls and three patrols on arcs round one shared centre high above the field, then
 * adds a safebox over them. Two tables hold the figures, and one loop pairs wall k with patrol k,
 * giving each its own timed queue so that all of them fill side by side. Angles and radii go
 * through the same arc function, which keeps walls and patrols parallel. Only the patrol enemies
 * are left required; the blocks and the box are marked optional.
 */
#include "game/waves/fences/WaveFortification.h"

#include <cmath>

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/BarrierC.h"
#include "game/enemies/BarrierD.h"
#include "game/enemies/BarrierE.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Safebox.h"
#include "game/enemies/UfoBomber.h"
#include "game/enemies/UfoZapper.h"
#include "game/enemies/Viruvor.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverAlongNetPath.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverLissajous.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveFortification, Wave, makeRegisteredObject<WaveFortification>)

// The class's own script message; the stub sends the base's, which runs the same body.
OXA_REMOTE_CALL(WaveFortificationCreateWaveRPC, &WaveFortification::local_createWave, CallKind::Replicated)

namespace {
constexpr float QUARTER_TURN = 1.5707964f;
// The patrols' paths bend smoothly: their handles are a tenth of the radius, along the arc.
constexpr float PATH_HANDLE_PART = 0.1f;
constexpr int32_t PATH_CURVED = 0;
constexpr int PATH_POINTS = 3;

using Kind = WaveFortification::Kind;

// Meant for the barrier kinds only: whatever is not BarrierE or BarrierD becomes a BarrierC.
Barrier* block(Kind kind, float bend) {
  switch (kind) {
    case Kind::BarrierE:
      return spawn<BarrierE>(nullptr, [&](BarrierE* o) { BarrierE::construct(o, nullptr, 1.0f, 1.0f, bend, 0.0f); });
    case Kind::BarrierD:
      return spawn<BarrierD>(nullptr, [&](BarrierD* o) { BarrierD::construct(o, nullptr, 1.0f, 1.0f, bend, 0.0f); });
    default:
      return spawn<BarrierC>(nullptr, [&](BarrierC* o) { BarrierC::construct(o, nullptr, 1.0f, 1.0f, bend, 0.0f); });
  }
}

// The body frame matters to the two chicken kinds only; the UFOs ignore it. Any kind without a
// case of its own becomes a plain chicken.
Enemy* patroller(Kind kind, int32_t bodyFrame) {
  switch (kind) {
    case Kind::Zapper:
      return spawn<UfoZapper>(nullptr, [](UfoZapper* o) { UfoZapper::construct(o); });
    case Kind::Bomber:
      return spawn<UfoBomber>(nullptr, [](UfoBomber* o) { UfoBomber::construct(o); });
    case Kind::RicochetChicken: {
      auto* chicken = spawn<ViruvorRicochet>(nullptr, [](ViruvorRicochet* o) { Viruvor::construct(o); });
      Viruvor::setSkinStyle(chicken, Viruvor::SKIN_METAL, bodyFrame);
      return chicken;
    }
    default: {
      auto* chicken = spawn<Viruvor>(nullptr, [](Viruvor* o) { Viruvor::construct(o); });
      Viruvor::setSkinStyle(chicken, Viruvor::SKIN_STRIPES, bodyFrame);
      return chicken;
    }
  }
}

// One pass along the patrol's arc, blending in from wherever the enemy stands.
MoverAlongNetPath* pass(NetBezierPath* path, float from, float to) {
  auto* m = spawn<MoverAlongNetPath>(nullptr, [&](MoverAlongNetPath* o) {
    MoverAlongNetPath::setParams(o, path, from, to, WaveFortification::PASS_EASING, WaveFortification::PASS_RATE);
  });
  Mover::setBlendIn(m, WaveFortification::PASS_BLEND, WaveFortification::PASS_BLEND_RATE);
  return m;
}
}  // namespace

// Walls from the lowest up; the middle one is laid right to left.
const WaveFortification::Wall WaveFortification::WALL_TABLE[WALLS] = {
    {Kind::BarrierE, 11, 1.0f, 0.0f, 0.0f, 0.0, 0.25, 0.25},
    {Kind::BarrierD, 7, -1.0f, 100.0f, float(M_PI / 32.0), 0.125, 0.25, 0.25},
    {Kind::BarrierC, 6, 1.0f, 200.0f, float(M_PI / 16.0), 0.25, 0.25, 0.25},
};

// The 1.333 s of the second patrol is the decimal, not four thirds.
const WaveFortification::Patrol WaveFortification::PATROL_TABLE[PATROLS] = {
    {50.0f, WIDE_HALF_ARC, 8, 2.0, 1.0, 1.0, 4},
    {150.0f, NARROW_HALF_ARC, 6, 2.0, 1.333, 1.333, 12},
    {250.0f, NARROW_HALF_ARC, 4, 2.0, 2.0, 2.0, 20},
};

WaveFortification::WaveFortification() {
  titleText = tid::WAVEFORTIFICATION1;
  subtitleText = tid::WAVEFORTIFICATION2;
  bKillBonus = true;
}

// The centre lies above the field and the angles stay near straight down, so a larger radius means
// a lower point. With a half height of 500 the centre is at y = 1000 and the outer radius is 1250,
// so the lowest wall's middle lies at y = -250. Insets of 50 and 100 put the first patrol at -200
// and the second wall at -150.
Vector3 WaveFortification::arcPoint(float rho, float a, float halfHeight) {
  return Vector3(rho * std::cos(a), CENTRE_HEIGHT * halfHeight + rho * std::sin(a), 0.0f);
}

// Spreads the blocks evenly, with u going from -1 to 1: of 11 blocks, number 0 gets -1, number 5
// gets 0 and number 10 gets 1. Angles above DOWN lie to the right, so a direction of -1 starts at
// the right end. A wall needs at least two blocks, or the division is by zero.
float WaveFortification::blockAngle(const Wall& wall, int i) {
  const float u = 2.0f * float(i) / float(wall.blocks - 1) - 1.0f;
  return DOWN + wall.direction * u * WIDE_HALF_ARC;
}

// Gives DOWN plus the half arc, DOWN, and DOWN minus the half arc for j = 0, 1 and 2, so the path
// runs from right to left.
float WaveFortification::pathAngle(const Patrol& patrol, int j) { return DOWN + float(1 - j) * patrol.halfArc; }

// In the later form each patrol has its own class, chosen by its index from the lowest up.
WaveFortification::Kind WaveFortification::patrolKind(int patrol, int32_t variant) {
  if (variant == 0) return Kind::Chicken;
  if (patrol == 0) return Kind::RicochetChicken;
  return patrol == 1 ? Kind::Zapper : Kind::Bomber;
}

void WaveFortification::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float hH = (field.top - field.bottom) * 0.5f;
  const float outer = OUTER_RADIUS * hH;

  // The index reads both tables, so there must be at least as many patrols as walls, and a patrol
  // beyond the number of walls would not be built.
  for (int k = 0; k < WALLS; ++k) {
    const Wall& wall = WALL_TABLE[k];
    const float rho = outer - wall.radiusInset;
    EnemyGroupTimedQueue* wallQueue =
        wavescript::timedQueue(gc->enemyLayer, wall.firstDelay, wall.intervalMin, wall.intervalMax);
    for (int i = 0; i < wall.blocks; ++i) {
      const float a = blockAngle(wall, i);
      Barrier* b = block(wall.kind, wall.bend);
      // The order of adding is the order of release, so the wall grows from one end to the other.
      EnemyGroupTimedQueue::addMember(wallQueue, b);
      Enemy::setOptional(b);
      MoverSequence::setFacingMode(b->getMoverSequence(), MoverSequence::FACING_HEADING);
      // Straight down from above the top edge, arriving outward along its radius: it comes to
      // lie along the wall.
      auto* flight = spawn<MoverPath>(nullptr, [](MoverPath* o) { MoverProgress::setSpeed(o, BLOCK_FLIGHT_RATE, true); });
      MoverPath::addPoint(flight, 0.0f, ENTRY_HEIGHT * hH, 0.0f, -BLOCK_HANDLE);
      const Vector3 at = arcPoint(rho, a, hH);
      MoverPath::addPoint(flight, at.x, at.y, BLOCK_HANDLE * std::cos(a), BLOCK_HANDLE * std::sin(a));
      MoverSequence::addMover(b->getMoverSequence(), flight);
    }

    const Patrol& patrol = PATROL_TABLE[k];
    const float r = outer - patrol.radiusInset;
    // One path serves the whole patrol, in both directions.
    NetBezierPath* path = wavescript::sharedPath(gc, PATH_CURVED, 0.0f, 0.0f);
    for (int j = 0; j < PATH_POINTS; ++j) {
      const float b = pathAngle(patrol, j);
      const Vector3 at = arcPoint(r, b, hH);
      const float handle = r * PATH_HANDLE_PART;
      // A quarter turn less than the radius angle is the tangent toward falling angles, the way
      // the points are laid. At the lowest point it is pi, straight left. Turning the other way
      // would set the handles against the path and put kinks in it.
      NetBezierPath::addPoint(path, at.x, at.y, handle * std::cos(b - QUARTER_TURN), handle * std::sin(b - QUARTER_TURN));
    }
    EnemyGroupTimedQueue* patrolQueue =
        wavescript::timedQueue(gc->enemyLayer, patrol.firstDelay, patrol.intervalMin, patrol.intervalMax);
    const Kind kind = patrolKind(k, variant);
    for (int n = patrol.enemies; n >= 1; --n) {
      Enemy* e = patroller(kind, patrol.bodyFrame);
      MoverSequence* sequence = e->getMoverSequence();
      MoverSequence::setFacingMode(sequence, facingOf(kind));
      EnemyGroupTimedQueue::addMember(patrolQueue, e);
      // The drop point goes after the first pass; the two passes then alternate for ever.
      MoverSequence::setLoopMode(sequence, MoverSequence::LOOP_AFTER_START);
      MoverSequence::placeAt(sequence, Vector3(0.0f, ENTRY_HEIGHT * hH, 0.0f), PATROL_ENTRY_ROTATION, nullptr);
      MoverSequence::addMover(sequence, pass(path, 0.0f, 1.0f));
      // Starts at 1, where the first pass ends, and ends at 0, where that one begins, so the loop
      // closes without a jump.
      MoverAlongNetPath* back = pass(path, 1.0f, 0.0f);
      MoverAlongNetPath::setReversed(back, true);
      MoverSequence::addMover(sequence, back);
    }
  }

  // Goes straight into the enemy layer, so it waits for no queue.
  auto* box = spawn<Safebox>(gc->enemyLayer, [](Safebox* o) { Safebox::construct(o); });
  Enemy::setOptional(box);
  MoverSequence* sequence = box->getMoverSequence();
  MoverSequence::placeAt(sequence, Vector3(0.0f, SAFEBOX_ENTRY_HEIGHT * hH, 0.0f), 0.0f, nullptr);
  // The mover itself only holds a fixed point; the sinking comes from blending toward it. With a
  // half height of 500 the box goes from y = 690 to y = 400.
  auto* sink = spawn<MoverFixed>(nullptr, [&](MoverFixed* o) {
    MoverFixed::setPosition(o, 0.0f, SAFEBOX_HOVER_HEIGHT * hH, 0.0f);
  });
  Mover::setBlendIn(sink, SINK_BLEND, SINK_BLEND_RATE);
  // Ends the hold so that the sequence can go on to the hover. The blend rate of 0.125 takes the
  // same 8 s, so a shorter lifetime would cut the descent off before the box arrives.
  Mover::setLifetime(sink, SINK_SECONDS);
  MoverSequence::addMover(sequence, sink);
  auto* hover = spawn<MoverLissajous>(nullptr, [](MoverLissajous* o) {
    MoverLissajous::setParams(o, HOVER_RADIUS, HOVER_CYCLES_PER_SECOND, 0.0f, 0.0f);
  });
  // Blends over another 8 s, easing the box from its resting point into the loop.
  Mover::setBlendIn(hover, HOVER_BLEND, HOVER_BLEND_RATE);
  MoverSequence::addMover(sequence, hover);
}
