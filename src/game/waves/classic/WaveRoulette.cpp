/*
 * Builds a turning wheel of ten walled pockets with a bomb circling inside it. One swaying anchor
 * carries two spinners, the wheel's group and the queue of balls, so both share a centre while
 * they turn opposite ways. The layout functions give a pocket's contents as places in the wheel's
 * frame; local_createWave spawns them, puts each at an entry point outside and then calls holdAt,
 * which must follow the placement because it glides from there.
 */
#include "game/waves/classic/WaveRoulette.h"

#include <cmath>

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/Astronaut.h"
#include "game/enemies/BarrierB.h"
#include "game/enemies/BarrierD.h"
#include "game/enemies/BarrierE.h"
#include "game/enemies/Bomb.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverSpin.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveRoulette, Wave, makeRegisteredObject<WaveRoulette>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveRouletteStartWaveRPC, &WaveRoulette::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveRouletteCreateWaveRPC, &WaveRoulette::local_createWave, CallKind::Replicated)

namespace {
constexpr float FULL_TURN = 6.2831854820251465f;
constexpr float QUARTER_TURN = 1.5707964f;
constexpr float HALF_TURN = 3.1415927f;
// A pocket's half width and the offsets of its walls and rims.
constexpr float PI_20 = 0.15707964f;
// Half of the 36 degrees between two pocket middles, so a wall at this offset stands on the border
// of two pockets.
constexpr float PI_10 = 0.31415927f;
constexpr float PI_15 = 0.20943952f;
constexpr float PI_16 = 0.19634955f;
constexpr float PI_8 = 0.39269909f;
constexpr int32_t FACING_NONE = 0;
constexpr int32_t LOOP_FOR_EVER = 1;

// Glides from where it was placed onto its spot in the frame, and stays there.
void holdAt(Enemy* e, Vector3 at, float roll, OxaBase* frame) {
  auto* hold = spawn<MoverFixed>(nullptr, [&](MoverFixed* o) { MoverFixed::setPosition(o, at.x, at.y, roll); });
  Mover::setBlendIn(hold, WaveRoulette::ENTRY_BLEND, WaveRoulette::ENTRY_BLEND_RATE);
  // The spot is in the frame's coordinates, so the object goes on turning and swaying with the
  // frame after its glide ends.
  Mover::setParent(hold, frame);
  MoverSequence::addMover(e->getMoverSequence(), hold);
}

// A spinner on the spot of the anchor.
void spinOn(Enemy* e, float speed, OxaBase* anchor) {
  auto* spin = spawn<MoverSpin>(nullptr, [&](MoverSpin* o) { MoverSpin::setSpinSpeed(o, speed); });
  Mover::setParent(spin, anchor);
  MoverSequence::addMover(e->getMoverSequence(), spin);
}

// The construct values (angle a, angle b) of the barriers by kind.
Enemy* barrier(WaveRoulette::Kind kind) {
  // barriersOf hands in only the three barrier kinds, so default stands for BarrierD. A further
  // kind needs its own case, or it would come out as a BarrierD without any error.
  switch (kind) {
    case WaveRoulette::Kind::BarrierB:
      return spawn<BarrierB>(nullptr, [](BarrierB* o) { BarrierB::construct(o, nullptr, 1.0f, 1.0f, 0.0f, QUARTER_TURN); });
    case WaveRoulette::Kind::BarrierE:
      return spawn<BarrierE>(nullptr, [](BarrierE* o) { BarrierE::construct(o, nullptr, 1.0f, 1.0f, -PI_8, HALF_TURN); });
    default:
      return spawn<BarrierD>(nullptr, [](BarrierD* o) { BarrierD::construct(o, nullptr, 1.0f, 1.0f, PI_16, 0.0f); });
  }
}
}  // namespace

WaveRoulette::WaveRoulette() {
  titleText = tid::WAVEROULETTE;
  bKillBonus = true;
}

// The casts come before the division, since the integer quotient would be 0 for each pocket.
// Pocket 3 gives 0.3 of a turn, 108 degrees.
float WaveRoulette::pocketAngle(int i) { return FULL_TURN * (float(i) / float(POCKETS)); }

Vector3 WaveRoulette::polar(float radius, float angle) {
  return Vector3(radius * std::cos(angle), radius * std::sin(angle), 0.0f);
}

// Fills only as many places as it returns, so a caller must stop at that count. The four chickens
// of variant 0 form a diamond: one at 200 and one at 300 on the pocket's middle line, and two at
// 250, about 250 * 0.157 = 39 units to either side of it.
int WaveRoulette::enemiesOf(int i, int32_t variant, Place out[4]) {
  const float t = pocketAngle(i);
  if (variant == 0) {
    out[0] = {Kind::Chicken, 200.0f, t, 0.0f};
    out[1] = {Kind::Chicken, 250.0f, t + PI_20, 0.0f};
    out[2] = {Kind::Chicken, 250.0f, t - PI_20, 0.0f};
    out[3] = {Kind::Chicken, 300.0f, t, 0.0f};
    return 4;
  }
  out[0] = {i % 2 == 0 ? Kind::Astronaut : Kind::Chicken, 250.0f, t, 0.0f};
  return 1;
}

// Each pocket brings only the wall on its counter-clockwise side; the pocket before it supplies
// the other. Pocket 0 has its wall at 18 degrees, and pocket 9, with 324 + 18 = 342 degrees,
// closes the ring. The outer pieces, 9 degrees either side of each middle, come out 18 degrees
// apart all the way round.
void WaveRoulette::barriersOf(int i, Place out[5]) {
  const float t = pocketAngle(i);
  // The radial wall towards the next pocket, a piece of the inner rim, two of the outer.
  out[0] = {Kind::BarrierB, 200.0f, t + PI_10, t + PI_10};
  out[1] = {Kind::BarrierB, 300.0f, t + PI_10, t + PI_10};
  out[2] = {Kind::BarrierE, 150.0f, t, t};
  out[3] = {Kind::BarrierD, 350.0f, t + PI_20, t + PI_15};
  out[4] = {Kind::BarrierD, 350.0f, t - PI_20, t - PI_15};
}

void WaveRoulette::local_startWave() { WaveStarts::startWaveWithWarningStrip(this); }

void WaveRoulette::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;

  EnemyAnchor* anchor = wavescript::anchor(gc);
  MoverSequence::setFacingMode(anchor->getMoverSequence(), FACING_NONE);
  MoverSequence::setLoopMode(anchor->getMoverSequence(), LOOP_FOR_EVER);
  // Both ends leave downwards, so the loop crosses itself at the centre.
  auto* sway = spawn<MoverPath>(nullptr, [](MoverPath* o) { MoverProgress::setSpeed(o, SWAY_RATE, true); });
  MoverPath::addPoint(sway, SWAY_HALF_WIDTH, 0.0f, 0.0f, -SWAY_HALF_WIDTH);
  MoverPath::addPoint(sway, -SWAY_HALF_WIDTH, 0.0f, 0.0f, -SWAY_HALF_WIDTH);
  MoverPath::closePath(sway);
  MoverSequence::addMover(anchor->getMoverSequence(), sway);

  auto* wheel = spawn<EnemyGroup>(gc->enemyLayer, [](EnemyGroup* g) { Enemy::construct(g); });
  spinOn(wheel, WHEEL_SPIN, anchor);

  const bool bFirst = variant == 0;
  for (int i = 0; i < POCKETS; ++i) {
    const float t = pocketAngle(i);
    // The whole pocket starts from one point on its middle line and fans out from there: on a
    // field 800 wide, 1.5 * 800 * 0.5 = 600 units from the wheel's centre.
    auto entry = [&] {
      const EdgeRect field = gc->getPlayfieldBounds();
      return polar(ENTRY_REACH * (field.right - field.left) * 0.5f, t);
    };
    Place enemies[4];
    const int count = enemiesOf(i, variant, enemies);
    for (int n = 0; n < count; ++n) {
      const Place& p = enemies[n];
      Enemy* e = nullptr;
      if (p.kind == Kind::Astronaut) {
        auto* astronaut = spawn<Astronaut>(nullptr, [](Astronaut* o) { Astronaut::construct(o); });
        MoverSequence::setFacingMode(astronaut->getMoverSequence(), MoverSequence::FACING_BANK);
        EnemyGroup::addMember(wheel, astronaut);
        e = astronaut;
      } else {
        auto* chicken = spawn<Viruvor>(nullptr, [](Viruvor* o) { Viruvor::construct(o); });
        // The first form joins the wheel before its looks are set, the later one after.
        if (bFirst) EnemyGroup::addMember(wheel, chicken);
        Viruvor::setMode(chicken, Viruvor::EYES_AROUND);
        Viruvor::setSkinStyle(chicken, Viruvor::SKIN_STRIPES, chickenFrameOf(i, variant));
        MoverSequence::setFacingMode(chicken->getMoverSequence(), MoverSequence::FACING_BANK);
        if (!bFirst) EnemyGroup::addMember(wheel, chicken);
        e = chicken;
      }
      MoverSequence::placeAt(e->getMoverSequence(), entry(), 0.0f, wheel);
      holdAt(e, polar(p.radius, p.angle), p.roll, wheel);
    }
    Place barriers[5];
    barriersOf(i, barriers);
    for (const Place& p : barriers) {
      Enemy* b = barrier(p.kind);
      // The starting roll is the pocket's own angle, so the glide has at most 18 degrees left to
      // turn, for the radial walls.
      MoverSequence::placeAt(b->getMoverSequence(), entry(), t, wheel);
      EnemyGroup::addMember(wheel, b);
      Enemy::setOptional(b);
      holdAt(b, polar(p.radius, p.angle), p.roll, wheel);
    }
  }

  // One ball at a time: each holder lets its ball out a second after its turn begins.
  EnemyGroupCappedQueue* balls = wavescript::cappedQueue(gc->enemyLayer, 1);
  // At -3 against the wheel's 0.5, a settled ball passes the pockets at 3.5 radians a second, once
  // round them in about 1.8 s.
  spinOn(balls, BALL_SPIN, anchor);
  for (int k = 0; k < BALLS; ++k) {
    // With one ball to a holder, the cap of 1 on the outer queue counts balls, and the holder's
    // delay puts a pause before each of them.
    EnemyGroupTimedQueue* holder = wavescript::timedQueue(nullptr, BALL_DELAY, BALL_INTERVAL, BALL_INTERVAL);
    EnemyGroupCappedQueue::addMember(balls, holder);
    auto* ball = spawn<Bomb>(nullptr, [](Bomb* o) { Bomb::construct(o, BALL_BLAST); });
    const EdgeRect field = gc->getPlayfieldBounds();
    MoverSequence::placeAt(ball->getMoverSequence(), Vector3(ENTRY_REACH * (field.right - field.left) * 0.5f, 0.0f, 0.0f),
                           0.0f, balls);
    EnemyGroupTimedQueue::addMember(holder, ball);
    // At 130 the ball's centre runs inside the inner rim, whose pieces stand at 150.
    holdAt(ball, Vector3(BALL_RADIUS, 0.0f, 0.0f), QUARTER_TURN, balls);
  }
}
