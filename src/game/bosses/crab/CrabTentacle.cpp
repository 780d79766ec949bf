/*
 * Builds an arm as a chain of spawned links and poses it by giving each segment its own angle,
 * delay and rate. Links are added from the base outward, so the order of the children is the order
 * along the arm, and both posing and the passing on of transforms rely on that. A pose travels as
 * one call; its receiver walks the children from last to first and sends each segment a turn.
 * Every tick gives the arm's transform to the first child, and the segments pass theirs along from
 * there.
 */
#include "game/bosses/crab/CrabTentacle.h"

#include <vector>

#include "engine/core/BasicLink.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/RemoteCall.h"
#include "game/bosses/crab/CrabArguments.h"
#include "game/bosses/crab/CrabSegment.h"
#include "game/core/Spawn.h"
#include "game/movers/MoverSequence.h"

OXA_IMPLEMENT_HIDDEN_CLASS(CrabTentacle, EnemyGroup, makeRegisteredObject<CrabTentacle>)

namespace {
void constructArm(CrabTentacle* t, float x, float y, float angle, int32_t links) {
  t->local_construct(x, y, 0.0f, angle, links);
}
void pose(CrabTentacle* t, float a0, float a1, float a2, float a3, float rate) {
  t->local_setPose(a0, a1, a2, a3, rate);
}

struct Link {
  float x, scale, chainScale;
};
// By the number of links, 1 to 3: each link's offset along the previous one, scale and chain
// scale.
const std::vector<Link> LINKS[] = {
    {{0.0f, 0.75f, 1.0f}},
    {{0.0f, 1.0f, 1.0f}, {96.0f, 0.75f, 1.0f}},
    {{0.0f, 1.0f, 1.0f}, {96.0f, 0.75f, 1.0f}, {96.0f, 0.75f, 0.75f}},
};
}  // namespace

OXA_REMOTE_CALL(CrabTentacleConstructRPC, &constructArm, CallKind::Replicated, crab_arg::X, crab_arg::Y,
                crab_arg::Angle<"angle">, crab_arg::Links)
OXA_REMOTE_CALL(CrabTentacleSetPoseRPC, &pose, CallKind::Replicated, crab_arg::Angle<"angle 0">,
                crab_arg::Angle<"angle 1">, crab_arg::Angle<"angle 2">, crab_arg::Angle<"angle 3">,
                arg::SharedHalf<"rate", crab_arg::LEAST, 100.0f>)

void CrabTentacle::construct(CrabTentacle* tentacle, float x, float y, float, float angle, int32_t numLinks) {
  CrabTentacleConstructRPC::send(tentacle, x, y, angle, numLinks);
}

void CrabTentacle::setPose(CrabTentacle* tentacle, float angle0, float angle1, float angle2, float angle3,
                           float rate) {
  CrabTentacleSetPoseRPC::send(tentacle, angle0, angle1, angle2, angle3, rate);
}

void CrabTentacle::buildLinks(float x, float y, float angle, int32_t numLinks) {
  Enemy::local_construct();
  MoverSequence::placeAt(getMoverSequence(), Vector3(x, y, 0.0f), angle, nullptr);
  // Must be known before the loop below, which hands it to each link. An x of exactly 0 makes a
  // plain arm.
  bFlipped = x < 0.0f;
  // The table has rows for 1 to 3 links only. With any other count the arm gets no links, and a
  // tip added by a derived class becomes its first member.
  if (numLinks < 1 || numLinks > 3) return;
  for (const Link& l : LINKS[numLinks - 1]) {
    auto* link = spawn<CrabSegmentTentacle>(nullptr, [&](CrabSegmentTentacle* s) {
      CrabSegmentTentacle::construct(s, l.x, 0.0f, 0.0f, l.scale, l.chainScale, bFlipped);
    });
    EnemyGroup::addMember(this, link);
  }
}

void CrabTentacle::local_construct(float x, float y, float, float angle, int32_t numLinks) {
  buildLinks(x, y, angle, numLinks);
}

// Any index other than 0, 1 or 2 takes angle3. On an arm of two links and a tip the tip has index
// 2, so angle3 goes unused.
float CrabTentacle::poseAngle(int index, float angle0, float angle1, float angle2, float angle3) {
  return index == 0 ? angle0 : index == 1 ? angle1 : index == 2 ? angle2 : angle3;
}

void CrabTentacle::local_setPose(float angle0, float angle1, float angle2, float angle3, float rate) {
  int index = BasicLink::count(this) - 1;
  // At rate 2 the duration starts at 0.5, so the tip turns with delay 0 and rate 2. The member
  // before it gets delay 0.0625 and rate 2.67, and the next one 0.109 and 3.56. The rate must not
  // be zero; the pose call's range keeps it positive.
  double delay = 0.0, duration = 1.0 / rate;
  for (BasicLink* l = lastChild; l; l = l->prev, --index) {
    if (auto* segment = dynamic_cast<CrabSegment*>(l))
      CrabSegment::turnTo(segment, poseAngle(index, angle0, angle1, angle2, angle3), static_cast<float>(delay),
                          static_cast<float>(1.0 / duration));
    // Outside the cast's condition, so a child that is not a segment still uses up its place in
    // the index and the timing.
    delay += 0.125 * duration;
    duration *= 0.75;
  }
}

void CrabTentacle::tick(double t, double dt) {
  if (auto* first = dynamic_cast<Renderable*>(getFirstChild())) first->setPostXform(&xform);
  EnemyGroup::tick(t, dt);
}
