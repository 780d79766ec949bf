/*
 * Sends a stream of feathers and chicken flocks across the turned field, borrowing speed, feather
 * sizes, coins and entry line from WaveFeatherBelt so that both waves move alike. The start step
 * is the shared one; the create step then reads the wave's view angle, zoom and variant. One timed
 * queue releases the items, and a flock is itself a timed queue nested in it, so it takes up a
 * single place there and spaces its own chickens.
 */
#include "game/waves/feathers/WaveFeatherAmbush.h"

#include <cmath>
#include <numbers>

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Feather.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/feathers/WaveFeatherBelt.h"
#include "game/waves/WaveSpawn.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveFeatherAmbush, Wave, makeRegisteredObject<WaveFeatherAmbush>)

// The class's own start and script messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveFeatherAmbushStartWaveRPC, &WaveFeatherAmbush::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveFeatherAmbushCreateWaveRPC, &WaveFeatherAmbush::local_createWave, CallKind::Replicated)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}  // namespace

WaveFeatherAmbush::WaveFeatherAmbush() {
  bKillBonus = true;
  titleText = tid::WAVEFEATHERAMBUSH2;
  subtitleText = tid::WAVEFEATHERAMBUSH3;
}

void WaveFeatherAmbush::local_startWave() { WaveStarts::startWaveTurnedWithGift(this); }

void WaveFeatherAmbush::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  NetRandom& random = netRole()->random;
  // Half a turn from the view angle, so the items fly against the view.
  const float drift = viewAngle + PI;
  const float v = WaveFeatherBelt::speedOf(variant);
  EnemyGroupTimedQueue* queue = wavescript::timedQueue(gc->enemyLayer, 0.0, RELEASE_INTERVAL, RELEASE_INTERVAL);

  const EdgeRect field = gc->getPlayfieldBounds();
  const EdgeRect grown = WaveFeatherBelt::grownField(field, zoom);
  const WaveFeatherBelt::EntryLine line = WaveFeatherBelt::entryLineOf(drift, field);
  const float cosA = std::cos(drift), sinA = std::sin(drift);

  for (int i = 0; i < ITEMS; ++i) {
    // The draw is shifted by half the length to centre it on the line: a length of 1000 gives
    // offsets from -500 up to 500. It is made once per item, so a whole flock shares one start.
    const Vector3 start = WaveFeatherBelt::startOf(line, random.getF(line.length) - line.length / 2.0f, drift, grown);
    if (isFeather(i)) {
      const float s = WaveFeatherBelt::sizeOf(random.getF(1.0f));
      const int32_t coin =
          random.getI(WaveFeatherBelt::COIN_CHANCE) == 0 ? WaveFeatherBelt::coinTypeOf(s) : 0;
      const float featherScale = s * gc->zoom;
      auto* feather =
          spawn<Feather>(nullptr, [&](Feather* f) { Feather::construct(f, start, v, drift, featherScale, coin); });
      EnemyGroupTimedQueue::addMember(queue, feather);
      continue;
    }
    // Created without a layer, because the outer queue takes it as a member on the next line.
    EnemyGroupTimedQueue* flock = wavescript::timedQueue(nullptr, 0.0, FLOCK_INTERVAL, FLOCK_INTERVAL);
    EnemyGroupTimedQueue::addMember(queue, flock);
    // The draw gives 0 to 4, hence 3 to 7 chickens.
    const int n = static_cast<int>(random.getI(FLOCK_RANGE)) + SMALLEST_FLOCK;
    const auto k0 = static_cast<int32_t>(random.getI(SKIN_FRAMES));
    for (int j = 0; j < n; ++j) {
      auto* chicken = spawn<Viruvor>(nullptr, [](Viruvor* c) { Viruvor::construct(c); });
      EnemyGroupTimedQueue::addMember(flock, chicken);
      // Skins run on along the file without wrapping here: k0 = 46 with four chickens gives 46,
      // 47, 48 and 49.
      Viruvor::setSkinStyle(chicken, Viruvor::SKIN_STRIPES, k0 + j);
      Viruvor::setMode(chicken, Viruvor::EYES_ON_PLAYER);
      MoverSequence::placeAt(chicken->getMoverSequence(), start, drift, nullptr);
      // Scaling both components by the same factor keeps the direction. In variant 0 the speed is
      // 1.25 * 150 = 187.5, so chickens released 0.25 s apart fly about 47 units apart.
      wavescript::straightOn(chicken->getMoverSequence(), CHICKEN_FASTER * v * cosA, CHICKEN_FASTER * v * sinA, true);
    }
  }
}
