/*
 * Builds the whole wave in one call to local_createWave, as a timed queue of timed queues: the
 * outer one spaces the convoys, an inner one the members of its convoy. A convoy draws its size,
 * bend column, entry height and exit height from the shared replicated generator, in that order.
 * Its members then draw nothing here, so they all get the same path. Adding, dropping or
 * reordering a draw shifts the ones after it.
 */
#include "game/waves/ufos/WaveEnemyCrossing.h"

#include <cmath>

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/UfoBomber.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveEnemyCrossing, Wave, makeRegisteredObject<WaveEnemyCrossing>)

// The class's own script message; the stub sends the base's, which runs the same body.
OXA_REMOTE_CALL(WaveEnemyCrossingCreateWaveRPC, &WaveEnemyCrossing::local_createWave, CallKind::Replicated)

namespace {
// The UFO never tilts; a chick banks with its horizontal direction.
constexpr int32_t UFO_FACING = 0;
constexpr int32_t CHICK_FACING = 1;
constexpr float LOWEST = 0.25f;
constexpr float BAND = 0.7f;
constexpr float LEAST_GAP = 0.1f;
constexpr float BEND_BAND = 0.8f;
}  // namespace

WaveEnemyCrossing::WaveEnemyCrossing() {
  titleText = tid::WAVEENEMYCROSSING;
  bKillBonus = true;
}

float WaveEnemyCrossing::heightOf(float draw, float h) { return draw - LOWEST * h; }
float WaveEnemyCrossing::bandOf(float h) { return BAND * h; }

// The refused strip is at most 0.2 h of the 0.7 h band, so evenly spread draws pass at least five
// times in seven. A draw function that kept returning one refused value would never end the loop.
float WaveEnemyCrossing::exitHeight(float y0, float h, const std::function<float(float)>& draw) {
  float y1 = heightOf(draw(bandOf(h)), h);
  while (std::abs(y0 - y1) < LEAST_GAP * h) y1 = heightOf(draw(bandOf(h)), h);
  return y1;
}

// The side mirrors the bend as well as the ends: with w = 1000, x0 = 100 and side -1 the x values
// run 550, -100, -100, -550.
WaveEnemyCrossing::Path WaveEnemyCrossing::pathOf(int side, float x0, float y0, float y1, float w) {
  const float s = float(side);
  return {{Vector3(-s * END_X * w, y0, 0.0f), Vector3(s * x0, y0, 0.0f), Vector3(s * x0, y1, 0.0f),
           Vector3(s * END_X * w, y1, 0.0f)}};
}

void WaveEnemyCrossing::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const float width = gc->getPlayfieldWidth();
  const float height = gc->getPlayfieldHeight();
  NetRandom& random = netRole()->random;
  EnemyGroupTimedQueue* convoys = wavescript::timedQueue(gc->enemyLayer, 0.0, CONVOY_INTERVAL, CONVOY_INTERVAL);
  for (int g = 0; g < CONVOYS; ++g) {
    EnemyGroupTimedQueue* convoy = wavescript::timedQueue(nullptr, 0.0, MEMBER_INTERVAL, MEMBER_INTERVAL);
    EnemyGroupTimedQueue::addMember(convoys, convoy);
    // Ten members take 9 * 0.5 = 4.5 s to come out, longer than the 3 s between convoys, so
    // neighbouring convoys can overlap.
    const int n = int(random.getI(SIZE_RANGE)) + SMALLEST;
    const float x0 = random.getF(BEND_BAND * width) - 0.4f * width;
    const float y0 = heightOf(random.getF(bandOf(height)), height);
    const float y1 = exitHeight(y0, height, [&](float band) { return random.getF(band); });
    const int s = sideOf(g);
    for (int i = 0; i < n; ++i) {
      Enemy* enemy = nullptr;
      if (i == 0)
        enemy = spawn<UfoBomber>(nullptr, [](UfoBomber* o) { UfoBomber::construct(o); });
      else
        enemy = wavescript::chick(nullptr);
      MoverSequence* sequence = enemy->getMoverSequence();
      MoverSequence::setFacingMode(sequence, i == 0 ? UFO_FACING : CHICK_FACING);
      EnemyGroupTimedQueue::addMember(convoy, enemy);
      auto* path = spawn<MoverPath>(nullptr, [](MoverPath* o) { MoverProgress::setSpeed(o, PATH_RATE, true); });
      MoverPath::setPathStyle(path, PATH_STYLE);
      const Path z = pathOf(s, x0, y0, y1, width);
      // The handles are horizontal even where the path changes height, which rounds the middle leg
      // into an S.
      for (const Vector3& p : z.points) MoverPath::addPoint(path, p.x, p.y, float(s) * TANGENT, 0.0f);
      MoverSequence::addMover(sequence, path);
      // A survivor leaves the game beyond the exit edge, without dying.
      wavescript::removal(sequence);
    }
  }
}
