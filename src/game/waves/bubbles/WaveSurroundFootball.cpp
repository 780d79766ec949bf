/*
 * Surrounds the field with two scrolling loops, chickens on the outer one and barriers on the
 * inner, while one or two footballs are given the chickens as holders. loop makes the paths and
 * flyOnto brings each enemy from outside onto its share of a path. The chickens must all exist
 * before the balls, which are handed pointers to them in the order holderOrder works out. The
 * variant chooses the skins, the number of balls and one of the barrier kinds.
 */
#include "game/waves/bubbles/WaveSurroundFootball.h"

#include <cmath>

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/BarrierC.h"
#include "game/enemies/BarrierD.h"
#include "game/enemies/BarrierE.h"
#include "game/enemies/Football.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveSurroundFootball, Wave, makeRegisteredObject<WaveSurroundFootball>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveSurroundFootballStartWaveRPC, &WaveSurroundFootball::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveSurroundFootballCreateWaveRPC, &WaveSurroundFootball::local_createWave, CallKind::Replicated)

namespace {
constexpr float FULL_TURN = 6.2831854820251465f;
constexpr float QUARTER_TURN = 1.5707964f;
constexpr float PI_8 = 0.3926991f;
constexpr int32_t PATH_STYLE = 0;

// A closed loop through the four points at `reach` of the half field, counter-clockwise from
// the right.
NetBezierPath* loop(GameField* gc, float w, float h, float reach) {
  NetBezierPath* path = wavescript::sharedPath(gc, PATH_STYLE, WaveSurroundFootball::LOOP_SCROLL, 0.0f);
  // Reach is a share of the half field, so 1 would touch the edges: a width of 1000 at reach 0.8
  // puts x at 400. The handle length is fixed and does not grow with the field, so another field
  // size also changes how round the loop is.
  const float x = 0.5f * reach * w, y = 0.5f * reach * h, m = WaveSurroundFootball::LOOP_HANDLE;
  NetBezierPath::addPoint(path, x, 0.0f, 0.0f, m);
  NetBezierPath::addPoint(path, 0.0f, y, -m, 0.0f);
  NetBezierPath::addPoint(path, -x, 0.0f, 0.0f, -m);
  NetBezierPath::addPoint(path, 0.0f, -y, m, 0.0f);
  NetBezierPath::close(path);
  return path;
}

// From the entry ellipse at the angle of its place onto the fraction `at` of the loop.
void flyOnto(Enemy* e, NetBezierPath* path, float at, float w, float h) {
  // The loop's points also start at the right and run counter-clockwise, so an enemy starts on the
  // same side as its place. A share of 0.25 gives a quarter turn and a start straight above the
  // centre.
  const float a = FULL_TURN * at;
  const float reach = WaveSurroundFootball::ENTRY_REACH;
  MoverSequence::placeAt(e->getMoverSequence(),
                         Vector3(reach * 0.5f * w * std::cos(a), reach * 0.5f * h * std::sin(a), 0.0f), QUARTER_TURN,
                         nullptr);
  auto* place = spawn<MoverNetPathPoint>(nullptr, [&](MoverNetPathPoint* o) { MoverNetPathPoint::setParams(o, path, at); });
  Mover::setBlendIn(place, WaveSurroundFootball::ENTRY_BLEND, WaveSurroundFootball::ENTRY_BLEND_RATE);
  MoverSequence::addMover(e->getMoverSequence(), place);
}

// Places that fail bEvenPlace get the same kind in every variant; the variant only decides what
// stands on the others.
Enemy* barrier(int j, int32_t variant) {
  if (!WaveSurroundFootball::bEvenPlace(j))
    return spawn<BarrierD>(nullptr, [](BarrierD* o) { BarrierD::construct(o, nullptr, 1.0f, 1.0f, -PI_8, QUARTER_TURN); });
  if (variant == 0)
    return spawn<BarrierE>(nullptr, [](BarrierE* o) { BarrierE::construct(o, nullptr, 1.0f, 1.0f, -PI_8, QUARTER_TURN); });
  return spawn<BarrierC>(nullptr, [](BarrierC* o) { BarrierC::construct(o, nullptr, 1.0f, 1.0f, -PI_8, QUARTER_TURN); });
}
}  // namespace

WaveSurroundFootball::WaveSurroundFootball() {
  titleText = tid::WAVESURROUNDFOOTBALL;
  bKillBonus = true;
}

void WaveSurroundFootball::local_startWave() { WaveStarts::startWaveWithWarningStrip(this); }

// Steps half the ring at a time so that successive holders stand roughly opposite each other; on
// overflow it goes back one less than the full count, which moves on to a new pair. With 8
// chickens, starting from 0, the order is 0, 4, 1, 5, 2, 6, 3, 7. The start must be a valid
// chicken index, as it is written out unchecked.
void WaveSurroundFootball::holderOrder(int from, int out[CHICKENS]) {
  int k = from;
  for (int n = 0; n < CHICKENS; ++n) {
    out[n] = k;
    k += CHICKENS / 2;
    if (k >= CHICKENS) k -= CHICKENS - 1;
  }
}

// Variant 0 spreads the indices from 0 to below 48 over the ring, so the chicken halfway round
// gets 24. Other variants use integer division to give each run of eight one index: 0 to 7 get 3,
// 8 to 15 get 9.
int32_t WaveSurroundFootball::skinIndexOf(int i, int32_t variant) {
  if (variant == 0) return static_cast<int32_t>(48.0f * (float(i) / float(CHICKENS)));
  return 6 * (i / 8) + 3;
}

void WaveSurroundFootball::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float w = field.right - field.left, h = field.top - field.bottom;
  NetBezierPath* outer = loop(gc, w, h, OUTER_REACH);
  NetBezierPath* inner = loop(gc, w, h, INNER_REACH);

  // Kept by ring index, because holderOrder returns indices and not pointers.
  Viruvor* chickens[CHICKENS];
  for (int i = 0; i < CHICKENS; ++i) {
    Viruvor* c = wavescript::chicken(gc->enemyLayer, Viruvor::SKIN_STRIPES, skinIndexOf(i, variant), Viruvor::EYES_ON_PLAYER);
    MoverSequence::setFacingMode(c->getMoverSequence(), MoverSequence::FACING_BANK);
    flyOnto(c, outer, float(i) / float(CHICKENS), w, h);
    chickens[i] = c;
  }

  const int balls = variant == 0 ? 1 : 2;
  for (int b = 0; b < balls; ++b) {
    auto* ball = spawn<Football>(nullptr, [](Football* o) {
      Football::construct(o, Vector3(0.0f, BALL_BELOW, 0.0f), FIRST_HOLD, HOLD, PASS);
    });
    OxaBase::netAddChild(gc->enemyLayer, ball);
    int order[CHICKENS];
    // Each ball gets its own order from its own starting chicken, so in the two-ball variants the
    // lists need not begin at the same holder.
    holderOrder(b == 0 ? FIRST_BALL_FROM : SECOND_BALL_FROM, order);
    for (int k : order) Football::addHolder(ball, chickens[k]);
  }

  // Barriers are spread evenly by share like the chickens, but over the inner loop and with their
  // own count.
  for (int j = 0; j < BARRIERS; ++j) {
    Enemy* e = barrier(j, variant);
    Enemy::setOptional(e);
    OxaBase::netAddChild(gc->enemyLayer, e);
    flyOnto(e, inner, float(j) / float(BARRIERS), w, h);
  }
}
