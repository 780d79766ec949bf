/*
 * Assembles the first egg variant: scale, movement, yolk, then shell. The egg enters from beyond
 * the right edge on a path and goes on to a random curve, the two movers being queued in that
 * order.
 */
#include "game/bosses/motherhen/BossMotherRuz4A.h"

#include "engine/core/RemoteCall.h"
#include "game/bosses/motherhen/BossMotherRuz4Chip.h"
#include "game/bosses/motherhen/BossMotherRuz4Structure.h"
#include "game/core/Spawn.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossMotherRuz4A, BossMotherRuz4, makeRegisteredObject<BossMotherRuz4A>)

void BossMotherRuz4A::local_construct() {
  Enemy::local_construct();
  // The scale must be set before the yolk and the chips are made, as both take it from the egg at
  // their construction.
  setScaleXY(SCALE);
  MoverSequence* sequence = getMoverSequence();
  MoverSequence::setLoopMode(sequence, 3);
  const auto halfWidth = [this] {
    const EdgeRect field = getZoomedPlayfieldBounds();
    return (field.right - field.left) / 2.0f;
  };
  // The start matches the path's first point, so the entry begins without a jump. With a half
  // width of 400 the egg goes from x = 560 to x = 200.
  MoverSequence::placeAt(sequence, Vector3(1.4f * halfWidth(), 0.0f, 0.0f), 0.0f, nullptr);
  auto* entry = spawn<MoverPath>(nullptr, [](MoverPath* m) { MoverProgress::setSpeed(m, 0.25f, true); });
  MoverPath::addPoint(entry, 1.4f * halfWidth(), 0.0f, 0.0f, -1.0f);
  MoverPath::addPoint(entry, 0.5f * halfWidth(), 0.0f, -200.0f, 0.0f);
  MoverSequence::addMover(sequence, entry);
  auto* wander = spawn<MoverRandomCurve>(nullptr, [](MoverRandomCurve* m) {
    MoverRandomCurve::setup(m, 100.0f, false, 0.0f, 0.8f, 0.8f, -0.8f, 200.0f);
  });
  MoverSequence::addMover(sequence, wander);
  auto* yolk = spawn<BossMotherRuz4Structure>(nullptr, [this](BossMotherRuz4Structure* y) {
    BossMotherRuz4Structure::construct(y, this, scale.x);
  });
  EnemyGroup::addMember(this, yolk);
  makeChips<BossMotherRuz4Chip>(CHIP_HIT_POINTS);
}
