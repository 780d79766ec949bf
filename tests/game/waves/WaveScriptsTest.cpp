// The scripts of waves 0 and 1 on a server and two clients: the same objects in the same order
// with the same ids everywhere, placed from the controller's play field, and the generator
// drawn only where the script draws.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WaveField.h"
#include "engine/core/ChildIterator.h"
#include "engine/net/NetRandom.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverIdle.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/waves/WaveCircus.h"
#include "game/waves/WaveClassicFlag.h"
#include "text/TextId.h"

using wavetest::WaveField;

namespace {

template <class T>
std::vector<T*> childrenOf(OxaBase* o) {
  std::vector<T*> out;
  for (ChildIterator it(o); !it.bEnd; it.advance())
    if (auto* t = dynamic_cast<T*>(static_cast<OxaBase*>(it.current))) out.push_back(t);
  return out;
}

// The layer's children as class names and ids, in order.
std::string roster(OxaBase* layer) {
  std::string s;
  for (ChildIterator it(layer); !it.bEnd; it.advance()) {
    auto* o = static_cast<OxaBase*>(it.current);
    s += o->getRuntimeClass()->name + "#" + std::to_string(o->objectUID) + " ";
  }
  return s;
}

// Frames into the wave's play. The zoom, when given, replaces the wave's own before its script
// runs; the generator as it stood right before the script is kept.
bool playAt(WaveField& f, int32_t wave, float zoom, NetRandom* beforeScript = nullptr, NetRandom* afterScript = nullptr) {
  f.h.asServer([&] {
    GameController::setWave(f.gc, wave);
    OxaBase::netGotoState(f.gc, 5, 0.0);
  });
  f.h.frame();
  if (zoom > 0.0f) f.h.asServer([&] { GameController::setZoom(f.gc, zoom, 1.0f); });
  for (int i = 0; i < 500 && f.gc->state != 6; ++i) {
    if (beforeScript) *beforeScript = f.h.server->random;
    f.h.frame();
  }
  if (afterScript) *afterScript = f.h.server->random;
  return f.runToState(7, 100);
}

}  // namespace

// Wave 0: the main anchor, then per column its anchor and its four chicks, on every peer in the
// same order under the same ids; the generator drawn by the chicks' constructions alone. Each chick enters on a path
// parented to its column anchor from high above its slot (by the field's height) and ends in
// its slot, its row's height above the anchor.
TEST(WaveClassicFlagScript, FlagBuiltInOneOrderAndEntersFromTheFieldsTop) {
  const struct {
    float zoom;
    float height;
  } zooms[] = {{1.0f, 600.0f}, {1.5f, 900.0f}};
  for (auto z : zooms) {
    SCOPED_TRACE(z.zoom);
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(playAt(f, 0, z.zoom, &before, &after));
    // The script draws nothing itself; each chick's construction takes its one shared phase.
    for (int n = 0; n < 32; ++n) before.next();
    EXPECT_TRUE(after == before) << "32 draws, one a chick";
    for (GameController* gc : f.controllers()) {
      auto* w = dynamic_cast<WaveClassicFlag*>(gc->getCurrentWave());
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->titleText, tid::WAVECLASSICFLAG);
      EXPECT_FALSE(w->bKillBonus);
      EXPECT_EQ(roster(gc->enemyLayer), roster(f.gc->enemyLayer));
    }
    std::string kinds;
    for (OxaBase* o : childrenOf<OxaBase>(f.gc->enemyLayer)) kinds += dynamic_cast<EnemyAnchor*>(o) ? "A" : dynamic_cast<Chick*>(o) ? "c" : "?";
    EXPECT_EQ(kinds, "A" + [] {
      std::string s;
      for (int i = 0; i < 8; ++i) s += "Acccc";
      return s;
    }());
    const auto all = childrenOf<OxaBase>(f.gc->enemyLayer);
    for (int i = 0; i < 8; ++i) {
      auto* column = dynamic_cast<EnemyAnchor*>(all[size_t(1 + i * 5)]);
      ASSERT_NE(column, nullptr);
      const float x = float(i) / 7.0f * 500.0f - 250.0f;
      for (int j = 0; j < 4; ++j) {
        auto* chick = dynamic_cast<Chick*>(all[size_t(2 + i * 5 + j)]);
        ASSERT_NE(chick, nullptr);
        auto* entry = dynamic_cast<MoverPath*>(chick->getMoverSequence()->getCurrent());
        ASSERT_NE(entry, nullptr) << i << " " << j;
        EXPECT_EQ(entry->parent.get(), column);
        const float y = 220.0f - float(j) / 3.0f * 200.0f;
        EXPECT_FLOAT_EQ(entry->path.startPoint.x, 2.0f * x);
        EXPECT_FLOAT_EQ(entry->path.startPoint.y, y + 1.15f * z.height / 2.0f);
      }
    }
    f.h.run(5.0);
    for (int i = 0; i < 8; ++i) {
      auto* column = static_cast<EnemyAnchor*>(all[size_t(1 + i * 5)]);
      for (int j = 0; j < 4; ++j) {
        auto* chick = static_cast<Chick*>(all[size_t(2 + i * 5 + j)]);
        const float y = 220.0f - float(j) / 3.0f * 200.0f;
        const Vector3 d = chick->position - column->position;
        EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), y, 1.0f) << "in its slot: " << i << " " << j;
      }
    }
    EXPECT_EQ(f.gc->primaryEnemies, 32) << "the chicks count, the anchors do not";
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// Wave 1: two tracks under the enemies, six pivots placed from the field's width and height,
// one scheduler of six trains; each train a chicken leading chicks, as many as the one draw
// of its train says, each bird with its three orbits, its exit beyond the far edge and its
// removal. Every peer holds the same objects under the same ids.
TEST(WaveCircusScript, TracksPivotsAndTrainsFromTheFieldAndTheDraws) {
  const struct {
    float zoom;
    float width, height;
  } zooms[] = {{1.0f, 800.0f, 600.0f}, {1.5f, 1200.0f, 900.0f}};
  for (auto z : zooms) {
    SCOPED_TRACE(z.zoom);
    WaveField f(2);
    NetRandom replay;
    ASSERT_TRUE(playAt(f, 1, z.zoom, &replay));
    for (GameController* gc : f.controllers()) {
      auto* w = dynamic_cast<WaveCircus*>(gc->getCurrentWave());
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->titleText, tid::WAVECIRCUS);
      EXPECT_TRUE(w->bKillBonus);
      EXPECT_EQ(roster(gc->enemyLayer), roster(f.gc->enemyLayer));
      EXPECT_EQ(roster(gc->lowerEnemyLayer), roster(f.gc->lowerEnemyLayer));
    }
    const auto tracks = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
    ASSERT_EQ(tracks.size(), 2u);
    for (int j = 0; j < 2; ++j) {
      EXPECT_FLOAT_EQ(tracks[size_t(j)]->scrollSpeed, j == 0 ? 0.4f : -0.4f);
      EXPECT_NEAR(tracks[size_t(j)]->headingOffset, j == 0 ? 0.0f : 3.14159265f, 1e-5f);
      EXPECT_EQ(tracks[size_t(j)]->path.segmentCount(), 4) << "four points and the closing segment";
      EXPECT_FLOAT_EQ(tracks[size_t(j)]->path.startPoint.x, 100.0f);
    }
    const auto pivots = childrenOf<EnemyAnchor>(f.gc->enemyLayer);
    ASSERT_EQ(pivots.size(), 6u);
    for (int j = 0; j < 2; ++j)
      for (int k = 0; k < 3; ++k) {
        const float s = j == 0 ? 1.0f : -1.0f;
        const Vector3 p = pivots[size_t(j * 3 + k)]->position;
        EXPECT_NEAR(p.x, s * float(k - 1) * z.width / 4.0f, 1e-3f) << j << k;
        EXPECT_NEAR(p.y, z.height / 8.0f + ((k + j) % 2 == 0 ? 100.0f : -100.0f), 1e-3f) << j << k;
      }
    const auto schedulers = childrenOf<EnemyGroupCappedQueue>(f.gc->enemyLayer);
    ASSERT_EQ(schedulers.size(), 1u);
    EnemyGroupCappedQueue* scheduler = schedulers[0];
    EXPECT_EQ(scheduler->maxActive, 2);
    // Trains in build order: those released already are members, the rest still wait.
    std::vector<EnemyGroupTimedQueue*> trains = childrenOf<EnemyGroupTimedQueue>(scheduler);
    for (EnemyGroupTimedQueue* t : childrenOf<EnemyGroupTimedQueue>(scheduler->getWaiting())) trains.push_back(t);
    ASSERT_EQ(trains.size(), 6u);
    for (size_t n = 0; n < trains.size(); ++n) {
      // The script's one draw a train, then the chicken's construction takes its two and each
      // chick's its one.
      const int length = int(replay.next() % 13u) + 8;
      for (int d = 0; d < 2 + (length - 1); ++d) replay.next();
      std::vector<Enemy*> birds = childrenOf<Enemy>(trains[n]);
      for (Enemy* e : childrenOf<Enemy>(trains[n]->getWaiting())) birds.push_back(e);
      ASSERT_EQ(int(birds.size()), length) << "train " << n;
      EXPECT_NE(dynamic_cast<Viruvor*>(birds[0]), nullptr) << "train " << n;
      for (size_t m = 1; m < birds.size(); ++m) EXPECT_NE(dynamic_cast<Chick*>(birds[m]), nullptr) << n << " " << m;
      // A waiting bird's queued steps: three orbits round its track's pivots, exit, removal.
      Enemy* last = birds.back();
      const auto steps = childrenOf<Mover>(last->getMoverSequence());
      ASSERT_EQ(steps.size(), 5u) << "train " << n;
      const int j = int(n % 2);
      const float s = j == 0 ? 1.0f : -1.0f;
      for (int k = 0; k < 3; ++k) {
        auto* orbit = dynamic_cast<MoverNetPathPoint*>(steps[size_t(k)]);
        ASSERT_NE(orbit, nullptr);
        EXPECT_EQ(orbit->getNetPath(), tracks[size_t(j)]);
        EXPECT_EQ(orbit->parent.get(), pivots[size_t(j * 3 + k)]);
        EXPECT_FLOAT_EQ(orbit->t, -s * 0.1f * float(length - 1));
        EXPECT_EQ(orbit->lifetime, 4.0);
        EXPECT_EQ(orbit->blendStyle, 1);
      }
      auto* exit = dynamic_cast<MoverFixed*>(steps[3]);
      ASSERT_NE(exit, nullptr);
      EXPECT_NEAR(exit->position.x, s * 1.1f * z.width / 2.0f, 1e-3f);
      EXPECT_NEAR(exit->position.y, -s * 100.0f, 1e-3f);
      EXPECT_NE(dynamic_cast<MoverIdle*>(steps[4]), nullptr);
    }
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// Left alone, every bird of wave 1 flies its round and is removed beyond the far edge: the
// wave ends with no kill, no points and no clean sweep, the same on every peer.
TEST(WaveCircusScript, UnshotBirdsLeaveAndTheWaveStillEnds) {
  WaveField f(2);
  ASSERT_TRUE(playAt(f, 1, 0.0f));
  const double start = f.gc->time;
  ASSERT_TRUE(f.runToState(8, 12000)) << "state " << f.gc->state;
  // Three rounds of two trains, each round its birds' release and 16 s of flight at least.
  EXPECT_GT(f.gc->time - start, 3 * 18.0);
  for (GameController* gc : f.controllers()) EXPECT_EQ(gc->enemyLayer->getFirstChild(), nullptr);
  for (PlayerInfo* p : f.players())
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, 0);
  // The last droppings may still fall, each peer moving its own: they go before the comparison.
  f.h.asServer([&] { OxaBase::netDestroyChildren(f.gc->enemyShotLayer); });
  f.h.frames(2);
  EXPECT_EQ(f.h.divergence(), "");
}
