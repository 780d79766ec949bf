/*
 * Nests squares within squares: four objects go round the corners of their parent's square, and
 * those above leaf size are anchors that carry a square half as large. The leaves are chickens.
 * local_createWave sets up the root anchor and the bomb, then starts buildSquareLevel, which calls
 * itself for the anchors it makes. Movement comes from looping movers tied to the parent, while
 * the x, y and z passed down serve just to choose the chickens' skins.
 */
#include "game/waves/classic/WaveRecursiveSquare.h"

#include <cmath>

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/Bomb.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/Viruvor.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverWait.h"
#include "game/session/GameField.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveRecursiveSquare, Wave, makeRegisteredObject<WaveRecursiveSquare>)

// The class's own createWave message; the stub sends the base's, which runs the same body.
OXA_REMOTE_CALL(WaveRecursiveSquareCreateWaveRPC, &WaveRecursiveSquare::local_createWave, CallKind::Replicated)

namespace {
constexpr float PI = 3.1415927410125732f;
constexpr float TWO_PI = 6.2831854820251465f;
constexpr float HALF_PI = 1.5707963705062866f;
constexpr float THREE_QUARTER_PI = 2.356194496154785f;
constexpr int32_t LOOP_FOR_EVER = 1;
// Above the top edge at the horizontal centre, where the bomb and the chickens start.
constexpr float START_HEIGHT = 1.15f;
constexpr int CORNERS = 4;
}  // namespace

WaveRecursiveSquare::WaveRecursiveSquare() { titleText = tid::WAVERECURSIVESQUARE; }

// Object i starts at its own corner and moves a quarter turn per k, so the four never share a
// corner at the same step. For i = 0, step 0 is 135 degrees, the upper left; step 1 is 225 degrees
// with direction 1 and 45 with direction -1.
float WaveRecursiveSquare::cornerAngle(int i, int k, int direction) {
  return float(i) * HALF_PI + THREE_QUARTER_PI + float(k * direction) * HALF_PI;
}

// The point lies along an axis, not at a corner: with size 100 and i = 1 it is 100 above the given
// centre. It feeds the skin choice and does not position an object.
Vector3 WaveRecursiveSquare::layoutCentre(float x, float y, float z, float size, int i) {
  const float a = float(i) * HALF_PI;
  return Vector3(x + size * std::cos(a), y + size * std::sin(a), z);
}

// Maps the direction from the origin onto the skin steps: straight down gives a quarter of them,
// right a half and up three quarters, cut to a whole number.
int32_t WaveRecursiveSquare::skinIndexOf(float cx, float cy) {
  return static_cast<int32_t>(float(SKIN_STEPS) * (std::atan2(cy, cx) + PI) / TWO_PI);
}

void WaveRecursiveSquare::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float h = field.top - field.bottom;

  auto* root = spawn<EnemyAnchor>(nullptr, [](EnemyAnchor* o) { Enemy::construct(o); });
  MoverSequence::placeAt(root->getMoverSequence(), Vector3(0.0f, 0.5f * 0.5f * h, 0.0f), 0.0f, nullptr);
  OxaBase::netAddChild(gc->enemyLayer, root);

  auto* bomb = spawn<Bomb>(nullptr, [](Bomb* o) { Bomb::construct(o, BOMB_BLAST_RADIUS); });
  MoverSequence* bombSequence = bomb->getMoverSequence();
  MoverSequence::placeAt(bombSequence, Vector3(0.0f, 0.5f * h * START_HEIGHT, 0.0f), 0.0f, nullptr);
  auto* onRoot = spawn<MoverFixed>(nullptr, [](MoverFixed* o) { MoverFixed::setPosition(o, 0.0f, 0.0f, 0.0f); });
  Mover::setBlendIn(onRoot, BLEND_COSINE, BOMB_BLEND_RATE);
  // The zero position is measured from the root, so the bomb glides to the middle of the largest
  // square, not the middle of the field.
  Mover::setParent(onRoot, root);
  MoverSequence::addMover(bombSequence, onRoot);
  OxaBase::netAddChild(gc->enemyLayer, bomb);

  buildSquareLevel(0.0f, 0.0f, 0.0f, ROOT_SIZE, root, 1);
}

void WaveRecursiveSquare::buildSquareLevel(float x, float y, float z, float size, Enemy* parent, int direction) {
  GameField* gc = controller();
  if (!gc) return;
  const float h = gc->getPlayfieldBounds().top - gc->getPlayfieldBounds().bottom;
  const bool bFirstForm = variant == 0;
  // The halved size has to reach a leaf at some depth, or the recursion would not end; one level
  // more means four times the chickens.
  const bool bLeaf = isLeaf(size);
  for (int i = 0; i < CORNERS; ++i) {
    const Vector3 c = layoutCentre(x, y, z, size, i);
    Enemy* object = nullptr;
    if (bLeaf) {
      Viruvor* chicken = bFirstForm
                             ? spawn<Viruvor>(nullptr, [](Viruvor* o) { Viruvor::construct(o); })
                             : spawn<ViruvorRicochet>(nullptr, [](ViruvorRicochet* o) { Viruvor::construct(o); });
      Viruvor::setSkinStyle(chicken, bFirstForm ? Viruvor::SKIN_STRIPES : Viruvor::SKIN_METAL, skinIndexOf(c.x, c.y));
      Viruvor::setMode(chicken, Viruvor::EYES_ON_PLAYER);
      MoverSequence* sequence = chicken->getMoverSequence();
      MoverSequence::setFacingMode(sequence, MoverSequence::FACING_BANK);
      MoverSequence::setLoopMode(sequence, MoverSequence::LOOP_AFTER_START);
      MoverSequence::placeAt(sequence, Vector3(0.0f, 0.5f * h * START_HEIGHT, 0.0f), -HALF_PI, nullptr);
      object = chicken;
    } else {
      auto* anchor = spawn<EnemyAnchor>(nullptr, [](EnemyAnchor* o) { Enemy::construct(o); });
      // An anchor is given no start placement, so its whole sequence repeats; a chicken's begins
      // with one, which the after-start mode keeps out of the repeat.
      MoverSequence::setLoopMode(anchor->getMoverSequence(), LOOP_FOR_EVER);
      object = anchor;
    }
    OxaBase::netAddChild(gc->enemyLayer, object);

    MoverSequence* sequence = object->getMoverSequence();
    for (int k = 0; k < CORNERS; ++k) {
      const float b = cornerAngle(i, k, direction);
      // The first form's anchors stay upright, so their squares do not swing.
      const float rotation = !bLeaf && bFirstForm ? 0.0f : b;
      auto* corner = spawn<MoverFixed>(nullptr, [&](MoverFixed* o) {
        MoverFixed::setPosition(o, size * std::cos(b), size * std::sin(b), rotation);
      });
      Mover::setBlendIn(corner, BLEND_COSINE, CORNER_BLEND_RATE);
      Mover::setLifetime(corner, CORNER_SECONDS);
      // Corners are relative to the parent, so when that is a moving anchor the whole smaller
      // square travels with it.
      Mover::setParent(corner, parent);
      MoverSequence::addMover(sequence, corner);
      auto* hold = spawn<MoverWait>(nullptr, [](MoverWait* o) { MoverWait::setDuration(o, HOLD_SECONDS); });
      Mover::setParent(hold, parent);
      MoverSequence::addMover(sequence, hold);
    }
    // In the first form the direction runs 1, -1, 1 down the levels, so nested squares turn
    // against each other; the later form keeps 1 throughout.
    if (!bLeaf) buildSquareLevel(c.x, c.y, c.z, size * 0.5f, object, bFirstForm ? -direction : direction);
  }
}
