/*
 * Runs the king crab's ten-stage fight, in which arms 0 to 3 throw and arms 4 and 5 fire beams.
 * The steps reach the arms by their place in ARMS, and beam and launch cast to the class they
 * need, so reordering the table would turn their orders into silent no-ops.
 */
#include "game/bosses/crab/BossCrabC.h"

#include <numbers>

#include "engine/core/RemoteCall.h"
#include "game/bosses/crab/CrabSegmentLaser.h"
#include "game/bosses/crab/CrabTentacleLaser.h"
#include "game/bosses/crab/CrabTentacleLaunch.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossCrabC, BossCrab, makeRegisteredObject<BossCrabC>)

OXA_REMOTE_CALL(BossCrabCConstructRPC, &BossCrabC::local_construct, CallKind::Replicated)
OXA_REMOTE_CALL(BossCrabCOnStateChangeRPC, &BossCrabC::local_onStateChange, CallKind::Replicated)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr int DROP_COINS = 7;
}  // namespace

// A left arm mirrors its right one: x changes sign and the angle is taken from PI, as with PI / 16
// and 15 * PI / 16.
const std::array<CrabArm, 6> BossCrabC::ARMS = {{
    {CrabArm::LAUNCH_1, 90, 30, PI / 16, 2},
    {CrabArm::LAUNCH_1, -90, 30, 15 * PI / 16, 2},
    {CrabArm::LAUNCH_2, 100, -16, 0, 2},
    {CrabArm::LAUNCH_2, -100, -16, PI, 2},
    {CrabArm::LASER, 75, -50, 0, 1},
    {CrabArm::LASER, -75, -50, PI, 1},
}};

// The lengths add up to 42 s, and stage 10 returns to 1. In the three throwing stages rate times
// length stays 6: 0.5 by 12, 0.75 by 8 and 1 by 6, so a new rate needs a new length to keep that
// balance.
const Stage<BossCrabC> BossCrabC::STAGES[] = {
    {0, "waiting"},
    {1, "lasers lowered", &BossCrabC::step1, 2, 2.0},
    {2, "slow throws", &BossCrabC::step2, 3, 12.0},
    {3, "lasers apart", &BossCrabC::step3, 4, 2.0},
    {4, "lasers cross firing", &BossCrabC::step4, 5, 2.0},
    {5, "quicker throws", &BossCrabC::step5, 6, 8.0},
    {6, "lasers crossed", &BossCrabC::step6, 7, 2.0},
    {7, "lasers part firing", &BossCrabC::step7, 8, 2.0},
    {8, "fast throws", &BossCrabC::step8, 9, 6.0},
    {9, "lasers raised", &BossCrabC::step9, 10, 2.0},
    {10, "long beams", &BossCrabC::step10, 1, 4.0},
};

BossCrabC::BossCrabC() : stages(this, STAGES) {
  basePoints = POINTS;
  weakKinds = 0x08;
  resistantKinds = 0x80;
  dropChance[DROP_COINS] = 1.0f;
  dropCount[DROP_COINS] = 40;
}

void BossCrabC::construct(BossCrabC* boss) { BossCrabCConstructRPC::send(boss); }

void BossCrabC::local_construct() {
  constructCrab(HIT_POINTS, ARMS, 200.0f);
  stages.go(1, 1.0);
}

void BossCrabC::tick(double t, double dt) {
  stages.frame(dt, [&] { BossCrab::tick(t, dt); });
}

void BossCrabC::local_onStateChange() { stages.enter(); }

// Two angles are enough, as the arms posed here, 4 and 5, have one link.
void BossCrabC::pose(int i, float a0, float a1, float rate) {
  if (CrabTentacle* a = arm(i)) CrabTentacle::setPose(a, a0, a1, 0.0f, 0.0f, rate);
}

void BossCrabC::beam(int i, float seconds) {
  auto* a = dynamic_cast<CrabTentacleLaser*>(arm(i));
  if (CrabSegmentLaser* tip = a ? a->getLaserSegment() : nullptr) CrabSegmentLaser::fire(tip, seconds);
}

void BossCrabC::launch(int i, float rate, int32_t cargo, float delay) {
  if (auto* a = dynamic_cast<CrabTentacleLaunch*>(arm(i))) CrabTentacleLaunch::startLaunching(a, rate, 3, cargo, delay);
}

void BossCrabC::step1() {
  for (int i : {4, 5}) pose(i, -5 * PI / 16, -PI / 4, 0.5f);
}
void BossCrabC::step2() {
  launch(0, 0.5f, 3, 0.0f);
  launch(1, 0.5f, 3, 0.0f);
  launch(2, 0.5f, 3, 1.0f);
  launch(3, 0.5f, 3, 1.0f);
}
void BossCrabC::step3() {
  pose(4, -3 * PI / 4, 0, 0.5f);
  pose(5, -PI / 4, 0, 0.5f);
}
void BossCrabC::step4() {
  pose(4, -PI / 4, 0, 0.5f);
  pose(5, -3 * PI / 4, 0, 0.5f);
  beam(4, 2.0f);
  beam(5, 2.0f);
}
// step1 lowers the lasers again while the other arms throw. The right arms start at once and the
// left ones a second later, where step2 staggers the upper and lower pairs instead.
void BossCrabC::step5() {
  step1();
  launch(0, 0.75f, 3, 0.0f);
  launch(1, 0.75f, 3, 1.0f);
  launch(2, 0.75f, 1, 0.0f);
  launch(3, 0.75f, 1, 1.0f);
}
// step5 has lowered the lasers, so the pose step4 ended in is set afresh; step7 then sweeps back
// from it under fire.
void BossCrabC::step6() {
  pose(4, -PI / 4, 0, 0.5f);
  pose(5, -3 * PI / 4, 0, 0.5f);
}
void BossCrabC::step7() {
  pose(4, -3 * PI / 4, 0, 0.5f);
  pose(5, -PI / 4, 0, 0.5f);
  beam(4, 2.0f);
  beam(5, 2.0f);
}
void BossCrabC::step8() {
  step1();
  launch(0, 1.0f, 3, 0.0f);
  launch(1, 1.0f, 3, 0.0f);
  launch(2, 1.0f, 1, 0.0f);
  launch(3, 1.0f, 1, 0.0f);
}
// Sets the start of step10's sweep, where the first angle goes from -9 * PI / 16 to -PI / 16, a
// quarter turn, under a 4-second beam.
void BossCrabC::step9() {
  for (int i : {4, 5}) pose(i, -9 * PI / 16, 0, 0.5f);
}
void BossCrabC::step10() {
  for (int i : {4, 5}) pose(i, -PI / 16, 0, 0.25f);
  beam(4, 4.0f);
  beam(5, 4.0f);
}

void BossCrabC::serializeState(Packet* packet) { serializeCrab(packet, stages, ARMS, "BossCrabC::serializeState"); }
