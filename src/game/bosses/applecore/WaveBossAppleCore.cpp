#include "game/bosses/applecore/WaveBossAppleCore.h"

#include <cmath>
#include <numbers>

#include "engine/core/RemoteCall.h"
#include "game/bosses/applecore/BossAppleCore.h"
#include "game/core/Spawn.h"
#include "game/enemies/BarrierApplecore.h"
#include "game/enemies/BarrierC.h"
#include "game/enemies/BarrierD.h"
#include "game/enemies/BarrierE.h"
#include "game/enemies/EnemyGroup.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveBossAppleCore, Wave, makeRegisteredObject<WaveBossAppleCore>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveBossAppleCoreStartWaveRPC, &WaveBossAppleCore::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveBossAppleCoreCreateWaveRPC, &WaveBossAppleCore::local_createWave, CallKind::Replicated)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr int32_t RING_PATH_STYLE = 0;
// The barriers face the core: their arcs open a quarter turn back.
constexpr float FACING = -PI / 2.0f;

template <class B>
Enemy* barrierOf(float scale, float arc) {
  return spawn<B>(nullptr, [&](B* b) { B::construct(b, nullptr, 1.0f, scale, arc, FACING); });
}

Enemy* barrier(WaveBossAppleCore::Kind kind, float scale, float arc) {
  switch (kind) {
    case WaveBossAppleCore::BARRIER_E:
      return barrierOf<BarrierE>(scale, arc);
    case WaveBossAppleCore::BARRIER_D:
      return barrierOf<BarrierD>(scale, arc);
    case WaveBossAppleCore::BARRIER_C:
      return barrierOf<BarrierC>(scale, arc);
    case WaveBossAppleCore::BARRIER_APPLECORE:
      break;
  }
  return barrierOf<BarrierApplecore>(scale, arc);
}
}  // namespace

WaveBossAppleCore::WaveBossAppleCore() {
  titleText = tid::WAVEBOSSAPPLECORE;
  // The one boss wave with a clean sweep: every barrier shot before the core.
  bKillBonus = true;
}

void WaveBossAppleCore::local_startWave() {
  WaveStarts::startBossWaveFar(this);
  // Set after the base start: the controller takes them once the start is done.
  viewAngle = 0.0f;
}

WaveBossAppleCore::Ring WaveBossAppleCore::ring(int32_t r, float hw, float zoom) {
  const float u = static_cast<float>(r) / static_cast<float>(RINGS - 1);
  Ring out{};
  // From a wide quarter arc on the side facing the players in to a full circle round the core.
  out.radius = 1.5f * hw + u * (hw / 8.0f - 1.5f * hw);
  out.start = (3.0f * PI / 4.0f) * (1.0f - u);
  const float end = 5.0f * PI / 4.0f + (3.0f * PI / 4.0f) * u;
  out.span = end - out.start;
  const float length = out.span * out.radius;
  out.tangent = length / 7.0f / 2.5f;
  const float count = length / (BARRIER_SPACING * zoom);
  // A ring too short for one barrier keeps its path alone.
  out.barriers = count >= 1.0f ? static_cast<int32_t>(count) : 0;
  return out;
}

void WaveBossAppleCore::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  // The logical field at the wave's zoom: the same numbers on every peer, whatever its window.
  const EdgeRect field = gc->getPlayfieldBounds();
  const float hw = (field.right - field.left) / 2.0f;
  const float z = zoom;

  // The anchor waits far off the right edge and glides in to settle just inside it.
  EnemyGroup* anchor = wavescript::group(gc->enemyLayer);
  MoverSequence* sequence = anchor->getMoverSequence();
  MoverSequence::placeAt(sequence, Vector3(3.0f * hw, 0.0f, 0.0f), 0.0f, nullptr);
  auto* settle = spawn<MoverFixed>(nullptr, [&](MoverFixed* m) { MoverFixed::setPosition(m, hw - EDGE_INSET * z, 0.0f, 0.0f); });
  Mover::setBlendIn(settle, GLIDE_EASING, GLIDE_RATE);
  MoverSequence::addMover(sequence, settle);

  for (int32_t r = 0; r < RINGS; ++r) {
    const float u = static_cast<float>(r) / static_cast<float>(RINGS - 1);
    const float direction = r % 2 == 0 ? 1.0f : -1.0f;
    const Ring geometry = ring(r, hw, z);
    NetBezierPath* path = wavescript::sharedPath(gc, RING_PATH_STYLE, direction * RING_SCROLL, 0.0f);
    NetBezierPath::setLooping(path, true);
    // Counter-clockwise along the circle; left open, the loop wraps from the last point back.
    for (int32_t k = 0; k < RING_POINTS; ++k) {
      const float a = geometry.start + (static_cast<float>(k) / static_cast<float>(RING_POINTS - 1)) * geometry.span;
      NetBezierPath::addPoint(path, geometry.radius * std::cos(a), geometry.radius * std::sin(a),
                              geometry.tangent * std::cos(a + PI / 2.0f), geometry.tangent * std::sin(a + PI / 2.0f));
    }
    const float scale = (0.75f + 0.25f * u) * z;
    const float arc = PI / 16.0f + (7.0f * PI / 16.0f) * u * u;
    for (int32_t j = 0; j < geometry.barriers; ++j) {
      Enemy* b = barrier(kindAt(j), scale, arc);
      EnemyGroup::addMember(anchor, b);
      Enemy::setOptional(b);
      // Spread evenly along the ring, riding its scroll and the anchor's glide.
      const float at = static_cast<float>(j) / static_cast<float>(geometry.barriers);
      auto* place = spawn<MoverNetPathPoint>(nullptr, [&](MoverNetPathPoint* m) { MoverNetPathPoint::setParams(m, path, at); });
      Mover::setParent(place, anchor);
      MoverSequence::addMover(b->getMoverSequence(), place);
    }
  }

  auto* core = spawn<BossAppleCore>(nullptr, [](BossAppleCore* c) { BossAppleCore::construct(c); });
  EnemyGroup::addMember(anchor, core);
  MoverSequence::placeAt(core->getMoverSequence(), Vector3(0.0f, 0.0f, 0.0f), 0.0f, anchor);
}
