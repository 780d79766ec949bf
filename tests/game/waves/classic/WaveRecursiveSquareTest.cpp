// Waves 46 and 107, "Viruvor Fractals", on a server and two clients: an invisible root a quarter
// of the field above the middle, a bomb of blast 300 gliding onto it from above the top edge in
// 16 s, and three levels of squares below it, built depth first: anchors at size 200 and 100,
// chickens at 50 (the leaf test is a size below 70). Every object has eight movers in its
// parent's frame, a 4 s glide to each corner of its square and a 1 s hold there; the first form
// turns each level against its parent with upright anchors and striped chickens, any other turns
// every level the same way with ricochet chickens and anchors that turn with their corners. The
// draws are the constructions' alone, the anchors never hold the wave open, and a later form
// built by its class id keeps step on every peer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "engine/core/RuntimeClassManager.h"
#include "game/core/GameMath.h"
#include "game/enemies/Bomb.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/Viruvor.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverWait.h"
#include "game/waves/classic/WaveRecursiveSquare.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::WaveField;

namespace {

constexpr double PI_D = 3.14159265358979323846;

// The queued movers from the current one (the front) on, in the order they play.
std::vector<Mover*> moversOf(Enemy* e) { return childrenOf<Mover>(e->getMoverSequence()); }

// One object of the fractal as the layer holds it, with where it stands in the layout.
struct FractalNode {
  Enemy* object = nullptr;
  Enemy* parent = nullptr;
  float size = 0.0f;
  int index = 0, direction = 0;
  float cx = 0.0f, cy = 0.0f;
};

// The layer's objects after the root and the bomb, matched depth first against the layout the
// fractal must have; false where the layer runs out.
bool walkLayout(const std::vector<Enemy*>& layer, size_t& next, Enemy* parent, double x, double y, float size,
                int direction, bool bSameWay, std::vector<FractalNode>& out) {
  for (int i = 0; i < 4; ++i) {
    if (next >= layer.size()) return false;
    FractalNode n;
    n.object = layer[next++];
    n.parent = parent;
    n.size = size;
    n.index = i;
    n.direction = direction;
    // In single precision, as the layout is defined: the points on the negative x axis lie a
    // hair above or below it, which decides between the first and the last skin step.
    const float a = float(i) * 1.5707963705062866f;
    n.cx = float(x) + size * std::cos(a);
    n.cy = float(y) + size * std::sin(a);
    out.push_back(n);
    if (size >= 70.0f &&
        !walkLayout(layer, next, n.object, n.cx, n.cy, size / 2.0f, bSameWay ? direction : -direction, bSameWay, out))
      return false;
  }
  return true;
}

WaveRecursiveSquare* buildByClassId(WaveField& f, int32_t wave, int32_t variant) {
  return wavetest::buildWaveByClassId<WaveRecursiveSquare>(f, "WaveRecursiveSquare", wave, variant);
}

void run(WaveField& f, double seconds) {
  for (int k = 0; k < int(seconds / f.h.frameTime + 0.5); ++k) {
    wavetest::holdFire(f.gc->enemyLayer);
    f.h.frame();
  }
}

}  // namespace

// The leaf test by size: the two anchor levels, the chickens' level, and the edge at 70.
TEST(WaveRecursiveSquareScript, ALevelBelowSeventyIsTheChickens) {
  const struct {
    float size;
    bool bLeaf;
  } cases[] = {{200.0f, false}, {100.0f, false}, {70.0f, false}, {69.99f, true}, {50.0f, true}};
  for (const auto& c : cases) EXPECT_EQ(WaveRecursiveSquare::isLeaf(c.size), c.bLeaf) << c.size;
}

// Both rows of the table, and the later form built by its class id as variant 1 and as variant 2
// (the later form again), on every peer, keeping step for a second after: the title
// and no clean sweep; the root, then the bomb, then 84 objects depth first, each anchor followed
// by its level; every object's kind, look and eight corner movers in its parent's frame; 65
// required (the chickens and the bomb) and the anchors not counted; the 64 chickens' two draws
// each and the bomb's tilt, no more; the peers alike.
TEST(WaveRecursiveSquareScript, ThreeLevelsOfSquaresBuiltDepthFirst) {
  const struct {
    const char* what;
    int32_t wave, variant;
    bool bByClassId;
  } cases[] = {{"wave 46", 46, 0, false},
               {"wave 107", 107, 1, false},
               {"wave 107 by class id", 107, 1, true},
               {"variant 2 by class id", 107, 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WaveField f(2);
    NetRandom before = f.h.server->random, after;
    std::vector<WaveRecursiveSquare*> waves;
    if (c.bByClassId) {
      WaveRecursiveSquare* built = buildByClassId(f, c.wave, c.variant);
      ASSERT_NE(built, nullptr);
      after = f.h.server->random;
      waves = f.copies(built);
    } else {
      ASSERT_TRUE(wavetest::playWithDraws(f, c.wave, &before, &after));
      waves = wavetest::wavesOnEveryPeer<WaveRecursiveSquare>(f);
    }
    ASSERT_EQ(waves.size(), 3u);
    for (WaveRecursiveSquare* w : waves) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->titleText, tid::WAVERECURSIVESQUARE);
      EXPECT_FALSE(w->bKillBonus);
      EXPECT_EQ(w->variant, c.variant);
      EXPECT_FLOAT_EQ(w->zoom, 1.0f);
    }
    const bool bFirstForm = c.variant == 0;
    EXPECT_EQ(wavetest::drawsBetween(before, after), 64 * 2 + 1) << "the constructions' draws, no more";

    const float h = f.gc->getPlayfieldBounds().top - f.gc->getPlayfieldBounds().bottom;
    EXPECT_FLOAT_EQ(h, 600.0f);
    const std::vector<Enemy*> layer = childrenOf<Enemy>(f.gc->enemyLayer);
    ASSERT_EQ(layer.size(), 2u + 4u + 16u + 64u);
    auto* root = dynamic_cast<EnemyAnchor*>(layer[0]);
    ASSERT_NE(root, nullptr);
    EXPECT_NEAR(root->getMoverSequence()->position.y, 150.0f, 1e-3f) << "a quarter of the height above the middle";
    EXPECT_NEAR(root->getMoverSequence()->position.x, 0.0f, 1e-3f);
    EXPECT_EQ(root->getMoverSequence()->getCurrent(), nullptr) << "no mover of its own";
    auto* bomb = dynamic_cast<Bomb*>(layer[1]);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->blastRadius, 300.0f);
    EXPECT_TRUE(bomb->bPrimary);
    const std::vector<Mover*> bombMovers = moversOf(bomb);
    ASSERT_EQ(bombMovers.size(), 1u);
    auto* onRoot = dynamic_cast<MoverFixed*>(bombMovers[0]);
    ASSERT_NE(onRoot, nullptr);
    EXPECT_EQ(onRoot->parent.get(), root);
    EXPECT_EQ(onRoot->blendStyle, 6);
    EXPECT_FLOAT_EQ(onRoot->blendRate, 0.0625f);
    EXPECT_NEAR(onRoot->position.length(), 0.0f, 1e-6f);

    std::vector<FractalNode> nodes;
    size_t next = 2;
    ASSERT_TRUE(walkLayout(layer, next, root, 0.0, 0.0, 200.0f, 1, !bFirstForm, nodes));
    int chickens = 0;
    for (const FractalNode& n : nodes) {
      SCOPED_TRACE("size " + std::to_string(n.size) + " object " + std::to_string(n.index));
      const bool bLeaf = n.size < 70.0f;
      MoverSequence* s = n.object->getMoverSequence();
      if (bLeaf) {
        ++chickens;
        auto* chicken = dynamic_cast<Viruvor*>(n.object);
        ASSERT_NE(chicken, nullptr);
        EXPECT_EQ(dynamic_cast<ViruvorRicochet*>(n.object) != nullptr, !bFirstForm);
        EXPECT_EQ(chicken->skinStyle, bFirstForm ? Viruvor::SKIN_STRIPES : Viruvor::SKIN_METAL);
        // The bearing in the fixed layout, cut into 48 steps from -pi.
        EXPECT_EQ(chicken->skinVariant,
                  int(48.0f * (std::atan2(n.cy, n.cx) + 3.1415927410125732f) / 6.2831854820251465f));
        EXPECT_EQ(WaveRecursiveSquare::skinIndexOf(n.cx, n.cy), chicken->skinVariant);
        EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
        EXPECT_EQ(s->facingMode, 1);
        EXPECT_EQ(s->loopMode, 2) << "the start once, then the corners for ever";
        auto* start = dynamic_cast<MoverFixed*>(s->getPrevious());
        ASSERT_NE(start, nullptr);
        EXPECT_NEAR(start->position.x, 0.0f, 1e-3f);
        EXPECT_NEAR(start->position.y, 345.0f, 1e-3f) << "above the top edge";
        EXPECT_NEAR(start->rotation, -1.5707964f, 1e-6f);
        EXPECT_TRUE(chicken->bPrimary);
      } else {
        ASSERT_NE(dynamic_cast<EnemyAnchor*>(n.object), nullptr);
        EXPECT_FALSE(n.object->bPrimary);
        EXPECT_EQ(s->loopMode, 1);
        EXPECT_EQ(s->facingMode, 5) << "the default: its rotation follows its heading";
        EXPECT_EQ(s->getPrevious(), nullptr) << "never placed";
      }
      const std::vector<Mover*> movers = moversOf(n.object);
      ASSERT_EQ(movers.size(), 8u);
      for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("corner " + std::to_string(k));
        auto* corner = dynamic_cast<MoverFixed*>(movers[size_t(2 * k)]);
        auto* hold = dynamic_cast<MoverWait*>(movers[size_t(2 * k + 1)]);
        ASSERT_NE(corner, nullptr);
        ASSERT_NE(hold, nullptr);
        const double b = n.index * PI_D / 2.0 + 3.0 * PI_D / 4.0 + k * n.direction * PI_D / 2.0;
        EXPECT_NEAR(corner->position.x, n.size * std::cos(b), 1e-3);
        EXPECT_NEAR(corner->position.y, n.size * std::sin(b), 1e-3);
        const float rotation = !bLeaf && bFirstForm ? 0.0f : float(b);
        EXPECT_NEAR(corner->rotation, rotation, 1e-5f);
        EXPECT_EQ(corner->blendStyle, 6);
        EXPECT_FLOAT_EQ(corner->blendRate, 0.25f);
        EXPECT_DOUBLE_EQ(corner->lifetime, 4.0);
        EXPECT_EQ(corner->parent.get(), n.parent);
        EXPECT_DOUBLE_EQ(hold->lifetime, 1.0);
        EXPECT_EQ(hold->parent.get(), n.parent);
      }
    }
    EXPECT_EQ(nodes.size(), 84u);
    // The outermost chickens by bearing: due right (350, 0) the middle step, straight up a
    // quarter turn on, due left the first or the last step.
    const struct {
      size_t node;
      int32_t skins[2];
    } bearings[] = {{2, {24, 24}}, {29, {36, 36}}, {56, {0, 48}}};
    for (const auto& b : bearings) {
      auto* chicken = dynamic_cast<Viruvor*>(nodes[b.node].object);
      ASSERT_NE(chicken, nullptr) << b.node;
      EXPECT_TRUE(chicken->skinVariant == b.skins[0] || chicken->skinVariant == b.skins[1]) << b.node;
    }
    EXPECT_EQ(chickens, 64);
    f.h.frames(2);
    EXPECT_EQ(f.gc->primaryEnemies, 65);
    EXPECT_EQ(f.gc->secondaryEnemies, 0) << "the anchors count for nothing";
    run(f, 1.0);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// Left alone in either form: the bomb glides from above the top edge onto the root, halfway at
// 8 s by the cosine ease and on it from 16 s; every object stands size away from its parent,
// the four of one parent on four different corners, while holding the first corner (4.5 s in)
// and the second (9.5 s in); in the first form each level turns a quarter the other way from
// its parent's, upright, in the later one the top level turns counter-clockwise. Then the
// chickens and the bomb shot, the wave is won with the anchors still circling.
TEST(WaveRecursiveSquareScript, TheSquaresStepRoundTheirCornersAndTheAnchorsHoldNothingOpen) {
  for (int32_t wave : {46, 107}) {
    SCOPED_TRACE("wave " + std::to_string(wave));
    WaveField f(2);
    ASSERT_TRUE(wavetest::playAt(f, wave));
    const bool bFirstForm = wave == 46;
    const std::vector<Enemy*> layer = childrenOf<Enemy>(f.gc->enemyLayer);
    ASSERT_EQ(layer.size(), 86u);
    Enemy* root = layer[0];
    Enemy* bomb = layer[1];
    std::vector<FractalNode> nodes;
    size_t next = 2;
    ASSERT_TRUE(walkLayout(layer, next, root, 0.0, 0.0, 200.0f, 1, !bFirstForm, nodes));
    auto at = [](Enemy* e) { return e->getMoverSequence()->position; };
    // The poses travel as half floats: within a sixteenth of a unit at the largest square.
    constexpr float NEAR = 0.1f;
    EXPECT_GT(at(bomb).y, f.gc->getPlayfieldBounds().top) << "the bomb starts above the top edge";

    auto expectCorner = [&](int k) {
      for (size_t n = 0; n < nodes.size(); ++n) {
        const FractalNode& first = nodes[n];
        if (first.index != 0) continue;
        SCOPED_TRACE("level of size " + std::to_string(first.size) + " from node " + std::to_string(n));
        const Vector3 centre = at(first.parent);
        std::vector<Vector3> offsets;
        for (size_t i = n; i < nodes.size() && offsets.size() < 4; ++i)
          if (nodes[i].parent == first.parent) offsets.push_back(at(nodes[i].object) - centre);
        ASSERT_EQ(offsets.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
          EXPECT_NEAR(offsets[i].length(), first.size, NEAR) << i;
          for (size_t j = i + 1; j < 4; ++j) {
            const float d = (offsets[i] - offsets[j]).length();
            EXPECT_TRUE(std::abs(d - first.size * 1.41421356f) < 2 * NEAR || std::abs(d - 2.0f * first.size) < 2 * NEAR)
                << i << " and " << j << " on neighbouring or opposite corners, " << d << " apart";
          }
        }
        // Upright squares (the first form, and the top level in either) sit on the diagonals
        // turned k quarters in the level's own sense.
        if (bFirstForm || first.parent == root) {
          for (size_t i = 0; i < 4; ++i) {
            const double b = double(i) * PI_D / 2.0 + 3.0 * PI_D / 4.0 + k * first.direction * PI_D / 2.0;
            EXPECT_NEAR(offsets[i].x, first.size * std::cos(b), NEAR) << i;
            EXPECT_NEAR(offsets[i].y, first.size * std::sin(b), NEAR) << i;
          }
        }
      }
    };
    run(f, 4.5);
    ASSERT_NO_FATAL_FAILURE(expectCorner(0));
    run(f, 3.5);
    EXPECT_NEAR(at(bomb).x, 0.0f, 1e-3f);
    EXPECT_NEAR(at(bomb).y, 0.5f * (345.0f + 150.0f), 3.0f) << "halfway at 8 s";
    run(f, 1.5);
    ASSERT_NO_FATAL_FAILURE(expectCorner(1));
    run(f, 7.0);
    EXPECT_NEAR((at(bomb) - at(root)).length(), 0.0f, 1e-3f) << "on the root from 16 s";
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);

    // Only the chickens and the bomb are shot; no anchor is ever killed.
    EXPECT_EQ(wavetest::killUntilWon(f, 5.0), 65);
    EXPECT_EQ(f.gc->state, GameController::WAVE_WON) << "won with the 21 anchors never killed";
    EXPECT_EQ(f.gc->waveStats.enemiesSpawned, 65);
    EXPECT_EQ(f.gc->waveStats.enemiesKilled, 65);
  }
}
