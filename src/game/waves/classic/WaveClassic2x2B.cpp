#include "game/waves/classic/WaveClassic2x2B.h"

#include <cmath>
#include <numbers>

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EggShellAlt.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverWait.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveClassic2x2B, Wave, makeRegisteredObject<WaveClassic2x2B>)

// The class's own lifecycle message; the stub sends the base's, which runs the same body.
OXA_REMOTE_CALL(WaveClassic2x2BCreateWaveRPC, &WaveClassic2x2B::local_createWave, CallKind::Replicated)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float HALF_PI = 1.5707964f;
}  // namespace

WaveClassic2x2B::WaveClassic2x2B() { titleText = tid::WAVECLASSIC2X2B; }

Vector3 WaveClassic2x2B::placeOf(int i, int j, float width, float height) {
  return Vector3(-0.4f * width + 0.8f * width * float(i) / float(COLUMNS - 1),
                 0.4f * height * (1.0f - float(j) / float(ROWS - 1)), 0.0f);
}

int WaveClassic2x2B::sideOf(int i, int j) { return (i + j) % 2 == 0 ? -1 : 1; }

Vector3 WaveClassic2x2B::cornerOf(int i, int j, int k, int m, float width, float height) {
  const Vector3 place = placeOf(i, j, width, height);
  const float a = float(k) * PI + 3.0f * PI / 4.0f + float(m) * float(sideOf(i, j)) * HALF_PI;
  return Vector3(place.x + SQUARE_HALF_DIAGONAL * std::cos(a), place.y + SQUARE_HALF_DIAGONAL * std::sin(a), 0.0f);
}

Vector3 WaveClassic2x2B::entryStart(Vector3 place, float height) {
  return Vector3(2.0f * place.x, 0.5f * height * 1.15f, 0.0f);
}

// Column by column, each from its top row down, per place the shell, its chick and the
// chicken: the constructions' draws from the replicated generator follow this order on every
// peer.
void WaveClassic2x2B::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float width = field.right - field.left;
  const float height = field.top - field.bottom;
  for (int i = 0; i < COLUMNS; ++i) {
    for (int j = 0; j < ROWS; ++j) {
      const Vector3 place = placeOf(i, j, width, height);
      const Vector3 start = entryStart(place, height);
      for (int k = 0; k < 2; ++k) {
        Enemy* dancer = nullptr;
        if (k == 0) {
          auto* shell = spawn<EggShellAlt>(nullptr, [](EggShellAlt* s) { EggShell::construct(s, SHELL_SCALE, 0); });
          Chick* chick = wavescript::chick(nullptr);
          // Out of play until the shell breaks; from there it flies curve after curve.
          EggShell::setContents(shell, chick);
          MoverSequence* freed = chick->getMoverSequence();
          MoverSequence::setFacingMode(freed, MoverSequence::FACING_BANK);
          MoverSequence::setLoopMode(freed, MoverSequence::LOOP_AFTER_START);
          auto* roam = spawn<MoverRandomCurve>(nullptr, [](MoverRandomCurve* c) {
            MoverRandomCurve::setup(c, CURVE_SPEED, false, -0.8f, 0.8f, 0.8f, -0.5f, CURVE_TANGENT);
          });
          MoverSequence::addMover(freed, roam);
          dancer = shell;
        } else {
          auto* chicken = spawn<Viruvor>(nullptr, [](Viruvor* o) { Viruvor::construct(o); });
          Viruvor::setSkinStyle(chicken, Viruvor::SKIN_STRIPES, skinFrameOf(i, j));
          Viruvor::setMode(chicken, Viruvor::EYES_ON_PLAYER);
          MoverSequence::setFacingMode(chicken->getMoverSequence(), MoverSequence::FACING_BANK);
          dancer = chicken;
        }
        MoverSequence* sequence = dancer->getMoverSequence();
        // The entry plays once; the eight dance movers after it go round for ever.
        MoverSequence::setLoopMode(sequence, MoverSequence::LOOP_AFTER_START);
        OxaBase::netAddChild(gc->enemyLayer, dancer);
        // Down from above the top edge, dipping below the place and up into it.
        auto* entry = spawn<MoverPath>(nullptr, [](MoverPath* o) { MoverProgress::setSpeed(o, ENTRY_RATE, true); });
        MoverPath::addPoint(entry, start.x, start.y, 0.0f, -100.0f);
        MoverPath::addPoint(entry, place.x, place.y, 0.0f, 100.0f);
        Mover::setLifetime(entry, ENTRY_LIFETIME);
        MoverSequence::addMover(sequence, entry);
        for (int m = 0; m < CORNERS; ++m) {
          const Vector3 corner = cornerOf(i, j, k, m, width, height);
          auto* step = spawn<MoverFixed>(
              nullptr, [&](MoverFixed* o) { MoverFixed::setPosition(o, corner.x, corner.y, HALF_PI); });
          Mover::setBlendIn(step, STEP_BLEND_STYLE, STEP_BLEND_RATE);
          Mover::setLifetime(step, STEP_SECONDS);
          MoverSequence::addMover(sequence, step);
          wavescript::waitFor(sequence, HOLD_SECONDS);
        }
      }
    }
  }
}
