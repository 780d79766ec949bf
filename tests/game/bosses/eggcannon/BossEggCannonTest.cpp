// The egg cannon of wave 29 on a server and two clients: its back part (its own frame at three
// times the size, in the lowest layer, following it), its five spheres, its timetable (in over
// 4 s, at rest to 7 s, out to 11 s, then gone without points) and hits that do nothing; the part
// leaving with the cannon; and calls and state copies no honest server sends.
#include <gtest/gtest.h>

#include <string>

#include "../../waves/WaveField.h"
#include "../../waves/WaveProbe.h"
#include "engine/core/ObjectRef.h"
#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/app/GameState.h"
#include "game/bosses/eggcannon/BossEggCannonA.h"
#include "game/bosses/eggcannon/BossEggCannonPart.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"

using wavetest::WaveField;

namespace {

constexpr float ZOOM = 3.0f;

struct CannonField : WaveField {
  CannonField() : WaveField(2) {
    for (auto& c : h.clients) c->bSilent = true;
    gameState->settings.detail = 1;
    giveShips();
    h.asServer([&] { GameController::setZoom(gc, ZOOM, 0.0f); });
    h.frames(2);
  }
  BossEggCannonA* make() {
    BossEggCannonA* cannon = nullptr;
    h.asServer([&] {
      cannon = spawn<BossEggCannonA>(gc->enemyLayer, [](BossEggCannonA* c) { BossEggCannonA::construct(c); });
    });
    return cannon;
  }
};

}  // namespace

// The part shows its frame at scale 3 before anything places it, takes no hits, and is nobody's
// enemy.
TEST(BossEggCannonPart, ShowsTheBackFrameAtThreeTimesItsSize) {
  CannonField f;
  BossEggCannonPart part;
  EXPECT_EQ(part.pSkin, findSkin("bossEggCannon:0"));
  EXPECT_EQ(part.scale.x, 3.0f);
  EXPECT_EQ(part.scale.y, 3.0f);
  EXPECT_EQ(dynamic_cast<GameObject*>(static_cast<OxaBase*>(&part)), nullptr);
}

// Every peer's cannon follows one timetable from its construction: it glides in from 0.75 W to
// 110 zoom inside the edge over 4 s, rests to 7 s, glides out by 11 s and is then gone without
// points; its part stands where it stands throughout. Shots at it deal nothing.
TEST(BossEggCannonPeers, GlidesInRestsGlidesOutAndLeaves) {
  CannonField f;
  BossEggCannonA* cannon = f.make();
  f.h.frames(1);
  const float w = 800.0f * ZOOM;
  const float outside = 0.75f * w, rest = w / 2.0f - 110.0f * ZOOM;
  for (BossEggCannonA* copy : f.copies(cannon)) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->pSkin, findSkin("bossEggCannon:1"));
    EXPECT_EQ(copy->scale.x, ZOOM);
    EXPECT_EQ(copy->hitPoints, 0);
    ASSERT_NE(copy->getPart(), nullptr);
    EXPECT_EQ(wavetest::childrenOf<HitSphere>(&copy->hitSpheres).size(), 5u);
  }
  for (size_t i = 0; i < f.controllers().size(); ++i) {
    auto parts = wavetest::childrenOf<BossEggCannonPart>(f.controllers()[i]->effectLayer);
    ASSERT_EQ(parts.size(), 1u) << "in the lowest layer";
    EXPECT_EQ(parts[0], f.copies(cannon)[i]->getPart());
  }
  const struct {
    double at;
    float low, high;  // where x lies then
  } timetable[] = {
      {0.5, rest, outside - 1.0f},   {2.0, rest + 1.0f, outside - 100.0f}, {4.05, rest - 0.5f, rest + 0.5f},
      {5.5, rest - 0.5f, rest + 0.5f}, {6.95, rest - 0.5f, rest + 0.5f},   {9.0, rest + 1.0f, outside - 1.0f},
      {10.95, outside - 40.0f, outside + 0.5f},
  };
  double at = 0.01;
  GameObject* ship = dynamic_cast<GameObject*>(f.players()[0]->ship.get());
  const int32_t score = f.players()[0]->score;
  for (const auto& t : timetable) {
    f.h.run(t.at - at);
    at = t.at;
    for (BossEggCannonA* copy : f.copies(cannon)) {
      EXPECT_GE(copy->position.x, t.low) << t.at;
      EXPECT_LE(copy->position.x, t.high) << t.at;
      EXPECT_EQ(copy->position.y, 0.0f) << t.at;
      EXPECT_EQ(copy->rotation.z, 0.0f) << t.at;
      EXPECT_EQ(copy->getPart()->position.x, copy->position.x) << t.at;
    }
    // A hit does nothing: no damage, no death, no hit effect on the clients.
    auto* sphere = static_cast<HitSphere*>(cannon->hitSpheres.getFirstChild());
    f.h.asServer([&] { HitSphere::damageOwner(sphere, ship, 100000, 0x80, cannon->position.x, cannon->position.y, 0); });
    f.h.frames(1);
    at += 0.01;
    for (auto& c : f.h.clients) EXPECT_TRUE(wavetest::childrenOf<OxaBase>(f.h.on(*c, f.gc)->topEffectLayer).empty()) << t.at;
    EXPECT_EQ(cannon->hitPoints, 0);
  }
  ObjectRef watch, part;
  watch.setTarget(cannon);
  part.setTarget(cannon->getPart());
  f.h.run(11.1 - at);
  EXPECT_EQ(watch.get(), nullptr) << "gone 11 s after its construction";
  EXPECT_EQ(part.get(), nullptr) << "its part went with it";
  for (GameController* gc : f.controllers()) {
    EXPECT_TRUE(wavetest::childrenOf<BossEggCannon>(gc->enemyLayer).empty());
    EXPECT_TRUE(wavetest::childrenOf<BossEggCannonPart>(gc->effectLayer).empty());
  }
  EXPECT_EQ(f.players()[0]->score, score) << "no points";
  EXPECT_EQ(f.h.divergence(), "");
}

// A cannon destroyed on the server takes its part along on every peer.
TEST(BossEggCannonPeers, PartLeavesWithTheCannon) {
  CannonField f;
  BossEggCannonA* cannon = f.make();
  f.h.run(1.0);
  ObjectRef part;
  part.setTarget(cannon->getPart());
  ASSERT_NE(part.get(), nullptr);
  f.h.asServer([&] { cannon->bDeleted = true; });
  f.h.frames(2);
  EXPECT_EQ(part.get(), nullptr);
  for (GameController* gc : f.controllers()) EXPECT_TRUE(wavetest::childrenOf<BossEggCannonPart>(gc->effectLayer).empty());
  EXPECT_EQ(f.h.divergence(), "");
}

namespace {
class EggCannonMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    cannon = new BossEggCannonA();
    server.registerObject(cannon);
    part = new BossEggCannonPart();
    server.registerObject(part);
    stranger = new BossEggCannonA();
    server.registerObject(stranger);
  }
  BossEggCannonA* cannon = nullptr;
  BossEggCannonPart* part = nullptr;
  BossEggCannonA* stranger = nullptr;
};
}  // namespace

// A copy whose part is of another class or whose hit points are below 0 is refused whole; an
// honest one is taken. The cannon's messages are the server's alone, and go to cannons only.
TEST_F(EggCannonMessageTest, ForgedCopiesAndCallsAreRefused) {
  BossEggCannonA* mine = onClient(cannon);
  const struct {
    const char* what;
    OxaBase* part;
    int32_t maxHitPoints;
    bool bTaken;
  } cases[] = {{"a cannon as its part", stranger, 0, false},
               {"hit points below none", part, -1, false},
               {"an honest copy", part, 0, true}};
  for (const auto& c : cases) {
    server.makeCurrent();
    cannon->cannonPart.setTarget(c.part);
    cannon->maxHitPoints = c.maxHitPoints;
    Packet p;
    cannon->serializeState(&p);
    p.rewindToRead();
    client.makeCurrent();
    const int warnings = env.countInLog("WARNING: ");
    mine->serializeState(&p);
    EXPECT_EQ(p.ok(), c.bTaken) << c.what;
    EXPECT_EQ(env.countInLog("WARNING: ") - warnings, c.bTaken ? 0 : 1) << c.what;
    EXPECT_EQ(mine->cannonPart.get(), c.bTaken ? onClient(part) : nullptr) << c.what;
  }
  for (const char* call : {"BossEggCannonConstructRPC", "BossEggCannonAConstructRPC", "BossEggCannonOnHitRPC",
                           "BossEggCannonDieRPC"}) {
    const int warnings = env.countInLog("WARNING: ");
    deliverFromClient(call, cannon);
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << call << " from a client";
  }
  for (const char* call : {"BossEggCannonConstructRPC", "BossEggCannonAConstructRPC"}) {
    const int warnings = env.countInLog("WARNING: ");
    deliver(call, part, {});
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << call << " to the part";
  }
}
