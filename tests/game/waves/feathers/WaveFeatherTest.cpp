// The feather chapter's waves on a server and two clients: the belts' speed by variant, the
// feathers' size and coin by their draws; the start every one of them shares (the view turned
// to a drawn angle at zoom 2, the texts by the wave's place in the chapter, a gift box falling
// in from a drawn point along the top, four draws in that order on every peer); the belt's
// forty items with the bombs at 10, 20 and 30, a quarter faster with a blast of half the
// field's width; the ambush's fourteen feathers among twenty-six flocks of three to seven
// chickens, single file a quarter faster; and the remark of waves 33 and 36 in a game of one
// local player alone.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/waves/ShipLines.h"
#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "engine/net/NetRandom.h"
#include "game/enemies/Bomb.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Feather.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverLinear.h"
#include "game/movers/MoverSequence.h"
#include "game/pickups/CollectibleGift.h"
#include "game/waves/feathers/WaveFeatherAmbush.h"
#include "game/waves/feathers/WaveFeatherBelt.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::drawF;
using wavetest::drawI;
using wavetest::membersOf;
using wavetest::WaveField;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Where an item's sequence starts it: its first mover, whether it has begun or still waits.
Vector3 startOfSequence(Enemy* e) {
  MoverSequence* s = e->getMoverSequence();
  auto* start = dynamic_cast<MoverFixed*>(s->getPrevious());
  if (!start) start = wavetest::moverOf<MoverFixed>(s);
  return start ? start->position : Vector3(1e9f, 1e9f, 0.0f);
}

// The wave of the row made and started on the server (the state's entry runs the start at
// once) and its frames run; the server's generator and the field as they stood right before.
bool playToItsStart(WaveField& f, int32_t wave, NetRandom* before, EdgeRect* field) {
  *before = f.h.server->random;
  *field = f.gc->getPlayfieldBounds();
  f.h.asServer([&] {
    GameController::setWave(f.gc, wave);
    OxaBase::netGotoState(f.gc, GameController::NEW_WAVE, 0.0);
  });
  return f.gc->getCurrentWave() != nullptr && f.gc->state == GameController::NEW_WAVE;
}

}  // namespace

// The drift speed by variant (the campaign's and beyond), the feathers' size over the draw r,
// the coin by size, the bombs' items and the ambush's feathers.
TEST(WaveFeatherRules, SpeedsSizesCoinsAndItems) {
  const struct {
    int32_t variant;
    float speed;
  } speeds[] = {{0, 150.0f},   {1, 162.5f}, {2, 175.0f}, {3, 187.5f}, {4, 200.0f},  {5, 212.5f},
                {6, 225.0f},   {7, 237.5f}, {8, 250.0f}, {9, 250.0f}, {-1, 150.0f}};
  for (const auto& c : speeds) EXPECT_FLOAT_EQ(WaveFeatherBelt::speedOf(c.variant), c.speed) << c.variant;

  const struct {
    float r, size;
    int32_t coin;
  } sizes[] = {{0.0f, 0.25f, 1},      {0.1f, 0.3925f, 1},   {0.1834f, 0.49987f, 1}, {0.1836f, 0.50012f, 2},
               {0.2929f, 0.625f, 2},  {0.4226f, 0.74997f, 2}, {0.4227f, 0.75003f, 3}, {0.5f, 0.8125f, 3},
               {0.99f, 0.999925f, 3}};
  for (const auto& c : sizes) {
    SCOPED_TRACE(c.r);
    const float s = WaveFeatherBelt::sizeOf(c.r);
    EXPECT_NEAR(s, c.size, 2e-5f);
    EXPECT_EQ(WaveFeatherBelt::coinTypeOf(s), c.coin);
  }
  const struct {
    float size;
    int32_t coin;
  } coins[] = {{0.25f, 1}, {0.4999f, 1}, {0.5f, 2}, {0.7499f, 2}, {0.75f, 3}, {0.999f, 3}};
  for (const auto& c : coins) EXPECT_EQ(WaveFeatherBelt::coinTypeOf(c.size), c.coin) << c.size;

  std::vector<int> bombs, feathers;
  for (int i = 0; i < 40; ++i) {
    if (WaveFeatherBelt::isBomb(i)) bombs.push_back(i);
    if (WaveFeatherAmbush::isFeather(i)) feathers.push_back(i);
  }
  EXPECT_EQ(bombs, (std::vector<int>{10, 20, 30}));
  ASSERT_EQ(feathers.size(), 14u);
  EXPECT_EQ(feathers.front(), 0);
  EXPECT_EQ(feathers.back(), 39);
}

// Every wave of the chapter starts alike on every peer: its texts by its place, the view angle
// the first draw, zoom 2, and the gift box from the next draws (its x along 0.9 of the field
// as it stood before this wave's zoom, 50 above the top, its type, its falling speed), four
// draws and no more; the controller then turns to the angle.
TEST(WaveFeatherStart, TurnedViewAndGiftBoxFromFourDrawsOnEveryPeer) {
  const struct {
    int32_t wave;
    int32_t header, title, subtitle;
  } waves[] = {{30, tid::WAVEFEATHERBELT1, tid::WAVEFEATHERBELT2, tid::WAVEFEATHERBELT3},
               {31, 0, tid::WAVEFEATHERBELT2, tid::WAVEFEATHERBELT3},
               {32, 0, tid::WAVEFEATHERAMBUSH2, tid::WAVEFEATHERAMBUSH3},
               {34, 0, tid::WAVEFEATHERBELT2B, 0},
               {35, 0, tid::WAVEFEATHERAMBUSH2, tid::WAVEFEATHERAMBUSH3},
               {37, 0, tid::WAVEFEATHERBELT2C, 0}};
  for (const auto& c : waves) {
    SCOPED_TRACE(c.wave);
    WaveField f(2);
    // Weapons strong enough for the chapter: the controller hands out no catch-up power-ups,
    // whose places it would draw right after the start.
    f.giveShips();
    for (PlayerInfo* p : f.players())
      f.h.asServer([&] {
        PlayerObject::setWeapon(static_cast<PlayerObject*>(p->ship.get()), ShipWeapon::TYPE_MACHINE_GUN, 2);
      });
    f.h.frames(2);
    NetRandom before;
    EdgeRect field{};
    ASSERT_TRUE(playToItsStart(f, c.wave, &before, &field));
    const NetRandom started = f.h.server->random;
    f.h.frames(2);
    NetRandom replay = before;
    const float view = drawF(replay, 2.0f * PI);
    const float x = 0.9f * field.left + drawF(replay, 0.9f * field.right - 0.9f * field.left);
    replay.next();  // the gift's type
    const float fall = 50.0f + drawF(replay, 50.0f);
    EXPECT_EQ(wavetest::drawsBetween(before, started), 4);
    EXPECT_TRUE(replay == started);
    for (GameController* gc : f.controllers()) {
      Wave* w = gc->getCurrentWave();
      ASSERT_NE(w, nullptr);
      EXPECT_FLOAT_EQ(w->viewAngle, view);
      EXPECT_FLOAT_EQ(w->zoom, 2.0f);
      EXPECT_EQ(w->headerText, c.header);
      EXPECT_EQ(w->titleText, c.title);
      EXPECT_EQ(w->subtitleText, c.subtitle);
      EXPECT_TRUE(w->bKillBonus);
      EXPECT_EQ(w->variant, c.wave - 30);
      const std::vector<CollectibleGift*> gifts = childrenOf<CollectibleGift>(gc->collectibleLayer);
      ASSERT_EQ(gifts.size(), 1u);
      EXPECT_NEAR(gifts[0]->velocity.y, -fall, 0.05f);
      EXPECT_NEAR(gifts[0]->position.x, x, 0.5f);
      // Fallen a few frames since.
      EXPECT_LE(gifts[0]->position.y, field.top + 50.0f + 0.5f);
      EXPECT_GE(gifts[0]->position.y, field.top + 50.0f - 0.1f * fall);
      EXPECT_TRUE(CollectibleGift::isGiftType(gifts[0]->giftType));
      EXPECT_EQ(gifts[0]->giftType, childrenOf<CollectibleGift>(f.gc->collectibleLayer)[0]->giftType);
    }
    f.h.run(3.5);
    for (GameController* gc : f.controllers())
      EXPECT_NEAR(std::remainder(gc->viewAngle.value - view, 2.0f * PI), 0.0f, 1e-2f) << "turned to it";
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// A belt on every peer, at each of the campaign's variants: one queue of one item every 0.2 s
// holding forty items in the order of their draws, o (the point along the entry line), r (the
// size), c (the coin), then a feather's two draws or the bomb's one; bombs at 10, 20 and 30 with
// a blast of half the field's width, a quarter faster than the feathers, straight along the
// drift; feathers at the variant's speed along the drift, scaled by the size times the zoom,
// with the coin of their size when c is 0.
TEST(WaveFeatherBeltScript, FortyItemsAtTheVariantsSpeed) {
  for (int32_t wave : {30, 31, 33, 34, 36, 37}) {
    SCOPED_TRACE(wave);
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playAt(f, wave, 0.0f, &before, &after));
    auto* w = dynamic_cast<WaveFeatherBelt*>(f.gc->getCurrentWave());
    ASSERT_NE(w, nullptr);
    const float v = WaveFeatherBelt::speedOf(wave - 30);
    const float drift = w->viewAngle + PI;
    const EdgeRect field = f.gc->getPlayfieldBounds();
    EXPECT_FLOAT_EQ(field.right - field.left, 1600.0f) << "at zoom 2";
    const EdgeRect grown = WaveFeatherBelt::grownField(field, 2.0f);
    EXPECT_FLOAT_EQ(grown.right, field.right + 256.0f);
    const WaveFeatherBelt::EntryLine line = WaveFeatherBelt::entryLineOf(drift, field);

    ASSERT_EQ(childrenOf<OxaBase>(f.gc->enemyLayer).size(), 1u) << "the queue alone";
    auto* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
    EXPECT_NEAR(queue->releaseIntervalMin, 0.2, 1e-4);
    EXPECT_NEAR(queue->releaseIntervalMax, 0.2, 1e-4);
    const std::vector<Enemy*> members = membersOf(queue);
    ASSERT_EQ(members.size(), 40u);

    NetRandom replay = before;
    int coins = 0;
    for (int i = 0; i < 40; ++i) {
      SCOPED_TRACE("item " + std::to_string(i));
      const Vector3 start = WaveFeatherBelt::startOf(line, drawF(replay, line.length) - line.length / 2.0f, drift, grown);
      const float s = WaveFeatherBelt::sizeOf(drawF(replay, 1.0f));
      const int32_t coin = drawI(replay, 3) == 0 ? WaveFeatherBelt::coinTypeOf(s) : 0;
      if (WaveFeatherBelt::isBomb(i)) {
        replay.next();  // the bomb's tilt
        auto* bomb = dynamic_cast<Bomb*>(members[size_t(i)]);
        ASSERT_NE(bomb, nullptr);
        EXPECT_NEAR(bomb->blastRadius, 800.0f, 0.5f);
        auto* line2 = wavetest::moverOf<MoverLinear>(bomb->getMoverSequence());
        ASSERT_NE(line2, nullptr);
        EXPECT_TRUE(line2->bRemoveOwnerOutside);
        EXPECT_NEAR(line2->velocity.length(), 1.25f * v, 0.5f);
        EXPECT_NEAR(std::remainder(std::atan2(line2->velocity.y, line2->velocity.x) - drift, 2.0f * PI), 0.0f, 3e-3f);
        const Vector3 at = startOfSequence(bomb);
        EXPECT_NEAR(at.x, start.x, 1.0f);
        EXPECT_NEAR(at.y, start.y, 1.0f);
        continue;
      }
      replay.next();  // the feather's roll
      replay.next();  // and its turn
      auto* feather = dynamic_cast<Feather*>(members[size_t(i)]);
      ASSERT_NE(feather, nullptr);
      coins += coin != 0;
      for (Feather* copy : f.copies(feather)) {
        EXPECT_EQ(copy->coinType, coin);
        EXPECT_NEAR(copy->velocity.length(), v, 0.3f);
        EXPECT_NEAR(std::remainder(std::atan2(copy->velocity.y, copy->velocity.x) - drift, 2.0f * PI), 0.0f, 3e-3f);
        EXPECT_NEAR(copy->scale.x, s * 2.0f, 2e-3f);
        if (i == 0) continue;  // the first is on its way already
        EXPECT_NEAR(copy->position.x, start.x, 1.0f);
        EXPECT_NEAR(copy->position.y, start.y, 1.0f);
      }
    }
    std::printf("wave %d: %d of 37 feathers carry a coin\n", wave, coins);
    EXPECT_TRUE(replay == after) << "the script draws this and no more";
    EXPECT_EQ(wavetest::drawsBetween(before, after), 37 * 5 + 3 * 4);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// An ambush on every peer: one queue of one item every 0.375 s; items 0, 3, ... 39 feathers
// (o, r, c and their two draws), the others flocks (o, n, k0 and each chicken's two draws) of 3
// to 7 chickens of 400 hit points released 0.25 s apart, their skins running on from k0, eyes on
// the player, each from the item's point straight along the drift at 1.25 times the speed.
TEST(WaveFeatherAmbushScript, FeathersAmongFlocksOfChickens) {
  for (int32_t wave : {32, 35}) {
    SCOPED_TRACE(wave);
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playAt(f, wave, 0.0f, &before, &after));
    auto* w = dynamic_cast<WaveFeatherAmbush*>(f.gc->getCurrentWave());
    ASSERT_NE(w, nullptr);
    const float v = WaveFeatherBelt::speedOf(wave - 30);
    const float drift = w->viewAngle + PI;
    const EdgeRect field = f.gc->getPlayfieldBounds();
    const EdgeRect grown = WaveFeatherBelt::grownField(field, 2.0f);
    const WaveFeatherBelt::EntryLine line = WaveFeatherBelt::entryLineOf(drift, field);

    ASSERT_EQ(childrenOf<OxaBase>(f.gc->enemyLayer).size(), 1u) << "the queue alone";
    auto* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
    EXPECT_NEAR(queue->releaseIntervalMin, 0.375, 1e-4);
    EXPECT_NEAR(queue->releaseIntervalMax, 0.375, 1e-4);
    const std::vector<Enemy*> members = membersOf(queue);
    ASSERT_EQ(members.size(), 40u);

    NetRandom replay = before;
    int chickens = 0;
    for (int i = 0; i < 40; ++i) {
      SCOPED_TRACE("item " + std::to_string(i));
      const Vector3 start = WaveFeatherBelt::startOf(line, drawF(replay, line.length) - line.length / 2.0f, drift, grown);
      if (WaveFeatherAmbush::isFeather(i)) {
        const float s = WaveFeatherBelt::sizeOf(drawF(replay, 1.0f));
        const int32_t coin = drawI(replay, 3) == 0 ? WaveFeatherBelt::coinTypeOf(s) : 0;
        replay.next();
        replay.next();
        auto* feather = dynamic_cast<Feather*>(members[size_t(i)]);
        ASSERT_NE(feather, nullptr);
        EXPECT_EQ(feather->coinType, coin);
        EXPECT_NEAR(feather->velocity.length(), v, 0.3f);
        EXPECT_NEAR(feather->scale.x, s * 2.0f, 2e-3f);
        continue;
      }
      auto* flock = dynamic_cast<EnemyGroupTimedQueue*>(members[size_t(i)]);
      ASSERT_NE(flock, nullptr);
      EXPECT_NEAR(flock->releaseIntervalMin, 0.25, 1e-4);
      EXPECT_NEAR(flock->releaseIntervalMax, 0.25, 1e-4);
      const int n = drawI(replay, 5) + 3;
      const int k0 = drawI(replay, 48);
      const std::vector<Enemy*> flockMembers = membersOf(flock);
      ASSERT_EQ(int(flockMembers.size()), n);
      for (int j = 0; j < n; ++j) {
        replay.next();
        replay.next();
        auto* chicken = dynamic_cast<Viruvor*>(flockMembers[size_t(j)]);
        ASSERT_NE(chicken, nullptr);
        EXPECT_EQ(chicken->getRuntimeClass(), Viruvor::staticRuntimeClass());
        EXPECT_EQ(chicken->hitPoints, 400);
        EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
        EXPECT_EQ(chicken->skinVariant, k0 + j);
        EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
        auto* straight = wavetest::moverOf<MoverLinear>(chicken->getMoverSequence());
        ASSERT_NE(straight, nullptr);
        EXPECT_TRUE(straight->bRemoveOwnerOutside);
        EXPECT_NEAR(straight->velocity.length(), 1.25f * v, 0.5f);
        EXPECT_NEAR(std::remainder(std::atan2(straight->velocity.y, straight->velocity.x) - drift, 2.0f * PI), 0.0f,
                    3e-3f);
        if (i > 1) {
          const Vector3 at = startOfSequence(chicken);
          EXPECT_NEAR(at.x, start.x, 1.0f);
          EXPECT_NEAR(at.y, start.y, 1.0f);
        }
        ++chickens;
      }
    }
    std::printf("wave %d: %d chickens\n", wave, chickens);
    EXPECT_GE(chickens, 26 * 3);
    EXPECT_LE(chickens, 26 * 7);
    EXPECT_TRUE(replay == after) << "the script draws this and no more";
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// The ship's remarks of waves 33 and 36 come in a local game of one player alone; a networked
// game and the other belts say nothing, and the scripts draw the same either way.
TEST(WaveFeatherBeltScript, TheShipRemarksInTheChaptersFourthAndSeventhWaveOfALocalGame) {
  for (const wavetest::ShipLines& c : {wavetest::ShipLines{33, tid::BUBBLEPILLOWS}, wavetest::ShipLines{36, tid::BUBBLEFEATHEREND},
                                       wavetest::ShipLines{34, 0}})
    wavetest::expectTheShipsLinesInALocalGameOnly(c);
}
