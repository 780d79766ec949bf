#include "game/waves/classic/WaveClassic2x2A.h"

#include <cmath>
#include <numbers>

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverWait.h"
#include "game/session/GameField.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveClassic2x2A, Wave, makeRegisteredObject<WaveClassic2x2A>)

// The class's own lifecycle message; the stub sends the base's, which runs the same body.
OXA_REMOTE_CALL(WaveClassic2x2ACreateWaveRPC, &WaveClassic2x2A::local_createWave, CallKind::Replicated)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float HALF_PI = 1.5707964f;
// The chicken leans into its sideways travel and stands upright on a step (rotation pi/2).
constexpr int32_t FACING_BANK = 1;
// The entry plays once; the eight dance movers after it go round for ever.
constexpr int32_t LOOP_AFTER_ENTRY = 2;
}  // namespace

WaveClassic2x2A::WaveClassic2x2A() { titleText = tid::WAVECLASSIC2X2A; }

Vector3 WaveClassic2x2A::placeOf(int i, int j) {
  return Vector3(-250.0f + 500.0f * float(i) / float(COLUMNS - 1), 220.0f - 200.0f * float(j) / float(ROWS - 1), 0.0f);
}

int WaveClassic2x2A::sideOf(int i, int j) { return (i + j) % 2 == 0 ? -1 : 1; }

int32_t WaveClassic2x2A::skinFrameOf(int i, int j) { return i + 8 * ((i + j) % 2) + 8; }

Vector3 WaveClassic2x2A::cornerOf(int i, int j, int k) {
  const Vector3 place = placeOf(i, j);
  const float a = 3.0f * PI / 4.0f + float(k) * float(sideOf(i, j)) * HALF_PI;
  return Vector3(place.x + SQUARE_HALF_DIAGONAL * std::cos(a), place.y + SQUARE_HALF_DIAGONAL * std::sin(a), 0.0f);
}

Vector3 WaveClassic2x2A::entryStart(int side, float fieldWidth) {
  return Vector3(float(side) * fieldWidth * 0.5f * 1.1f, 0.0f, 0.0f);
}

// Column by column, each from its top row down: the chickens' own draws from the replicated
// generator follow this order on every peer.
void WaveClassic2x2A::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float width = field.right - field.left;
  for (int i = 0; i < COLUMNS; ++i) {
    for (int j = 0; j < ROWS; ++j) {
      const Vector3 place = placeOf(i, j);
      const Vector3 start = entryStart(sideOf(i, j), width);
      auto* chicken = spawn<Viruvor>(nullptr, [](Viruvor* o) { Viruvor::construct(o); });
      Viruvor::setSkinStyle(chicken, Viruvor::SKIN_STRIPES, skinFrameOf(i, j));
      Viruvor::setMode(chicken, Viruvor::EYES_ON_PLAYER);
      MoverSequence* sequence = chicken->getMoverSequence();
      MoverSequence::setFacingMode(sequence, FACING_BANK);
      MoverSequence::setLoopMode(sequence, LOOP_AFTER_ENTRY);
      // Down out of the edge at the centre line, up into the place from below.
      auto* entry = spawn<MoverPath>(nullptr, [](MoverPath* o) { MoverProgress::setSpeed(o, ENTRY_RATE, true); });
      MoverPath::addPoint(entry, start.x, start.y, 0.0f, -100.0f);
      MoverPath::addPoint(entry, place.x, place.y, 0.0f, 100.0f);
      Mover::setLifetime(entry, ENTRY_LIFETIME);
      MoverSequence::addMover(sequence, entry);
      for (int k = 0; k < CORNERS; ++k) {
        const Vector3 corner = cornerOf(i, j, k);
        auto* step = spawn<MoverFixed>(
            nullptr, [&](MoverFixed* o) { MoverFixed::setPosition(o, corner.x, corner.y, HALF_PI); });
        Mover::setBlendIn(step, STEP_BLEND_STYLE, STEP_BLEND_RATE);
        Mover::setLifetime(step, STEP_SECONDS);
        MoverSequence::addMover(sequence, step);
        auto* hold = spawn<MoverWait>(nullptr, [](MoverWait* o) { MoverWait::setDuration(o, HOLD_SECONDS); });
        MoverSequence::addMover(sequence, hold);
      }
      OxaBase::netAddChild(gc->enemyLayer, chicken);
    }
  }
}
