/*
 * Builds a crab from its arm table and copies its fight between peers. constructCrab sets up the
 * body, then the arms, then the flight; afterwards the variants reach the arms through arm(), and
 * serializeCrab carries the stage and the arm references. Index i means the same arm in
 * construction, orders and copies, so the table's order binds them all.
 */
#include "game/bosses/crab/BossCrabVariant.h"

#include <numbers>

#include "engine/core/LogWarning.h"
#include "engine/net/Packet.h"
#include "game/bosses/crab/CrabTentacleLaser.h"
#include "game/bosses/crab/CrabTentacleLaunch.h"
#include "game/core/Spawn.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"

namespace {
constexpr float PI = std::numbers::pi_v<float>;

template <class T>
CrabTentacle* makeArm(const CrabArm& a) {
  // Spawned without a parent, since constructCrab hands the arm to the group straight after.
  return spawn<T>(nullptr, [&](T* t) { T::construct(t, a.x, a.y, 0.0f, a.angle, a.links); });
}

bool isOfKind(OxaBase* o, CrabArm::Kind kind) {
  switch (kind) {
    case CrabArm::LAUNCH_1:
      return dynamic_cast<CrabTentacleLaunch1*>(o) != nullptr;
    case CrabArm::LAUNCH_2:
      return dynamic_cast<CrabTentacleLaunch2*>(o) != nullptr;
    case CrabArm::LAUNCH_3:
      return dynamic_cast<CrabTentacleLaunch3*>(o) != nullptr;
    case CrabArm::LASER:
      return dynamic_cast<CrabTentacleLaser*>(o) != nullptr;
  }
  return false;
}
}  // namespace

template <int N>
void BossCrabVariant<N>::constructCrab(int32_t hitPoints, const std::array<CrabArm, N>& arms, float swayWidth) {
  BossCrab::local_construct();
  maxHitPoints = hitPoints;
  Enemy::setHitPoints(this, hitPoints, -1);
  for (int i = 0; i < N; ++i) {
    const CrabArm& a = arms[static_cast<size_t>(i)];
    CrabTentacle* made = a.kind == CrabArm::LAUNCH_1   ? makeArm<CrabTentacleLaunch1>(a)
                         : a.kind == CrabArm::LAUNCH_2 ? makeArm<CrabTentacleLaunch2>(a)
                         : a.kind == CrabArm::LAUNCH_3 ? makeArm<CrabTentacleLaunch3>(a)
                                                       : makeArm<CrabTentacleLaser>(a);
    EnemyGroup::addMember(this, made);
    tentacles[static_cast<size_t>(i)].setTarget(made);
  }
  MoverSequence* sequence = getMoverSequence();
  MoverSequence::setLoopMode(sequence, 3);
  MoverSequence::setFacingMode(sequence, 4);
  // Heights follow the field: with edges at 300 and -300, h is 600, so the crab starts at y 600,
  // well above the top edge, and its post is at y 150, halfway up the upper half.
  const EdgeRect field = getPlayfieldBounds();
  const float h = field.top - field.bottom;
  MoverSequence::placeAt(sequence, Vector3(0.0f, h, 0.0f), -PI / 2.0f, nullptr);
  auto* glide = spawn<MoverFixed>(nullptr, [&](MoverFixed* m) { MoverFixed::setPosition(m, 0.0f, h / 4.0f, -PI / 2.0f); });
  Mover::setBlendIn(glide, 6, 0.5f);
  // The lifetime ends the glide and lets the sway take over; the sway is given none and goes on.
  Mover::setLifetime(glide, 2.0);
  MoverSequence::addMover(sequence, glide);
  // An eighth of the path a second makes a lap of 8 s. Both ends are passed heading downwards, so
  // the closed path crosses itself in the middle and makes the figure of eight.
  auto* sway = spawn<MoverPath>(nullptr, [&](MoverPath* m) { MoverProgress::setSpeed(m, 0.125f, true); });
  MoverPath::addPoint(sway, swayWidth, h / 4.0f, 0.0f, -swayWidth);
  MoverPath::addPoint(sway, -swayWidth, h / 4.0f, 0.0f, -swayWidth);
  MoverPath::closePath(sway);
  Mover::setBlendIn(sway, 6, 0.5f);
  MoverSequence::addMover(sequence, sway);
}

template <int N>
CrabTentacle* BossCrabVariant<N>::arm(int i) const {
  // An index out of range, or an arm that is gone, gives null, which callers must test for.
  return i >= 0 && i < N ? dynamic_cast<CrabTentacle*>(tentacles[static_cast<size_t>(i)].get()) : nullptr;
}

template <int N>
void BossCrabVariant<N>::serializeCrab(Packet* packet, StageTimelineBase& stages, const std::array<CrabArm, N>& arms,
                                       const char* where) {
  EnemyGroupDamageStage::serializeState(packet);
  const StageTimelineBase::Copy c = stages.copy(packet);
  // The references are read into locals first, so a refused copy leaves tentacles as they were.
  std::array<OxaBase*, N> refs{};
  for (int i = 0; i < N; ++i) {
    refs[static_cast<size_t>(i)] = tentacles[static_cast<size_t>(i)].get();
    packet->doPointer2(refs[static_cast<size_t>(i)]);
  }
  if (packet->bWriting || !packet->ok()) return;
  if (!stages.fits(packet, c, where)) return;
  for (int i = 0; i < N; ++i) {
    OxaBase* r = refs[static_cast<size_t>(i)];
    // An empty reference passes, as an arm may already be gone; one of the wrong class would make
    // later orders to that index do nothing.
    if (r && !isOfKind(r, arms[static_cast<size_t>(i)].kind)) {
      logWarning(where, "arm %d is of another class; the copy is not taken.", i);
      packet->fail("crab arm of another class");
      return;
    }
  }
  if (maxHitPoints <= 0) {
    logWarning(where, "most hit points %d refused.", maxHitPoints);
    packet->fail("crab hit points out of range");
    return;
  }
  stages.take(c);
  for (int i = 0; i < N; ++i) tentacles[static_cast<size_t>(i)].setTarget(refs[static_cast<size_t>(i)]);
}

// The template's bodies live in this .cpp, so a variant with another number of arms needs its own
// line here to link.
template class BossCrabVariant<4>;
template class BossCrabVariant<6>;
