/*
 * Builds the wave as one swaying anchor with nine columns hung on it, their positions given in the
 * anchor's frame. local_createWave measures the field and makes the anchor first, because members
 * and barriers name it as the parent of their movement. The members of a column share one group
 * and one line and take places along that line, while a barrier is pinned to a single point and
 * never slides down. The variant picks what a member is; both kinds then get the same start and
 * slot movers.
 */
#include "game/waves/classic/WaveVendingMachine.h"

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/BarrierB.h"
#include "game/enemies/EggShellAlt.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/Viruvor.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/classic/VendingAnchor.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveVendingMachine, Wave, makeRegisteredObject<WaveVendingMachine>)
// The class's own script message; the stub sends the base's, which runs the same body.
OXA_REMOTE_CALL(WaveVendingMachineCreateWaveRPC, &WaveVendingMachine::local_createWave, CallKind::Replicated)

namespace {
constexpr int32_t FACING_TILT = 2;  // the machine leans by up to a quarter radian
constexpr int32_t FACING_BANK = 1;
constexpr int32_t FACING_HEADING = 5;
// Once the first mover is done the start point is dropped and the rest repeats for ever.
constexpr int32_t LOOP_AFTER_START = 2;
constexpr int32_t EASE_OUT = 3;
constexpr float ANCHOR_BLEND_RATE = 0.125f;  // the whole first pass
constexpr float COLUMN_RISE = 720.0f;        // twelve places of 60
// A glide to a place takes 1 / 1.0 = 1 s, exactly the slot's lifetime below, so the two values
// belong together.
constexpr float SLOT_BLEND_RATE = 1.0f;
constexpr double SLOT_LIFETIME = 1.0;
constexpr float ROAM_SPEED = 100.0f;
constexpr float ROAM_HANDLE = 200.0f;
}  // namespace

WaveVendingMachine::WaveVendingMachine() {
  titleText = tid::WAVEVENDINGMACHINE;
  bKillBonus = true;
}

void WaveVendingMachine::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  // Only the starts scale with this: on a field 800 high it is 400, so the anchor starts at 460
  // and the members 920 above the anchor.
  const float halfHeight = (field.top - field.bottom) * 0.5f;
  EnemyAnchor* anchor = VendingAnchor::make(gc, FACING_TILT, LOOP_AFTER_START);
  // The start point has to go in before the sway: the loop mode drops the first mover after its
  // pass, and that must not be the figure of eight.
  MoverSequence::placeAt(anchor->getMoverSequence(), Vector3(0.0f, ANCHOR_START * halfHeight, 0.0f), 0.0f,
                         nullptr);
  VendingAnchor::sway(anchor, SWAY_RADIUS, EASE_OUT, ANCHOR_BLEND_RATE);
  for (int i = 0; i < COLUMNS; ++i) {
    if (isMemberColumn(i)) memberColumn(anchor, columnX(i), halfHeight);
    else barrierColumn(anchor, columnX(i));
  }
}

void WaveVendingMachine::memberColumn(EnemyAnchor* anchor, float x, float halfHeight) {
  GameField* gc = controller();
  // The line runs from 20 to 740 above the anchor. One place is a twelfth of it, 60 units, so the
  // twelfth member stands at 20 + 11 * 60 = 680 and the line's far end stays empty.
  NetBezierPath* line = VendingAnchor::line(gc, Vector3(x, BOTTOM, 0.0f), Vector3(x, BOTTOM + COLUMN_RISE, 0.0f),
                                            Vector3(0.0f, 1.0f, 0.0f), 0.0f);
  auto* column = spawn<EnemyGroup>(gc->enemyLayer, [](EnemyGroup* g) { Enemy::construct(g); });
  for (int j = 0; j < MEMBERS; ++j) {
    Enemy* member = nullptr;
    if (variant == 0) {
      Viruvor* chicken = wavescript::chicken(nullptr, Viruvor::SKIN_STRIPES, memberSkinFrame(j), Viruvor::EYES_AROUND);
      MoverSequence::setFacingMode(chicken->getMoverSequence(), FACING_BANK);
      member = chicken;
    } else {
      auto* shell = spawn<EggShellAlt>(nullptr, [](EggShellAlt* o) { EggShell::construct(o, SHELL_SCALE, 0); });
      auto* chicken = spawn<ViruvorRicochet>(nullptr, [](ViruvorRicochet* o) { Viruvor::construct(o); });
      EggShell::setContents(shell, chicken);
      Viruvor::setSkinStyle(chicken, Viruvor::SKIN_METAL, memberSkinFrame(j));
      Viruvor::setMode(chicken, Viruvor::EYES_ON_PLAYER);
      // The chicken keeps a sequence of its own, apart from the shell's, so its roaming does not
      // mix with the shell's slots.
      MoverSequence* inside = chicken->getMoverSequence();
      MoverSequence::setFacingMode(inside, FACING_BANK);
      MoverSequence::setLoopMode(inside, LOOP_AFTER_START);
      auto* roam = spawn<MoverRandomCurve>(nullptr, [](MoverRandomCurve* m) {
        MoverRandomCurve::setup(m, ROAM_SPEED, false, -0.8f, 0.8f, 0.8f, -0.5f, ROAM_HANDLE);
      });
      MoverSequence::addMover(inside, roam);
      // The shell, not the chicken in it, joins the column and takes a place.
      member = shell;
    }
    EnemyGroup::addMember(column, member);
    MoverSequence* sequence = member->getMoverSequence();
    MoverSequence::setLoopMode(sequence, LOOP_AFTER_START);
    MoverSequence::placeAt(sequence, Vector3(x, MEMBER_START * halfHeight, 0.0f), 0.0f, anchor);
    VendingAnchor::slots(sequence, line, anchor, 1.0f / float(MEMBERS), SLOT_BLEND_RATE, SLOT_LIFETIME);
  }
}

void WaveVendingMachine::barrierColumn(EnemyAnchor* anchor, float x) {
  GameField* gc = controller();
  for (int j = 0; j < BARRIERS; ++j) {
    auto* barrier = spawn<BarrierB>(nullptr, [](BarrierB* b) {
      BarrierB::construct(b, nullptr, BARRIER_TOUGHNESS, 1.0f, 0.0f, 0.0f);
    });
    MoverSequence* sequence = barrier->getMoverSequence();
    MoverSequence::setFacingMode(sequence, FACING_HEADING);
    // The places are 20, 120, 220 and 320 above the anchor; being parented to it, the barriers
    // sway and tilt along.
    MoverSequence::placeAt(sequence, Vector3(x, BOTTOM + BARRIER_GAP * float(j), 0.0f), 0.0f, anchor);
    Enemy::setOptional(barrier);
    OxaBase::netAddChild(gc->enemyLayer, barrier);
  }
}
