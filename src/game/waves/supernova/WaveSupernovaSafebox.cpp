#include "game/waves/supernova/WaveSupernovaSafebox.h"

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Safebox.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "game/waves/supernova/WaveSupernova.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveSupernovaSafebox, Wave, makeRegisteredObject<WaveSupernovaSafebox>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveSupernovaSafeboxStartWaveRPC, &WaveSupernovaSafebox::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveSupernovaSafeboxCreateWaveRPC, &WaveSupernovaSafebox::local_createWave, CallKind::Replicated)

WaveSupernovaSafebox::WaveSupernovaSafebox() {
  headerText = tid::WAVESUPERNOVA1;
  titleText = tid::WAVESUPERNOVASAFEBOX2;
  subtitleText = tid::WAVESUPERNOVASAFEBOX3;
}

float WaveSupernovaSafebox::edgeX(int side, float width) { return 0.5f * width * 1.1f * (1.1f * float(side)); }

void WaveSupernovaSafebox::local_startWave() {
  Wave::local_startWave();
  viewAngle = WaveSupernova::VIEW_ANGLE;
  zoom = WaveSupernova::ZOOM;
}

// The draws in order: the box's spin (two, inside its construction), its start height, its
// crossing's height, then each rock's height and its three.
void WaveSupernovaSafebox::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float width = field.right - field.left;
  const float height = field.top - field.bottom;
  NetRandom& random = netRole()->random;
  auto heightIn = [&] { return -HEIGHT_SPAN * height + random.getF(HEIGHT_SPAN * height - (-HEIGHT_SPAN * height)); };

  auto* box = spawn<Safebox>(gc->enemyLayer, [](Safebox* o) { Safebox::construct(o); });
  MoverSequence* sequence = box->getMoverSequence();
  const float startY = heightIn();
  MoverSequence::placeAt(sequence, Vector3(edgeX(1, width), startY, 0.0f), 0.0f, nullptr);
  const float endY = heightIn();
  auto* crossing =
      spawn<MoverFixed>(nullptr, [&](MoverFixed* o) { MoverFixed::setPosition(o, edgeX(-1, width), endY, 0.0f); });
  Mover::setBlendIn(crossing, CROSSING_BLEND_STYLE, CROSSING_BLEND_RATE);
  Mover::setLifetime(crossing, CROSSING_SECONDS);
  MoverSequence::addMover(sequence, crossing);
  // A box the players let through leaves without dying, and releases nothing.
  wavescript::removal(sequence);

  EnemyGroupTimedQueue* queue = wavescript::timedQueue(gc->enemyLayer, 0.0, CHUNK_INTERVAL, CHUNK_INTERVAL);
  WaveSupernova::streamRocks(gc, queue, CHUNKS, CHUNK_SPEED);
}
