/*
 * Sends a stream of rocks across a turned and zoomed view. The variant sets their speed and
 * spacing, while the wave's place in the chapter picks the texts and remarks. local_startWave
 * prepares texts and view, and local_createWave fills a timed queue through streamRocks, which
 * draws from the replicated generator.
 */
#include "game/waves/supernova/WaveSupernova.h"

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/SupernovaChunk.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveSupernova, Wave, makeRegisteredObject<WaveSupernova>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveSupernovaStartWaveRPC, &WaveSupernova::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveSupernovaCreateWaveRPC, &WaveSupernova::local_createWave, CallKind::Replicated)

WaveSupernova::WaveSupernova() { titleText = tid::WAVESUPERNOVA2; }

// Linear in the variant and not clamped: variant 3 gives about 829.
float WaveSupernova::speedOf(int32_t variant) {
  const float p = float(variant) / 7.0f;
  return 700.0f + 300.0f * p;
}

// Shrinks from 10 to 7 fortieths of a second, so variant 3 waits about 0.218 s.
double WaveSupernova::intervalOf(int32_t variant) {
  const float p = float(variant) / 7.0f;
  const float steps = 10.0f - 3.0f * p;
  return double(steps) / 40.0;
}

int32_t WaveSupernova::headerOf(int32_t waveInPlanet) { return waveInPlanet == 0 ? tid::WAVESUPERNOVA1 : 0; }

int32_t WaveSupernova::subtitleOf(int32_t waveInPlanet) {
  switch (waveInPlanet) {
    case 0: return tid::WAVESUPERNOVA3A;
    case 3: return tid::WAVESUPERNOVA3B;
    case 6: return tid::WAVESUPERNOVA3C;
    default: return 0;
  }
}

// Place 0 has no entry because local_createWave speaks that wave's remark.
int32_t WaveSupernova::startRemarkOf(int32_t waveInPlanet) {
  switch (waveInPlanet) {
    case 2: return tid::BUBBLESUPERNOVA2;
    case 5: return tid::BUBBLESUPERNOVA3;
    case 7: return tid::BUBBLESUPERNOVA4;
    default: return 0;
  }
}

void WaveSupernova::streamRocks(GameField* gc, EnemyGroupTimedQueue* queue, int count, float speed) {
  const EdgeRect field = gc->getPlayfieldBounds();
  const float width = field.right - field.left;
  const float height = field.top - field.bottom;
  NetRandom& random = netRole()->random;
  for (int i = 0; i < count; ++i) {
    // Drawn before the rock is constructed; changing the order or number of draws would shift
    // every later value from the shared generator. A height of 600 gives -300 plus a draw over
    // 600.
    const float y = -0.5f * height + random.getF(0.5f * height - (-0.5f * height));
    const Vector3 at(width * 0.5f * START_COLUMN, y, 0.0f);
    auto* rock = spawn<SupernovaChunk>(nullptr, [&](SupernovaChunk* o) {
      SupernovaChunk::construct(o, SupernovaChunk::LARGE, at, speed, HEADING);
    });
    EnemyGroupTimedQueue::addMember(queue, rock);
  }
}

void WaveSupernova::local_startWave() {
  const GameField* gc = controller();
  // Without a field the wave takes the texts of place 0.
  const int32_t place = gc ? gc->waveInPlanet : 0;
  headerText = headerOf(place);
  subtitleText = subtitleOf(place);
  Wave::local_startWave();
  // Set after the base call, so these values stand whatever the base does to the view.
  viewAngle = VIEW_ANGLE;
  zoom = ZOOM;
  if (const int32_t remark = startRemarkOf(place)) GameField::davePlayerSay(remark, "", 0.0);
}

void WaveSupernova::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  if (gc->waveInPlanet == 0) GameField::davePlayerSay(tid::BUBBLESUPERNOVA1, "", 0.0);
  const double interval = intervalOf(variant);
  // At variant 0 the forty rocks have 39 pauses of 0.25 s, so the last leaves 9.75 s after the
  // first.
  EnemyGroupTimedQueue* queue = wavescript::timedQueue(gc->enemyLayer, 0.0, interval, interval);
  streamRocks(gc, queue, CHUNKS, speedOf(variant));
}
