// The food bubble on a server and two clients: the food type from its ten weights, the drop kind
// and picture of each type, the bubble's size from the food's and its own picture; hits that
// only set it wobbling and never end it; the death that lets out one food item of its type; the
// food's bob inside on the clients; and the calls and state copies
// no honest server sends, refused or dropped with a warning, while the server's own bad type is
// its fault.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "UfoField.h"
#include "engine/media/Skin.h"
#include "engine/media/Sound.h"
#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/StandInMedia.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"
#include "game/enemies/Bubble.h"
#include "game/enemies/FoodBubble.h"
#include "game/movers/MoverFixed.h"
#include "game/pickups/CollectibleFood.h"
#include "platform/d3dx/D3DX8Math.h"

using enemytest::UfoField;
using sessiontest::TestGameObject;

namespace {

class BubbleField : public UfoField {
 public:
  BubbleField() : UfoField(2) {}
  // Server code as the droid waves make one, with the type their draw gave.
  FoodBubble* bubble(Vector3 at, int32_t type) {
    FoodBubble* b = nullptr;
    asServer([&] {
      b = ::spawn<FoodBubble>(gc->enemyLayer, [&](FoodBubble* o) {
        FoodBubble::construct(o, type);
      });
      MoverSequence::placeAt(b->getMoverSequence(), at, 0.0f, nullptr);
    });
    frames(2);
    return b;
  }
  int food(GameController* view, int32_t type) {
    int n = 0;
    for (CollectibleFood* item : all<CollectibleFood>(view->collectibleLayer)) n += item->foodType == type;
    return n;
  }
};

}  // namespace

// A draw r of 0 to 709 gives the first type whose running weight reaches r: type 0 takes 0 to
// 100 (101 draws), type 9 the last 24, every other type its weight. (The wave's tests replay
// the shared draws of its bubbles.)
TEST(FoodBubbleWeights, TheDrawsOfEachType) {
  const struct {
    int32_t r, type;
  } table[] = {{0, 0},   {100, 0}, {101, 1}, {110, 1}, {111, 2}, {160, 2}, {161, 3}, {560, 6},
               {561, 7}, {635, 7}, {636, 8}, {685, 8}, {686, 9}, {709, 9}};
  for (const auto& row : table) EXPECT_EQ(FoodBubble::foodTypeOfDraw(row.r), row.type) << row.r;
  std::array<int, FoodBubble::FOOD_TYPES> draws{};
  for (int32_t r = 0; r < FoodBubble::WEIGHT_SUM; ++r) ++draws[size_t(FoodBubble::foodTypeOfDraw(r))];
  EXPECT_EQ(draws, (std::array<int, 10>{101, 10, 50, 100, 100, 100, 100, 75, 50, 24}));
}

// Half again as large as the food's larger side, by the bubble's height; no height, no size.
TEST(FoodBubbleSize, ScaleByTheFoodsLargerSideAndTheBubblesHeight) {
  const struct {
    float w, h, bubble, scale;
  } table[] = {{40, 40, 64, 0.9375f}, {40, 20, 64, 0.9375f}, {20, 48, 64, 1.125f}, {40, 40, 0, 0.0f}};
  for (const auto& r : table) EXPECT_FLOAT_EQ(FoodBubble::scaleOf(r.w, r.h, r.bubble), r.scale) << r.w << " x " << r.h;
}

// Each type shows its own food frame inside, carries the one drop kind of that food, and the
// bubble takes the size of the food on every peer.
TEST(FoodBubbleTypes, PictureDropAndSizeOfEachType) {
  const int32_t kinds[10] = {16, 2, 5, 11, 12, 13, 14, 10, 9, 8};
  BubbleField f;
  for (int32_t type = 0; type < 10; ++type) {
    SCOPED_TRACE(type);
    EXPECT_EQ(FoodBubble::dropKindOf(type), kinds[type]);
    FoodBubble* b = f.bubble({float(type) * 60.0f - 300.0f, 100, 0}, type);
    Skin* food = findSkin(("food:" + std::to_string(type)).c_str());
    ASSERT_NE(food, nullptr);
    for (FoodBubble* copy : f.copies(b)) {
      EXPECT_EQ(copy->foodSprite.pSkin, food);
      EXPECT_EQ(copy->pSkin, findSkin("bubble:0"));
      for (int k = 0; k < Enemy::DROP_KINDS; ++k) {
        EXPECT_EQ(copy->dropChance[size_t(k)], k == kinds[type] ? 1.0f : 0.0f) << k;
        EXPECT_EQ(copy->dropCount[size_t(k)], k == kinds[type] ? 1 : 0) << k;
      }
      EXPECT_FLOAT_EQ(copy->bubbleScale, FoodBubble::scaleOf(food->width, food->height, copy->pSkin->height));
      EXPECT_FLOAT_EQ(copy->scale.x, copy->bubbleScale);
      EXPECT_EQ(copy->hitPoints, 1);
      ASSERT_EQ(BasicLink::count(&copy->hitSpheres), 1);
      auto* sphere = static_cast<HitSphere*>(copy->hitSpheres.getFirstChild());
      EXPECT_EQ(sphere->localRadius, 50.0f);
      EXPECT_FLOAT_EQ(sphere->radius, 50.0f * copy->bubbleScale) << "with the bubble's size";
      EXPECT_EQ(sphere->damageFactor, 0.0f);
    }
    EXPECT_EQ(FoodBubble::dropKindOf(-1), -1);
    EXPECT_EQ(FoodBubble::dropKindOf(10), -1);
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// Shots of any strength never end it: each one deals nothing, glops and restarts the wobble at
// full strength on every peer, the clients squashing their picture by it while the shared scale
// stays; within a second it has settled.
TEST(FoodBubbleHits, HitsOnlyWobbleIt) {
  BubbleField f;
  const std::vector<TestGameObject*> ships = f.giveShips({{0, -200, 0}, {200, -200, 0}});
  FoodBubble* b = f.bubble({0, 100, 0}, 3);
  const uint32_t id = uint32_t(b->objectUID);
  Sound* glop = f.session->media->sound("bubbleGlop");
  for (int32_t damage : {10, 5000, 1 << 24}) {
    SCOPED_TRACE(damage);
    glop->lastStartTime = -1e9;
    f.run(0.5);
    f.hit(b, ships[0], damage, 0x40);
    f.frames(1);
    const std::vector<FoodBubble*> all = f.copies(b);
    for (FoodBubble* copy : all) {
      EXPECT_EQ(copy->hitPoints, 1);
      EXPECT_GT(copy->wobble.value, 0.97f) << "back to full strength";
      EXPECT_FLOAT_EQ(copy->scale.x, copy->bubbleScale);
    }
    EXPECT_FLOAT_EQ(all[0]->getPreXform()._11, 1.0f) << "the server draws nothing";
    for (size_t k = 1; k < all.size(); ++k)
      EXPECT_FLOAT_EQ(all[k]->getPreXform()._22, 1.0f / Bubble::squashOf(all[k]->wobble.value));
    EXPECT_GT(glop->lastStartTime, -1e9);
  }
  f.run(1.1);
  for (FoodBubble* copy : f.copies(b)) EXPECT_EQ(copy->wobble.value, 0.0f);
  EXPECT_TRUE(f.alive(b, id));
  EXPECT_EQ(f.h.divergence(), "");
}

// Killed (by its train, with no killer) it lets out exactly one food item of its type on every
// peer, whatever the power-up and gift rolls of the base would be. (Off screen the base lets out
// nothing; a headless peer has no view to be off.)
TEST(FoodBubbleDeath, OneFoodItemOfItsType) {
  for (int32_t type : {0, 1, 7, 9}) {
    SCOPED_TRACE(type);
    BubbleField f;
    f.giveShips({{0, -200, 0}, {200, -200, 0}});
    FoodBubble* b = f.bubble({0, 100, 0}, type);
    f.asServer([&] { Enemy::die(b, nullptr); });
    f.frames(2);
    for (GameController* gc : f.controllers()) {
      EXPECT_EQ(f.food(gc, type), 1);
      EXPECT_EQ(int(UfoField::all<OxaBase>(gc->collectibleLayer).size()), 1) << "nothing else";
    }
    EXPECT_EQ(f.gc->waveStats.enemiesKilled, 1);
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// On the clients the food bobs 2 up and down at 4 radians a second inside the still bubble.
TEST(FoodBubbleLook, TheFoodBobsInsideOnTheClients) {
  BubbleField f;
  FoodBubble* b = f.bubble({30, 100, 0}, 0);
  FoodBubble* mine = f.copies(b)[1];
  float lowest = 200.0f, highest = 0.0f;
  for (int i = 0; i < 200; ++i) {
    f.frames(1);
    EXPECT_EQ(mine->position.y, 100.0f) << "the bubble itself stays";
    EXPECT_EQ(mine->foodSprite.position.x, 30.0f);
    lowest = std::min(lowest, mine->foodSprite.position.y);
    highest = std::max(highest, mine->foodSprite.position.y);
  }
  EXPECT_NEAR(lowest, 98.0f, 0.01f);
  EXPECT_NEAR(highest, 102.0f, 0.01f);
}

namespace {

using hostilecall::Field;

class FoodBubbleMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    bubble = new FoodBubble();
    server.registerObject(bubble);
    notABubble = new MoverFixed();
    server.registerObject(notABubble);
  }
  FoodBubble* bubble = nullptr;
  MoverFixed* notABubble = nullptr;
};

}  // namespace

// A food type outside 0 to 9 in a construct call is refused where it is read, with a warning;
// the bubble stays without a type.
TEST_F(FoodBubbleMessageTest, AConstructionWithATypeOutsideTheTableIsRefused) {
  for (int32_t type : {-1, 10, 1 << 20}) {
    const uint32_t refused = client.refusedMessages;
    const int warnings = env.countInLog("WARNING: FoodBubbleConstructRPC::serializeArgs(): food type");
    deliver("FoodBubbleConstructRPC", bubble, {Field::integer(type)});
    EXPECT_EQ(client.refusedMessages - refused, 1u) << type;
    EXPECT_EQ(env.countInLog("WARNING: FoodBubbleConstructRPC::serializeArgs(): food type") - warnings, 1) << type;
  }
  EXPECT_EQ(onClient(bubble)->foodType, FoodBubble::NO_TYPE);
  EXPECT_EQ(onClient(bubble)->getMoverSequence(), nullptr) << "nothing constructed";
}

// Its calls to an object of another class or to none, and from a client, are dropped with one
// warning each; nothing runs.
TEST_F(FoodBubbleMessageTest, ForgedCallsAreDroppedWithAWarning) {
  for (const char* call : {"FoodBubbleConstructRPC", "FoodBubbleOnHitNoDamageRPC"}) {
    SCOPED_TRACE(call);
    const bool bConstruct = std::string(call) == "FoodBubbleConstructRPC";
    for (OxaBase* target : {static_cast<OxaBase*>(notABubble), static_cast<OxaBase*>(nullptr)}) {
      const int warnings = env.countInLog("WARNING: ");
      if (bConstruct)
        deliver(call, target, {Field::integer(2)});
      else
        deliver(call, target, {Field::pointer(nullptr), Field::half(0.0f), Field::half(0.0f)});
      EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1) << (target ? "another class" : "none");
    }
    const int warnings = env.countInLog("WARNING: ");
    deliverFromClient(call, bubble);
    EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1) << "from a client";
  }
  EXPECT_EQ(onClient(bubble)->getMoverSequence(), nullptr);
  EXPECT_EQ(onClient(bubble)->wobble.value, 0.0f);
}

// A state copy naming a type outside 0 to 9 is refused with a warning and the client keeps its
// type; the server's own bad type at post-replicate is the program's fault.
TEST(FoodBubbleTypes, AStateCopyWithATypeOutsideTheTableIsRefused) {
  BubbleField f;
  FoodBubble* b = f.bubble({0, 100, 0}, 4);
  FoodBubble* mine = f.copies(b)[1];
  for (int32_t wild : {-3, 10, 99}) {
    SCOPED_TRACE(wild);
    const int warnings = f.h.env.countInLog("WARNING: FoodBubble::serializeState(): food type");
    Packet p;
    f.asServer([&] {
      b->foodType = wild;
      b->serializeState(&p);
      b->foodType = 4;
    });
    p.rewindToRead();
    f.h.clients[0]->makeCurrent();
    mine->serializeState(&p);
    NetRole::clearCurrent();
    EXPECT_EQ(f.h.env.countInLog("WARNING: FoodBubble::serializeState(): food type") - warnings, 1);
    EXPECT_EQ(mine->foodType, 4);
  }
  f.asServer([&] {
    b->foodType = 12;
    EXPECT_DEATH(b->netPostReplicate(), "Unknown type.");
    b->foodType = 4;
  });
  // The same type at a client's post-replicate, as a hostile server's call would bring it, only
  // warns and leaves the picture as it was.
  mine->foodType = 12;
  Skin* had = mine->foodSprite.pSkin;
  const int warnings = f.h.env.countInLog("WARNING: FoodBubble::netPostReplicate()");
  f.h.clients[0]->makeCurrent();
  mine->netPostReplicate();
  NetRole::clearCurrent();
  EXPECT_EQ(f.h.env.countInLog("WARNING: FoodBubble::netPostReplicate()") - warnings, 1);
  EXPECT_EQ(mine->foodSprite.pSkin, had);
  mine->foodType = 4;
  EXPECT_EQ(f.h.divergence(), "");
}
