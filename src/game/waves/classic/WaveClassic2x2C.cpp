#include "game/waves/classic/WaveClassic2x2C.h"

#include <cmath>
#include <numbers>

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/Chick.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveClassic2x2C, Wave, makeRegisteredObject<WaveClassic2x2C>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveClassic2x2CStartWaveRPC, &WaveClassic2x2C::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveClassic2x2CCreateWaveRPC, &WaveClassic2x2C::local_createWave, CallKind::Replicated)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float HALF_PI = 1.5707964f;

float lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

WaveClassic2x2C::WaveClassic2x2C() { titleText = tid::WAVECLASSIC2X2C; }

void WaveClassic2x2C::local_startWave() { WaveStarts::startWaveZoomed(this); }

Vector3 WaveClassic2x2C::centreOf(int i, int j, float hw, float hh) {
  return {lerp(-0.8f * hw, 0.8f * hw, float(i) / float(COLUMNS - 1)),
          lerp(0.7f * hh, -0.3f * hh, float(j) / float(ROWS - 1)), 0.0f};
}

// Dancer k starts on the corner k quarter turns on from the upper left; each step turns a
// quarter the cell's way, so the four always hold the four corners.
Vector3 WaveClassic2x2C::cornerOf(int i, int j, int k, int m) {
  const float a = float(m) * float(turnOf(i, j)) * HALF_PI + float(k) * HALF_PI + 3.0f * PI / 4.0f;
  const float r = radiusOf(i, j);
  return {r * std::cos(a), r * std::sin(a), 0.0f};
}

// Column by column, rows in order, corners in order: the constructions' draws from the replicated
// generator follow this order on every peer.
void WaveClassic2x2C::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float hw = (field.right - field.left) / 2.0f;
  const float hh = (field.top - field.bottom) / 2.0f;
  for (int i = 0; i < COLUMNS; ++i) {
    for (int j = 0; j < ROWS; ++j) {
      const Vector3 centre = centreOf(i, j, hw, hh);
      const Vector3 start = entryStart(centre, hh);
      for (int k = 0; k < CORNERS; ++k) {
        Enemy* dancer = nullptr;
        if (isChickCell(i, j))
          dancer = wavescript::chick(nullptr);
        else
          dancer = wavescript::chicken(nullptr, Viruvor::SKIN_STRIPES, skinFrameOf(i, j), Viruvor::EYES_ON_PLAYER);
        MoverSequence* sequence = dancer->getMoverSequence();
        MoverSequence::setFacingMode(sequence, MoverSequence::FACING_BANK);
        MoverSequence::setLoopMode(sequence, MoverSequence::LOOP_AFTER_START);
        // Straight down from above the top edge, twice as far out as the column, and up into
        // the centre from below; cut under the blend into the first corner.
        auto* entry = spawn<MoverPath>(nullptr, [](MoverPath* o) { MoverProgress::setSpeed(o, ENTRY_RATE, true); });
        MoverPath::addPoint(entry, start.x, start.y, 0.0f, -100.0f);
        MoverPath::addPoint(entry, centre.x, centre.y, 0.0f, 100.0f);
        Mover::setLifetime(entry, ENTRY_LIFETIME);
        MoverSequence::addMover(sequence, entry);
        for (int m = 0; m < CORNERS; ++m) {
          const Vector3 corner = cornerOf(i, j, k, m);
          auto* step = spawn<MoverFixed>(nullptr, [&](MoverFixed* o) {
            MoverFixed::setPosition(o, centre.x + corner.x, centre.y + corner.y, HALF_PI);
          });
          Mover::setBlendIn(step, STEP_BLEND_STYLE, STEP_BLEND_RATE);
          Mover::setLifetime(step, STEP_SECONDS);
          MoverSequence::addMover(sequence, step);
          wavescript::waitFor(sequence, HOLD_SECONDS);
        }
        // Into play only once its whole dance is queued.
        OxaBase::netAddChild(gc->enemyLayer, dancer);
      }
    }
  }
}
