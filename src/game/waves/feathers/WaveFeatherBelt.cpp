/*
 * Sends a belt of feathers, with a few bombs among them, drifting across the turned field, and
 * supplies the speed, size, coin and entry-line rules that WaveFeatherAmbush uses too. The start
 * step picks the texts by the wave's place in its planet and hands over to the shared turned
 * start. The create step derives the drift from the view angle, lays an entry line across it and
 * gives a timed queue one item per pass. A change to the static helpers therefore changes both
 * waves.
 */
#include "game/waves/feathers/WaveFeatherBelt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/Bomb.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Feather.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/classic/WaveEggshells.h"
#include "game/waves/WaveSpawn.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveFeatherBelt, Wave, makeRegisteredObject<WaveFeatherBelt>)

// The class's own start and script messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveFeatherBeltStartWaveRPC, &WaveFeatherBelt::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveFeatherBeltCreateWaveRPC, &WaveFeatherBelt::local_createWave, CallKind::Replicated)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
// The entry line's length is measured along this turn from the way the items come from.
constexpr float LINE_TURN = 2.0f;
// The remarks of the chapter's fourth and seventh waves.
constexpr int32_t PILLOWS_WAVE = 3;
constexpr int32_t ALMOST_THROUGH_WAVE = 6;
}  // namespace

WaveFeatherBelt::WaveFeatherBelt() { bKillBonus = true; }

// The variant is turned into a share from 0 to 1 before scaling, so values outside 0 to 8 cannot
// push the speed out of 150 to 250. Variant 4 gives 200.
float WaveFeatherBelt::speedOf(int32_t variant) {
  return SPEED + SPEED_GAIN * std::clamp(static_cast<float>(variant) / 8.0f, 0.0f, 1.0f);
}

// The squared term favours big feathers: a draw of 0.5 already gives 0.8125, not the 0.625 of an
// even spread.
float WaveFeatherBelt::sizeOf(float r) { return 0.25f + 0.75f * (1.0f - (1.0f - r) * (1.0f - r)); }

// The larger limit is tested first. Because sizeOf leans towards big feathers, draws from about
// 0.42 upwards reach type 3, so more than half of the coins are of that type.
int32_t WaveFeatherBelt::coinTypeOf(float size) {
  if (size >= 0.75f) return 3;
  if (size >= 0.5f) return 2;
  return 1;
}

// The y axis points up, so growing the field adds to the top and subtracts from the bottom. At
// zoom 2 the margin is 256 on each side.
EdgeRect WaveFeatherBelt::grownField(const EdgeRect& field, float zoom) {
  const float m = zoom * MARGIN;
  return {field.left - m, field.top + m, field.right + m, field.bottom - m};
}

// The distance from the middle of the field to its edge, taken along the turned direction, is half
// the line's length. The direction returned is a quarter turn from the drift, so offsets along it
// move an item sideways and not forwards.
WaveFeatherBelt::EntryLine WaveFeatherBelt::entryLineOf(float drift, const EdgeRect& field) {
  const Vector3 p = projectToRectEdge(&field, 0.0f, 0.0f, 0.0f, drift + PI + LINE_TURN);
  const float across = drift + PI / 2.0f;
  return {2.0f * p.length(), std::cos(across), std::sin(across)};
}

Vector3 WaveFeatherBelt::startOf(const EntryLine& line, float o, float drift, const EdgeRect& grown) {
  // The eggshell fields' rule: back onto the grown border on the side the drift comes from.
  return WaveEggshells::startOf(Vector3(o * line.cosAcross, o * line.sinAcross, 0.0f), drift, grown);
}

// Without a controller the count falls back to 0 and the first wave's texts are used. The header
// is set for count 0 alone, the subtitle for 0 to 2; later waves replace just the title. The texts
// are in place before the shared start runs.
void WaveFeatherBelt::local_startWave() {
  GameField* gc = controller();
  const int32_t n = gc ? gc->waveInPlanet : 0;
  if (n < 3) {
    titleText = tid::WAVEFEATHERBELT2;
    subtitleText = tid::WAVEFEATHERBELT3;
    if (n == 0) headerText = tid::WAVEFEATHERBELT1;
  } else if (n < 6) {
    titleText = tid::WAVEFEATHERBELT2B;
  } else {
    titleText = tid::WAVEFEATHERBELT2C;
  }
  WaveStarts::startWaveTurnedWithGift(this);
}

void WaveFeatherBelt::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  if (gc->waveInPlanet == PILLOWS_WAVE) GameField::davePlayerSay(tid::BUBBLEPILLOWS, "", 0.0);
  if (gc->waveInPlanet == ALMOST_THROUGH_WAVE) GameField::davePlayerSay(tid::BUBBLEFEATHEREND, "", 0.0);
  NetRandom& random = netRole()->random;
  const float drift = viewAngle + PI;
  const float v = speedOf(variant);
  EnemyGroupTimedQueue* queue = wavescript::timedQueue(gc->enemyLayer, 0.0, RELEASE_INTERVAL, RELEASE_INTERVAL);

  const EdgeRect field = gc->getPlayfieldBounds();
  const EdgeRect grown = grownField(field, zoom);
  const EntryLine line = entryLineOf(drift, field);
  const float cosA = std::cos(drift), sinA = std::sin(drift);
  // Measured on the field itself, not on the grown one used for the starts.
  const float blast = (field.right - field.left) / 2.0f;

  for (int i = 0; i < ITEMS; ++i) {
    const Vector3 start = startOf(line, random.getF(line.length) - line.length / 2.0f, drift, grown);
    // Size and coin are drawn for every item, bombs too.
    const float s = sizeOf(random.getF(1.0f));
    const int32_t coin = random.getI(COIN_CHANCE) == 0 ? coinTypeOf(s) : 0;
    if (isBomb(i)) {
      auto* bomb = spawn<Bomb>(nullptr, [&](Bomb* b) { Bomb::construct(b, blast); });
      EnemyGroupTimedQueue::addMember(queue, bomb);
      // A bomb gets its place and motion through its mover sequence, whereas a feather takes
      // start, speed and drift in its construct call.
      MoverSequence::placeAt(bomb->getMoverSequence(), start, drift, nullptr);
      wavescript::straightOn(bomb->getMoverSequence(), BOMB_FASTER * v * cosA, BOMB_FASTER * v * sinA, true);
      continue;
    }
    const float featherScale = s * gc->zoom;
    auto* feather =
        spawn<Feather>(nullptr, [&](Feather* f) { Feather::construct(f, start, v, drift, featherScale, coin); });
    EnemyGroupTimedQueue::addMember(queue, feather);
  }
}
