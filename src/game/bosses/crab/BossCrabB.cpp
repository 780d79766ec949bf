/*
 * Runs the second crab's fight as a ring of nine stages, in which the step methods pose the arms
 * and fire their laser segments. Arm numbers are places in ARMS: 0 and 1 are the upper pair, 2 and
 * 3 the lower one, so the table's order must stay as the steps expect.
 */
#include "game/bosses/crab/BossCrabB.h"

#include <numbers>

#include "engine/core/RemoteCall.h"
#include "game/bosses/crab/CrabSegmentLaser.h"
#include "game/bosses/crab/CrabTentacleLaser.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossCrabB, BossCrab, makeRegisteredObject<BossCrabB>)

OXA_REMOTE_CALL(BossCrabBConstructRPC, &BossCrabB::local_construct, CallKind::Replicated)
OXA_REMOTE_CALL(BossCrabBOnStateChangeRPC, &BossCrabB::local_onStateChange, CallKind::Replicated)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr int DROP_COINS = 7;
}  // namespace

const std::array<CrabArm, 4> BossCrabB::ARMS = {{
    {CrabArm::LASER, 90, 30, 0, 2},
    {CrabArm::LASER, -90, 30, PI, 2},
    {CrabArm::LASER, 75, -50, 0, 1},
    {CrabArm::LASER, -75, -50, PI, 1},
}};

// Stage 9 leads back to 1, not to waiting, so the ring lasts 3 + 1 + 1 + 2 + 4 + 4 + 2 + 1 + 1 =
// 19 s.
const Stage<BossCrabB> BossCrabB::STAGES[] = {
    {0, "waiting"},
    {1, "both pairs posed", &BossCrabB::step1, 2, 3.0},
    {2, "upper beams", &BossCrabB::step2, 3, 1.0},
    {3, "lower beams", &BossCrabB::step3, 4, 1.0},
    {4, "first arm raised", &BossCrabB::step4, 5, 2.0},
    {5, "first arm's sweep", &BossCrabB::step5, 6, 4.0},
    {6, "second arm's sweep", &BossCrabB::step6, 7, 4.0},
    {7, "pairs posed again", &BossCrabB::step7, 8, 2.0},
    {8, "lower beams again", &BossCrabB::step8, 9, 1.0},
    {9, "upper beams again", &BossCrabB::step9, 1, 1.0},
};

BossCrabB::BossCrabB() : stages(this, STAGES) {
  basePoints = POINTS;
  weakKinds = 0x08;
  resistantKinds = 0x02;
  dropChance[DROP_COINS] = 1.0f;
  dropCount[DROP_COINS] = 20;
}

void BossCrabB::construct(BossCrabB* boss) { BossCrabBConstructRPC::send(boss); }

void BossCrabB::local_construct() {
  constructCrab(HIT_POINTS, ARMS, 50.0f);
  stages.go(1, 1.0);
}

void BossCrabB::tick(double t, double dt) {
  stages.frame(dt, [&] { BossCrab::tick(t, dt); });
}

void BossCrabB::local_onStateChange() { stages.enter(); }

// An arm that is gone is skipped. The lower arms have one link and are given 0 as their third
// angle.
void BossCrabB::pose(int i, float a0, float a1, float a2, float rate) {
  if (CrabTentacle* a = arm(i)) CrabTentacle::setPose(a, a0, a1, a2, 0.0f, rate);
}

// Either the arm or its laser segment may be absent; then nothing fires and the stage runs on.
void BossCrabB::beam(int i, float seconds) {
  auto* a = dynamic_cast<CrabTentacleLaser*>(arm(i));
  if (CrabSegmentLaser* tip = a ? a->getLaserSegment() : nullptr) CrabSegmentLaser::fire(tip, seconds);
}

void BossCrabB::step1() {
  for (int i : {0, 1}) pose(i, PI / 4, -PI / 4, -PI / 2, 0.5f);
  for (int i : {2, 3}) pose(i, -PI / 8, -PI / 4, 0, 0.5f);
}
void BossCrabB::step2() {
  beam(0, 1.0f);
  beam(1, 1.0f);
}
void BossCrabB::step3() {
  beam(2, 1.0f);
  beam(3, 1.0f);
}
void BossCrabB::step4() { pose(0, 2 * PI / 5, -4 * PI / 5, PI / 10, 0.5f); }
// Arm 0 swings away from the pose of step4 at half that step's rate, its beam lasting the whole
// 4-second stage. Arm 1 is raised meanwhile, so that step6 can begin its sweep at once.
void BossCrabB::step5() {
  pose(0, -PI / 4, -PI / 4, -PI / 2, 0.25f);
  pose(1, 2 * PI / 5, -4 * PI / 5, PI / 10, 0.25f);
  beam(0, 4.0f);
}
void BossCrabB::step6() {
  pose(0, 2 * PI / 5, -4 * PI / 5, PI / 10, 0.25f);
  pose(1, -PI / 4, -PI / 4, -PI / 2, 0.25f);
  beam(1, 4.0f);
}
void BossCrabB::step7() {
  for (int i : {0, 1}) pose(i, 2 * PI / 5, -4 * PI / 5, -PI / 5, 0.5f);
  for (int i : {2, 3}) pose(i, -7 * PI / 8, 3 * PI / 8, 0, 0.5f);
}
// The closing beams come in reverse order, the lower pair first.
void BossCrabB::step8() { step3(); }
void BossCrabB::step9() { step2(); }

void BossCrabB::serializeState(Packet* packet) { serializeCrab(packet, stages, ARMS, "BossCrabB::serializeState"); }
