/*
 * Builds three concentric rings of enemies, giving each ring one scrolling diamond, star and
 * square path that all its members share. For each member, createWave picks a kind, spawns the
 * enemy, places it on the entry ellipse and queues four path-point movers, one per shape. After
 * that the movers and the scrolling paths do all the work, and nothing here runs per frame. The
 * zoom must be set before createWave runs, because it scales the handles.
 */
#include "game/waves/classic/WaveSurroundMorph.h"

#include <cmath>
#include <numbers>
#include <type_traits>

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/BarrierC.h"
#include "game/enemies/BarrierD.h"
#include "game/enemies/BarrierE.h"
#include "game/enemies/Chick.h"
#include "game/enemies/Viruvor.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveSurroundMorph, Wave, makeRegisteredObject<WaveSurroundMorph>)
// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveSurroundMorphStartWaveRPC, &WaveSurroundMorph::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveSurroundMorphCreateWaveRPC, &WaveSurroundMorph::local_createWave, CallKind::Replicated)

namespace {
constexpr float TWO_PI = 6.2831855f;
// Point 2 lies at 2 * 36 + 18 = 90 degrees.
constexpr float STAR_TURN = 0.31415927f;  // pi / 10: the tip of point 2 straight up
constexpr float QUARTER_TURN = 1.5707964f;
constexpr int32_t STYLE_CURVE = 0;
constexpr int32_t STYLE_MIXED = 2;
constexpr int32_t BLEND_STYLE = 1;
constexpr int32_t ARMOURED_SKIN = -8;
constexpr int32_t CHICKEN_SKIN = -16;

// Outer ring first, 64 members in all. In the four seconds of one shape the outer ring scrolls
// 0.15 * 4 = 0.6 of a lap, the other two 0.2.
const WaveSurroundMorph::Ring RING_TABLE[WaveSurroundMorph::RINGS] = {
    {0.95f, 1.2f, 0.6f, 0.15f, 32},
    {0.8f, 0.9f, 0.5f, 0.05f, 24},
    {0.6f, 0.6f, 0.5f, 0.05f, 8},
};

Enemy* member(WaveSurroundMorph::Kind kind) {
  using Kind = WaveSurroundMorph::Kind;
  // Generic, so that one initialiser serves the three barrier classes; B is recovered from the
  // pointer's type.
  auto barrier = [](auto* b) {
    using B = std::remove_pointer_t<decltype(b)>;
    B::construct(b, nullptr, 1.0f, 1.0f, 0.0f, QUARTER_TURN);
  };
  Enemy* e = nullptr;
  // There is no default: a new Kind needs its own case, or e stays null and the caller
  // dereferences it. Its place in the enum matters too, since isBarrier counts everything from
  // BarrierC on as a barrier.
  switch (kind) {
    case Kind::Chick:
      e = spawn<Chick>(nullptr, [](Chick* c) { Chick::construct(c); });
      MoverSequence::setFacingMode(e->getMoverSequence(), MoverSequence::FACING_BANK);
      break;
    case Kind::Chicken:
    case Kind::ArmouredChicken: {
      const bool bArmoured = kind == Kind::ArmouredChicken;
      Viruvor* c = bArmoured ? spawn<ViruvorRicochet>(nullptr, [](ViruvorRicochet* o) { Viruvor::construct(o); })
                             : spawn<Viruvor>(nullptr, [](Viruvor* o) { Viruvor::construct(o); });
      Viruvor::setSkinStyle(c, bArmoured ? Viruvor::SKIN_METAL : Viruvor::SKIN_STRIPES,
                            bArmoured ? ARMOURED_SKIN : CHICKEN_SKIN);
      Viruvor::setMode(c, Viruvor::EYES_AROUND);
      e = c;
      break;
    }
    case Kind::BarrierC: e = spawn<BarrierC>(nullptr, barrier); break;
    case Kind::BarrierD: e = spawn<BarrierD>(nullptr, barrier); break;
    case Kind::BarrierE: e = spawn<BarrierE>(nullptr, barrier); break;
  }
  if (WaveSurroundMorph::isBarrier(kind)) Enemy::setOptional(e);
  return e;
}
}  // namespace

WaveSurroundMorph::WaveSurroundMorph() {
  titleText = tid::WAVESURROUNDMORPH;
  bKillBonus = true;
}

void WaveSurroundMorph::local_startWave() { WaveStarts::startWaveWithWarningStripZoomVariant1(this); }

// k is not checked and must be 0 to RINGS - 1; shareOf divides by this ring's member count, so
// that must not be zero.
WaveSurroundMorph::Ring WaveSurroundMorph::ringOf(int k) { return RING_TABLE[k]; }

WaveSurroundMorph::Kind WaveSurroundMorph::kindOf(int k, int32_t variant) {
  static constexpr Kind FIRST[RINGS] = {Kind::Chick, Kind::Chicken, Kind::BarrierE};
  static constexpr Kind LATER[RINGS] = {Kind::ArmouredChicken, Kind::BarrierD, Kind::BarrierC};
  return variant == 0 ? FIRST[k] : LATER[k];
}

float WaveSurroundMorph::starAngle(int j) { return TWO_PI * float(j) / float(STAR_POINTS) + STAR_TURN; }

// Even points are tips, odd ones notches. With hh = 300, ring 0 gives 300 * 1.2 = 360 for j = 0
// and 360 * 0.6 = 216 for j = 1.
float WaveSurroundMorph::starRadius(int k, int j, float hh) {
  const Ring& ring = RING_TABLE[k];
  return hh * ring.starRadius * (j % 2 == 0 ? 1.0f : ring.notch);
}

// Member 0 starts at 45 degrees, at 1.5 * 0.707 = 1.06 of both half sizes, just past the corner.
// That diagonal is the tightest case: a START_RADIUS below about 1.42 would start such members
// inside the field.
void WaveSurroundMorph::startOf(int k, int i, float hw, float hh, float* x, float* y) {
  const double phi = 2.0 * std::numbers::pi * (double(shareOf(k, i)) + 0.125);
  *x = START_RADIUS * hw * float(std::cos(phi));
  *y = START_RADIUS * hh * float(std::sin(phi));
}

void WaveSurroundMorph::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float hw = (field.right - field.left) * 0.5f;
  const float hh = (field.top - field.bottom) * 0.5f;
  const float z = zoom;

  for (int k = 0; k < RINGS; ++k) {
    const Ring& ring = RING_TABLE[k];
    const float a = ring.size;
    // All three shapes run anticlockwise and scroll at the ring's one speed, so a change of shape
    // does not reverse a member's travel.
    NetBezierPath* square = wavescript::sharedPath(gc, STYLE_MIXED, ring.scrollSpeed, 0.0f);
    // Handles are fixed lengths, so they need the zoom that the corner positions get from the
    // bounds.
    const float hs = SQUARE_HANDLE * z;
    NetBezierPath::addPoint(square, a * hw, a * hh, -hs, hs);
    NetBezierPath::addPoint(square, -a * hw, a * hh, -hs, -hs);
    NetBezierPath::addPoint(square, -a * hw, -a * hh, hs, -hs);
    NetBezierPath::addPoint(square, a * hw, -a * hh, hs, hs);
    NetBezierPath::close(square);

    NetBezierPath* diamond = wavescript::sharedPath(gc, STYLE_CURVE, ring.scrollSpeed, 0.0f);
    const float hd = DIAMOND_HANDLE * z;
    NetBezierPath::addPoint(diamond, a * hw, 0.0f, 0.0f, hd);
    NetBezierPath::addPoint(diamond, 0.0f, a * hh, -hd, 0.0f);
    NetBezierPath::addPoint(diamond, -a * hw, 0.0f, 0.0f, -hd);
    NetBezierPath::addPoint(diamond, 0.0f, -a * hh, hd, 0.0f);
    NetBezierPath::close(diamond);

    NetBezierPath* star = wavescript::sharedPath(gc, STYLE_CURVE, ring.scrollSpeed, 0.0f);
    for (int j = 0; j < STAR_POINTS; ++j) {
      const float theta = starAngle(j);
      // Both axes use the half height, so the star keeps its proportions on a wide field, while
      // the square and diamond stretch with it.
      const float r = starRadius(k, j, hh);
      const float m = r * z * STAR_HANDLE;
      // A quarter turn on from the point's own angle makes the handle perpendicular to its radius.
      NetBezierPath::addPoint(star, r * std::cos(theta), r * std::sin(theta), m * std::cos(theta + QUARTER_TURN),
                              m * std::sin(theta + QUARTER_TURN));
    }
    NetBezierPath::close(star);

    // Diamond first (the entry from the ellipse), then star, square, star, round and round.
    NetBezierPath* const shapes[SHAPES] = {diamond, star, square, star};
    const Kind kind = kindOf(k, variant);
    for (int i = 0; i < ring.members; ++i) {
      const float t = shareOf(k, i);
      Enemy* e = member(kind);
      OxaBase::netAddChild(gc->enemyLayer, e);
      MoverSequence* sequence = e->getMoverSequence();
      // Only the innermost ring's barriers turn with their path; BarrierD in the middle ring keeps
      // the facing it was built with.
      if (k == RINGS - 1 && isBarrier(kind)) MoverSequence::setFacingMode(sequence, MoverSequence::FACING_HEADING);
      // The placement below is the start and is not repeated; the four shapes then cycle every 16
      // seconds.
      MoverSequence::setLoopMode(sequence, MoverSequence::LOOP_AFTER_START);
      float x = 0.0f, y = 0.0f;
      startOf(k, i, hw, hh, &x, &y);
      MoverSequence::placeAt(sequence, Vector3(x, y, 0.0f), QUARTER_TURN, nullptr);
      for (int s = 0; s < SHAPES; ++s) {
        // The diamond's share 0 is its right tip, but the square's is its upper right corner. An
        // eighth of a lap more puts member 0 midway between the right and top tips, in line with
        // its 45 degree start.
        const float at = s == 0 ? t + 0.125f : t;
        auto* point = spawn<MoverNetPathPoint>(
            nullptr, [&](MoverNetPathPoint* o) { MoverNetPathPoint::setParams(o, shapes[s], at); });
        // The rate must stay 1 / SHAPE_TIME: 0.25 * 4 = 1, so a blend completes just as the next
        // shape takes over.
        Mover::setBlendIn(point, BLEND_STYLE, BLEND_RATE);
        Mover::setLifetime(point, SHAPE_TIME);
        MoverSequence::addMover(sequence, point);
      }
    }
  }
}
