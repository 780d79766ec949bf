/*
 * Builds the wave as five queues whose standing places lie on lines hung from one swaying anchor.
 * local_createWave makes the anchor, then row lays a line for each queue, fills the queue in order
 * of entry and gives each member the same chain of movers: a start outside the field, a wait, then
 * slots on the line. What a member is depends only on its place in the queue and the variant, so
 * the five rows hold the same sequence and differ in side and height.
 */
#include "game/waves/classic/WaveVendingRows.h"

#include <numbers>

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/BarrierC.h"
#include "game/enemies/BarrierD.h"
#include "game/enemies/BarrierE.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EggShellAlt.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/UfoBomber.h"
#include "game/enemies/Viruvor.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/classic/VendingAnchor.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveVendingRows, Wave, makeRegisteredObject<WaveVendingRows>)
// The class's own script message; the stub sends the base's, which runs the same body.
OXA_REMOTE_CALL(WaveVendingRowsCreateWaveRPC, &WaveVendingRows::local_createWave, CallKind::Replicated)

namespace {
// The rows lean by a sixteenth of the cosine of the anchor's heading.
constexpr int32_t FACING_SLIGHT_TILT = 4;
// The anchor has no start point to drop, so its whole sequence repeats.
constexpr int32_t LOOP_FOREVER = 1;
// Once the placed point and the wait are done the two slot movers alternate for ever.
constexpr int32_t LOOP_AFTER_ENTRY = 3;
constexpr int32_t FACING_BANK = 2;
constexpr int32_t FACING_HEADING = 5;
constexpr float PI = std::numbers::pi_v<float>;

// One builder for the three barrier classes: B needs a construct with this argument list and must
// convert to Enemy*.
template <class B>
Enemy* barrier() {
  // Its arc offset by half a turn.
  auto* b = spawn<B>(nullptr, [](B* o) { B::construct(o, nullptr, 1.0f, 1.0f, 0.0f, PI); });
  Enemy::setOptional(b);
  MoverSequence::setFacingMode(b->getMoverSequence(), FACING_HEADING);
  return b;
}

Enemy* ricochet(int32_t skinFrame) {
  auto* c = spawn<ViruvorRicochet>(nullptr, [](ViruvorRicochet* o) { Viruvor::construct(o); });
  Viruvor::setSkinStyle(c, Viruvor::SKIN_METAL, skinFrame);
  Viruvor::setMode(c, Viruvor::EYES_ON_PLAYER);
  return c;
}
}  // namespace

WaveVendingRows::WaveVendingRows() {
  titleText = tid::WAVEVENDINGROWS;
  bKillBonus = true;
}

WaveVendingRows::Member WaveVendingRows::memberAt(int j, int32_t variant) {
  // The places split into 0-2, 3, 4-6, 7, 8-10, 11 and 12-15. The variant changes only the three
  // groups of three, each moving up one grade: place 5 is a Chicken in variant 0 and a Ricochet
  // otherwise. Barriers and shells stay the same.
  const bool bFirst = variant == 0;
  if (j < 3) return bFirst ? Member::Chick : Member::Chicken;
  if (j == 3) return Member::BarrierE;
  if (j < 7) return bFirst ? Member::Chicken : Member::Ricochet;
  if (j == 7) return Member::BarrierD;
  if (j < 11) return bFirst ? Member::Ricochet : Member::Bomber;
  if (j == 11) return Member::BarrierC;
  return Member::Shell;
}

void WaveVendingRows::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float halfWidth = (field.right - field.left) * 0.5f;
  const float halfHeight = (field.top - field.bottom) * 0.5f;
  EnemyAnchor* anchor = VendingAnchor::make(gc, FACING_SLIGHT_TILT, LOOP_FOREVER);
  // Not placed: the figure of eight lies round the middle of the field.
  VendingAnchor::sway(anchor, SWAY_RADIUS, 0, 0.0f);
  // The heights are 0.8, 0.6, 0.4, 0.2 and 0 of the half height.
  for (int i = 0; i < ROWS; ++i) row(anchor, i, halfWidth, halfHeight);
}

void WaveVendingRows::row(EnemyAnchor* anchor, int i, float halfWidth, float halfHeight) {
  GameField* gc = controller();
  // For row 0, s is -1: the line runs from 0.7375 to -0.8625 of the half width and the members
  // enter at -1.1. Row 1 is the mirror image.
  const float s = sideOf(i);
  const float y = rowY(i, halfHeight);
  // From the far end towards the entry side; the offset makes the heading along it a quarter
  // turn either way.
  NetBezierPath* line = VendingAnchor::line(gc, Vector3(-FAR_END * s * halfWidth, y, 0.0f),
                                            Vector3((LINE_LENGTH - FAR_END) * s * halfWidth, y, 0.0f),
                                            Vector3(1.0f, 0.0f, 0.0f), PI - s * PI / 2.0f);
  // All sixteen members are made now; the queue holds back those beyond the seventh until a place
  // is free.
  EnemyGroupCappedQueue* queue = wavescript::cappedQueue(gc->enemyLayer, ACTIVE);
  for (int j = 0; j < MEMBERS; ++j) {
    Enemy* member = makeMember(j);
    EnemyGroupCappedQueue::addMember(queue, member);
    MoverSequence* sequence = member->getMoverSequence();
    MoverSequence::setLoopMode(sequence, LOOP_AFTER_ENTRY);
    // The start is in field coordinates, with no parent, so the entry point does not sway with the
    // anchor. The angle comes to 0 for a row from the left and pi for one from the right. This
    // point and the wait must be added first, in this order, as the loop mode skips just these
    // two.
    MoverSequence::placeAt(sequence, Vector3(ENTRY * s * halfWidth, y, 0.0f), PI / 2.0f + s * PI / 2.0f, nullptr);
    wavescript::waitFor(sequence, ENTRY_WAIT);
    // A place is a seventh of the line, 1.6 / 7 or about 0.229 of the half width. In row 0 the
    // seventh member thus stands at about -0.634, still inside the edge.
    VendingAnchor::slots(sequence, line, anchor, 1.0f / float(ACTIVE), SLOT_BLEND_RATE, SLOT_LIFETIME);
  }
}

Enemy* WaveVendingRows::makeMember(int j) {
  switch (memberAt(j, variant)) {
    case Member::Chick: return wavescript::chick(nullptr);
    case Member::Chicken:
      return wavescript::chicken(nullptr, Viruvor::SKIN_STRIPES, CHICKEN_SKIN_FRAME, Viruvor::EYES_ON_PLAYER);
    // The place doubles as the skin frame: 8 to 10 in variant 0, 4 to 6 otherwise.
    case Member::Ricochet: return ricochet(j);
    case Member::Bomber: {
      auto* ufo = spawn<UfoBomber>(nullptr, [](UfoBomber* u) { UfoBomber::construct(u); });
      MoverSequence::setFacingMode(ufo->getMoverSequence(), FACING_BANK);
      return ufo;
    }
    case Member::BarrierE: return barrier<BarrierE>();
    case Member::BarrierD: return barrier<BarrierD>();
    case Member::BarrierC: return barrier<BarrierC>();
    // Leaves the switch for the return below it, so every kind yields a member.
    case Member::Shell: break;
  }
  return spawn<EggShellAlt>(nullptr, [](EggShellAlt* o) { EggShell::construct(o, SHELL_SCALE, 0); });
}
