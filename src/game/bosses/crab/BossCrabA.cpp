/*
 * Gives the first crab its arm table, drops and two-stage attack loop. local_construct builds the
 * shared body and arms, then schedules the first stage; on a change of stage, local_onStateChange
 * enters it, which runs the method named in the stage table, and that method gives the arms their
 * orders.
 */
#include "game/bosses/crab/BossCrabA.h"

#include <numbers>

#include "engine/core/RemoteCall.h"
#include "game/bosses/crab/CrabTentacleLaunch.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossCrabA, BossCrab, makeRegisteredObject<BossCrabA>)

OXA_REMOTE_CALL(BossCrabAConstructRPC, &BossCrabA::local_construct, CallKind::Replicated)
OXA_REMOTE_CALL(BossCrabAOnStateChangeRPC, &BossCrabA::local_onStateChange, CallKind::Replicated)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr int DROP_COINS = 7;
}  // namespace

const std::array<CrabArm, 4> BossCrabA::ARMS = {{
    {CrabArm::LAUNCH_1, 90, 30, 0, 2},
    {CrabArm::LAUNCH_1, -90, 30, PI, 2},
    {CrabArm::LAUNCH_3, 75, -50, 0, 2},
    {CrabArm::LAUNCH_3, -75, -50, PI, 2},
}};

// A row holds the stage, its name, the method run on entry, the next stage and the seconds until
// it. The two attacks lead to each other; nothing leads back to waiting.
const Stage<BossCrabA> BossCrabA::STAGES[] = {
    {WAITING, "waiting"},
    {VOLLEYS, "chick volleys", &BossCrabA::volleys, FAST_THROWS, 14.0},
    {FAST_THROWS, "fast chickens", &BossCrabA::fastThrows, VOLLEYS, 4.0},
};

BossCrabA::BossCrabA() : stages(this, STAGES) {
  basePoints = POINTS;
  weakKinds = 0x08;
  resistantKinds = 0x80;
  dropChance[DROP_COINS] = 1.0f;
  dropCount[DROP_COINS] = 10;
}

void BossCrabA::construct(BossCrabA* boss) { BossCrabAConstructRPC::send(boss); }

void BossCrabA::local_construct() {
  constructCrab(HIT_POINTS, ARMS, 50.0f);
  stages.go(VOLLEYS, 2.0);
}

void BossCrabA::tick(double t, double dt) {
  stages.frame(dt, [&] { BossCrab::tick(t, dt); });
}

void BossCrabA::local_onStateChange() { stages.enter(); }

void BossCrabA::volleys() {
  if (engineSound.channel) engineSound.setFrequency(1.0f, 1.0);
  // The delays run 0, 0.25, 0.5 and 0.75 s in table order. An arm that is gone fails the cast and
  // is skipped.
  for (int i = 0; i < 4; ++i)
    if (auto* a = dynamic_cast<CrabTentacleLaunch*>(arm(i))) CrabTentacleLaunch::startLaunching(a, 0.5f, 3, 2, 0.25f * float(i));
}

void BossCrabA::fastThrows() {
  // The doubled frequency lasts until volleys sets it back to 1.
  if (engineSound.channel) engineSound.setFrequency(2.0f, 1.0);
  for (int i = 0; i < 4; ++i)
    if (auto* a = dynamic_cast<CrabTentacleLaunch*>(arm(i))) CrabTentacleLaunch::startLaunching(a, 1.0f, 1, 4, 0.0f);
}

void BossCrabA::serializeState(Packet* packet) { serializeCrab(packet, stages, ARMS, "BossCrabA::serializeState"); }
