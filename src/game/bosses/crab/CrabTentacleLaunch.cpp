/*
 * Takes an arm through a cycle of stages: it rests until told to launch, then alternates between
 * winding up and throwing until the throws are spent. Starting stores the speed, throw count and
 * cargo and schedules the first wind-up. Each wind-up spends one throw; each throw stage loads the
 * tip, gives it a random player and schedules the next wind-up. The speed sets both the length of
 * a stage and the rate of its pose. The three derived classes differ only in the table of angles
 * they pose from.
 */
#include "game/bosses/crab/CrabTentacleLaunch.h"

#include <cmath>
#include <numbers>

#include "engine/core/Easing.h"
#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "game/bosses/crab/CrabArguments.h"
#include "game/bosses/crab/CrabSegmentLaunch.h"
#include "game/core/GameResources.h"
#include "game/core/Spawn.h"
#include "game/session/MyRootObject.h"

OXA_IMPLEMENT_HIDDEN_CLASS(CrabTentacleLaunch, CrabTentacle, makeRegisteredObject<CrabTentacleLaunch>)
OXA_IMPLEMENT_HIDDEN_CLASS(CrabTentacleLaunch1, CrabTentacleLaunch, makeRegisteredObject<CrabTentacleLaunch1>)
OXA_IMPLEMENT_HIDDEN_CLASS(CrabTentacleLaunch2, CrabTentacleLaunch, makeRegisteredObject<CrabTentacleLaunch2>)
OXA_IMPLEMENT_HIDDEN_CLASS(CrabTentacleLaunch3, CrabTentacleLaunch, makeRegisteredObject<CrabTentacleLaunch3>)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
// Equals the upper limit of the pose call's rate, because the speed is passed there unchanged.
constexpr float MOST_SPEED = 100.0f;

// Each launching tentacle class's construct message takes a tentacle of its own class.
template <class T>
void constructArm(T* t, float x, float y, float angle, int32_t links) {
  t->local_construct(x, y, 0.0f, angle, links);
}
// In wire order: speed, delay, throws, cargo type.
void start(CrabTentacleLaunch* t, float speed, float delay, int32_t throws, int32_t cargo) {
  // The local method takes the delay last while the wire has it second. The numeric types convert
  // silently, so a mistaken order would still compile.
  t->local_startLaunching(speed, throws, cargo, delay);
}
}  // namespace

OXA_REMOTE_CALL(CrabTentacleLaunchConstructRPC, &constructArm<CrabTentacleLaunch>, CallKind::Replicated, crab_arg::X,
                crab_arg::Y, crab_arg::Angle<"angle">, crab_arg::Links)
// The three kinds' own, registered only: the base's travels.
OXA_REMOTE_CALL(CrabTentacleLaunch1ConstructRPC, &constructArm<CrabTentacleLaunch1>, CallKind::Replicated, crab_arg::X,
                crab_arg::Y, crab_arg::Angle<"angle">, crab_arg::Links)
OXA_REMOTE_CALL(CrabTentacleLaunch2ConstructRPC, &constructArm<CrabTentacleLaunch2>, CallKind::Replicated, crab_arg::X,
                crab_arg::Y, crab_arg::Angle<"angle">, crab_arg::Links)
OXA_REMOTE_CALL(CrabTentacleLaunch3ConstructRPC, &constructArm<CrabTentacleLaunch3>, CallKind::Replicated, crab_arg::X,
                crab_arg::Y, crab_arg::Angle<"angle">, crab_arg::Links)
OXA_REMOTE_CALL(CrabTentacleLaunchStartLaunchingRPC, &start, CallKind::Replicated,
                arg::SharedHalf<"speed", crab_arg::LEAST, MOST_SPEED>, crab_arg::Delay<"delay">, crab_arg::Throws,
                crab_arg::CargoType)
OXA_REMOTE_CALL(CrabTentacleLaunchOnStateChangeRPC, &CrabTentacleLaunch::local_onStateChange, CallKind::Replicated)

void CrabTentacleLaunch::construct(CrabTentacleLaunch* tentacle, float x, float y, float, float angle,
                                   int32_t numLinks) {
  CrabTentacleLaunchConstructRPC::send(tentacle, x, y, angle, numLinks);
}

void CrabTentacleLaunch::startLaunching(CrabTentacleLaunch* tentacle, float speed, int32_t throws, int32_t cargoType,
                                        float delay) {
  CrabTentacleLaunchStartLaunchingRPC::send(tentacle, speed, delay, throws, cargoType);
}

float CrabTentacleLaunch::tipChainScale(int members) { return members == 2 ? 0.75f : 0.5625f; }

void CrabTentacleLaunch::local_construct(float x, float y, float, float angle, int32_t numLinks) {
  buildLinks(x, y, angle, numLinks);
  // Counted before the tip joins, so this is the number of links. Two links give 1 * 0.75 = 0.75,
  // three give 1 * 0.75 * 0.75 = 0.5625.
  const float chain = tipChainScale(BasicLink::count(this));
  auto* tip = spawn<CrabSegmentLaunch>(nullptr, [&](CrabSegmentLaunch* s) {
    CrabSegmentLaunch::construct(s, LINK_LENGTH, 0.0f, 0.0f, 1.0f, chain, isFlipped());
  });
  EnemyGroup::addMember(this, tip);
  // Follows the building of the arm because resting applies a pose, which needs the links and the
  // tip in place.
  stages.go(RESTING);
}

CrabSegmentLaunch* CrabTentacleLaunch::getLaunchSegment() { return dynamic_cast<CrabSegmentLaunch*>(getLastChild()); }

// The values are stored before the stage is scheduled because windUp reads them. A new start
// replaces the throws still left and does not add to them; a start with 0 throws winds up only to
// go back to resting.
void CrabTentacleLaunch::local_startLaunching(float newSpeed, int32_t throws, int32_t newCargoType, double delay) {
  speed = newSpeed;
  throwsLeft = throws;
  cargoType = newCargoType;
  stages.go(WINDING_UP, delay);
}

void CrabTentacleLaunch::pose(const float (&angles)[4]) {
  // With the speed as the rate, the tip's turn is given 1 / speed, the same time that a wind-up or
  // throw stage lasts.
  CrabTentacle::setPose(this, angles[0], angles[1], angles[2], angles[3], speed);
}

// The cycle: each entry picks what follows, by the throws left.
const Stage<CrabTentacleLaunch> CrabTentacleLaunch::STAGES[] = {
    {BUILT, "built"},
    {RESTING, "resting", &CrabTentacleLaunch::rest},
    {WINDING_UP, "winding up", &CrabTentacleLaunch::windUp},
    {THROWING, "throwing", &CrabTentacleLaunch::throwLoad},
};

CrabTentacleLaunch::CrabTentacleLaunch() : stages(this, STAGES) {}

void CrabTentacleLaunch::tick(double t, double dt) {
  stages.frame(dt, [&] { CrabTentacle::tick(t, dt); });
}

void CrabTentacleLaunch::local_onStateChange() { stages.enter(); }

void CrabTentacleLaunch::rest() { applyPose(POSE_REST); }

void CrabTentacleLaunch::windUp() {
  // A load the aim never released leaves now.
  if (CrabSegmentLaunch* tip = getLaunchSegment()) CrabSegmentLaunch::forceLaunch(tip, true);
  // The throw is counted here and not when the load leaves. With 2 throws the stages run wind-up
  // (1 left), throw, wind-up (0 left), throw, wind-up, rest. That last wind-up takes no pose; it
  // only forces out a load still held.
  if (throwsLeft > 0) {
    --throwsLeft;
    applyPose(POSE_WIND_UP);
    // Each stage waits 1 / speed, so at speed 2 a full wind-up and throw takes one second.
    stages.go(THROWING, 1.0 / speed);
  } else {
    stages.go(RESTING);
  }
}

void CrabTentacleLaunch::throwLoad() {
  MyRootObject* root = MyRootObject::current();
  // Chosen anew for each throw, so successive loads may go to different players. Without a root
  // object the target is null, and the tip then keeps its load.
  PlayerInfo* player = root ? root->findRandomPlayerInfo() : nullptr;
  if (CrabSegmentLaunch* tip = getLaunchSegment()) {
    // The tip is loaded and given its target before the pose is sent, so it can already aim while
    // the arm swings forward.
    CrabSegmentLaunch::setCargo(tip, cargoType);
    CrabSegmentLaunch::setTarget(tip, player);
  }
  applyPose(POSE_THROW);
  {
    ClientOnlyBlock only;
    if (only.runs()) {
      const float r = mapRange(0.0f, 1.0f, 0.5f, 1.0f, speed);
      playSoundRandomPitch(findSound("swish"), position, r, r);
    }
  }
  // Goes to a wind-up even after the last throw, because windUp is where the cycle ends.
  stages.go(WINDING_UP, 1.0 / speed);
}

void CrabTentacleLaunch::serializeState(Packet* packet) {
  Enemy::serializeState(packet);
  const StageTimelineBase::Copy c = stages.copy(packet);
  int32_t throws = throwsLeft, cargo = cargoType;
  float rate = speed;
  packet->doHalfFloat(rate);
  packet->doInt(throws);
  packet->doInt(cargo);
  if (packet->bWriting || !packet->ok()) return;
  // The cycle divides by the speed and counts the throws down: what no server sends is refused.
  if (!stages.fits(packet, c, "CrabTentacleLaunch::serializeState")) return;
  // The lower limit on the speed also limits a stage's length: 1 / 0x1p-7 is 128 seconds. Zero
  // throws is valid, as an arm on its last throw or at rest has none left.
  const bool fits = std::isfinite(rate) && rate >= crab_arg::LEAST && rate <= MOST_SPEED && throws >= 0 &&
                    throws <= crab_arg::MOST_THROWS && CrabSegmentLaunch::isCargoType(cargo);
  if (!fits) {
    logWarning("CrabTentacleLaunch::serializeState", "speed %f, %d throws of cargo %d refused.", rate, throws, cargo);
    packet->fail("crab launch arm out of range");
    return;
  }
  // The stage is taken only after both checks have passed, so it never runs with a speed or cargo
  // from a refused copy.
  stages.take(c);
  speed = rate;
  throwsLeft = throws;
  cargoType = cargo;
}

namespace {
// Rest, wind-up and throw, four link angles each.
using Poses = float[3][4];
// The angles run from the base outward and are written for a plain arm. Mirrored segments negate
// them on their own, so one table serves both sides.
const Poses POSES_1 = {{3 * PI / 8, -PI / 2, -PI / 4, 0}, {PI / 2, 3 * PI / 4, PI / 4, 0}, {PI / 4, -PI / 2, -PI / 4, 0}};
// Differs from the first table only in the base angle at rest, pi/8 in place of 3 * pi / 8.
const Poses POSES_2 = {{PI / 8, -PI / 2, -PI / 4, 0}, {PI / 2, 3 * PI / 4, PI / 4, 0}, {PI / 4, -PI / 2, -PI / 4, 0}};
const Poses POSES_3 = {
    {PI / 4, -PI / 2, -3 * PI / 8, 0}, {PI / 4, 5 * PI / 8, PI / 2, 0}, {-PI / 8, -PI / 2, -PI / 4, 0}};
}  // namespace

// Pose numbers start at 1, so p - 1 picks the row. A number outside the range sends nothing and
// the arm keeps its pose.
void CrabTentacleLaunch1::applyPose(int32_t p) {
  if (p >= POSE_REST && p <= POSE_THROW) pose(POSES_1[p - 1]);
}
void CrabTentacleLaunch2::applyPose(int32_t p) {
  if (p >= POSE_REST && p <= POSE_THROW) pose(POSES_2[p - 1]);
}
void CrabTentacleLaunch3::applyPose(int32_t p) {
  if (p >= POSE_REST && p <= POSE_THROW) pose(POSES_3[p - 1]);
}
