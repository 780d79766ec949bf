/*
 * Builds the common chain of links and then adds a laser tip as the last member, which is where
 * getLaserSegment looks for it.
 */
#include "game/bosses/crab/CrabTentacleLaser.h"

#include "engine/core/RemoteCall.h"
#include "game/bosses/crab/CrabArguments.h"
#include "game/bosses/crab/CrabSegmentLaser.h"
#include "game/core/Spawn.h"

OXA_IMPLEMENT_HIDDEN_CLASS(CrabTentacleLaser, CrabTentacle, makeRegisteredObject<CrabTentacleLaser>)

namespace {
void constructArm(CrabTentacleLaser* t, float x, float y, float angle, int32_t links) {
  t->local_construct(x, y, 0.0f, angle, links);
}
}  // namespace

OXA_REMOTE_CALL(CrabTentacleLaserConstructRPC, &constructArm, CallKind::Replicated, crab_arg::X, crab_arg::Y,
                crab_arg::Angle<"angle">, crab_arg::Links)

void CrabTentacleLaser::construct(CrabTentacleLaser* tentacle, float x, float y, float, float angle,
                                  int32_t numLinks) {
  CrabTentacleLaserConstructRPC::send(tentacle, x, y, angle, numLinks);
}

void CrabTentacleLaser::local_construct(float x, float y, float, float angle, int32_t numLinks) {
  // Has to come first: it decides whether the arm is mirrored, and its links must precede the tip
  // in the child order.
  buildLinks(x, y, angle, numLinks);
  auto* tip = spawn<CrabSegmentLaser>(nullptr, [&](CrabSegmentLaser* s) {
    // The tip sits one link length along the last link. Its chain scale matches the product of the
    // link scales: 1 * 0.75 * 0.75 = 0.5625 for three links.
    CrabSegmentLaser::construct(s, LINK_LENGTH, 0.0f, 0.0f, 1.0f, tipChainScale(numLinks), isFlipped());
  });
  EnemyGroup::addMember(this, tip);
}

// Looks at the last child only, so a member added after the tip would hide it and give null.
CrabSegmentLaser* CrabTentacleLaser::getLaserSegment() { return dynamic_cast<CrabSegmentLaser*>(getLastChild()); }
