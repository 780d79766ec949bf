// The soap bubble on a server and two clients: its timetable of shown and popped stages with
// the drawing and the sphere following it on every peer; its size and squash; a hit that only
// makes it wobble while the host behind it is shielded, and a host hit through it while it is
// popped; its end with its host or companion (killed by a ship, or by nobody without one) and
// its pop sound only when it ends shown; the intangibility it copies; and the calls and state
// copies no honest server sends, refused or dropped with a warning.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "ChickenField.h"
#include "engine/core/LogWarning.h"
#include "engine/media/Sound.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/SessionHarness.h"
#include "game/StandInMedia.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/enemies/Bubble.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverSequence.h"
#include "game/projectiles/BulletFast.h"
#include "game/session/PlayerInfo.h"
#include "platform/d3dx/D3DX8Math.h"
#include "game/session/GameController.h"

using enemytest::ChickenField;
using enemytest::TestEnemy;

namespace bubbletest {

// A bubble that notes, on every peer, who was named as its killer (0 for none), in a list
// that outlives it.
class BubbleProbe : public Bubble {
  OXA_DECLARE_CLASS()
  void local_die(GameObject* killer) override {
    killers.push_back(killer ? killer->objectUID : 0);
    Bubble::local_die(killer);
  }
  static inline std::vector<int32_t> killers;
};

RuntimeClass oxaClass_BubbleProbe(RuntimeClass::hiddenName(0xaea48904u), 0xaea48904u,
                                  makeRegisteredObject<BubbleProbe>, Bubble::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(BubbleProbe)

}  // namespace bubbletest

namespace {

using bubbletest::BubbleProbe;
constexpr float PI = std::numbers::pi_v<float>;

class BubbleField : public ChickenField {
 public:
  BubbleField() : ChickenField(2) {}

  TestEnemy* host(Vector3 at) { return spawn<TestEnemy>(at, 100, 10.0f); }
  // Server code as a wave makes one: the spawn recipe with the construct call, pinned to the
  // host's centre and put into the enemy layer.
  BubbleProbe* bubble(GameObject* on, GameObject* companion, float radius, double firstPop, double shown,
                      double popped) {
    BubbleProbe* b = nullptr;
    asServer([&] {
      b = ::spawn<BubbleProbe>(nullptr, [&](BubbleProbe* o) {
        Bubble::construct(o, on, companion, radius, firstPop, shown, popped);
      });
      MoverSequence::placeAt(b->getMoverSequence(), Vector3(0.0f, 0.0f, 0.0f), 0.0f, on);
      OxaBase::netAddChild(gc->enemyLayer, b);
    });
    return b;
  }
  bool goneEverywhere(uint32_t id) {
    for (NetRole* role : roles())
      if (role->findObject(id)) return false;
    return true;
  }
  Sound* sound(const char* name) { return session->media->sound(name); }
  // A machine-gun shot of the player's from 60 units straight below the point, 30 units a
  // frame: 30 units off the point in its first frame and on it in the next.
  void shootUpAt(Vector3 at, PlayerInfo* shooter) {
    asServer([&] {
      ::spawn<BulletMachineGunAlt>(gc->playerShotLayer, [&](BulletMachineGunAlt* bullet) {
        BulletFast::launch(bullet, shooter, {at.x, at.y - 60.0f, 0}, PI / 2.0f, 3000.0f);
      });
    });
  }
};

HitSphere* sphereOf(Bubble* b) { return static_cast<HitSphere*>(b->hitSpheres.getFirstChild()); }

}  // namespace

// Shown from the start, popped after the first pop time, shown again after the popped time,
// popped after the shown time, and so on; on every peer the bubble is drawn and its sphere on
// exactly while it is shown. The bubble bath's timetable (999 s, 999 s, 1 s) keeps it shown
// with its first pop still 999 s off less the time played.
TEST(BubbleTimetable, ShownAndPoppedInTurnOnEveryPeer) {
  const struct {
    const char* what;
    double first, shown, popped;
    std::vector<std::pair<double, int32_t>> at;  // seconds after the construction, stage
  } cases[] = {
      {"2 s, then 3 s shown and 1 s popped", 2.0, 3.0, 1.0,
       {{1.9, 0}, {2.1, 1}, {2.9, 1}, {3.1, 0}, {5.9, 0}, {6.1, 1}, {6.9, 1}, {7.1, 0}}},
      {"the ring waves' 2 s and 2 s", 0.5, 2.0, 2.0, {{0.4, 0}, {0.6, 1}, {2.4, 1}, {2.6, 0}, {4.4, 0}, {4.6, 1}}},
      {"a pop at once", 0.0, 1.0, 1.0, {{0.05, 1}, {0.9, 1}, {1.1, 0}, {1.9, 0}, {2.1, 1}}},
      {"the bubble bath's", 999.0, 999.0, 1.0, {{0.5, 0}, {30.0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BubbleField f;
    TestEnemy* h = f.host({0, 100, 0});
    BubbleProbe* b = f.bubble(h, nullptr, 40.0f, c.first, c.shown, c.popped);
    double now = 0.0;
    for (const auto& [t, stage] : c.at) {
      SCOPED_TRACE(t);
      f.run(t - now);
      now = t;
      for (Bubble* copy : f.copies(static_cast<Bubble*>(b))) {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->state, stage);
        EXPECT_EQ(copy->bDontRender, stage == Bubble::STATE_POPPED);
        ASSERT_NE(sphereOf(copy), nullptr);
        EXPECT_EQ(sphereOf(copy)->bEnabled, stage == Bubble::STATE_SHOWN);
      }
    }
    if (c.first == 999.0) {
      EXPECT_EQ(b->stateGoto, Bubble::STATE_POPPED);
      EXPECT_NEAR(b->stateLeft, 999.0 - now, 0.05) << "the server's timer";
    }
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// The base scale draws the bubble twice its radius wide on the skin (no scale without a skin
// width); its sphere reaches 0.9 of the radius. A wobble of w squashes the picture by
// 1 + 0.1 w sin(32 w): x times that, y divided.
TEST(BubbleSize, ScaleAndSphereByTheRadiusAndTheSquashOfAWobble) {
  const struct {
    float radius, width, size;
  } sizes[] = {{40.0f, 64.0f, 1.25f}, {50.0f, 64.0f, 1.5625f}, {75.0f, 64.0f, 2.34375f}, {40.0f, 0.0f, 0.0f}};
  for (const auto& s : sizes) EXPECT_FLOAT_EQ(Bubble::sizeOf(s.radius, s.width), s.size) << s.radius << " on " << s.width;
  const struct {
    float w, k;
  } squashes[] = {{0.0f, 1.0f}, {1.0f, 1.0f + 0.1f * std::sin(32.0f)}, {0.5f, 1.0f + 0.05f * std::sin(16.0f)}};
  for (const auto& q : squashes) EXPECT_FLOAT_EQ(Bubble::squashOf(q.w), q.k) << q.w;

  BubbleField f;
  for (float radius : {40.0f, 50.0f, 75.0f}) {
    SCOPED_TRACE(radius);
    TestEnemy* h = f.host({0, 100, 0});
    BubbleProbe* b = f.bubble(h, nullptr, radius, 999.0, 999.0, 1.0);
    f.frames(2);
    for (Bubble* copy : f.copies(static_cast<Bubble*>(b))) {
      ASSERT_NE(copy->pSkin, nullptr);
      EXPECT_NEAR(copy->scale.x * copy->pSkin->width, 2.0f * radius, 1e-3f);
      EXPECT_FLOAT_EQ(copy->scale.y, copy->scale.x);
      EXPECT_NEAR(sphereOf(copy)->radius, 0.9f * radius, 1e-3f);
      EXPECT_NEAR(copy->position.x, 0.0f, 1e-3f);
      EXPECT_NEAR(copy->position.y, 100.0f, 1e-3f) << "on its host";
    }
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// A player's shot at a bubble shown over its host strikes the bubble: it deals nothing, the
// bubble keeps its hit point and size and wobbles on every peer, its picture on the clients
// stretched in x and squashed in y as the squash says, with its glop; the host behind it is
// not touched. While the bubble is
// popped the next shot passes through to the host.
TEST(BubbleHits, AHitOnlyWobblesItWhileTheHostIsShieldedAndPoppedItLetsShotsThrough) {
  BubbleField f;
  f.giveShips({{0, -250, 0}, {300, -250, 0}});
  PlayerInfo* shooter = f.players()[0];
  TestEnemy* h = f.host({0, 100, 0});
  BubbleProbe* b = f.bubble(h, nullptr, 40.0f, 1.0, 1.0, 1.0);
  f.frames(5);
  Sound* glop = f.sound("bubbleGlop");
  glop->lastStartTime = -1e9;
  f.shootUpAt(h->position, shooter);
  f.frames(3);
  const std::vector<Bubble*> all = f.copies(static_cast<Bubble*>(b));
  for (Bubble* copy : all) {
    EXPECT_EQ(copy->hitPoints, 1);
    EXPECT_GT(copy->wobble.value, 0.9f) << "struck this frame or the one before";
    EXPECT_FLOAT_EQ(copy->scale.x, copy->size) << "the shared pose keeps its size";
    EXPECT_FLOAT_EQ(copy->scale.y, copy->size);
  }
  EXPECT_FLOAT_EQ(all[0]->getPreXform()._11, 1.0f) << "the server draws nothing";
  for (size_t k = 1; k < all.size(); ++k) {
    EXPECT_FLOAT_EQ(all[k]->getPreXform()._11, Bubble::squashOf(all[k]->wobble.value)) << "the clients' picture";
    EXPECT_FLOAT_EQ(all[k]->getPreXform()._22, 1.0f / Bubble::squashOf(all[k]->wobble.value));
  }
  EXPECT_GT(glop->lastStartTime, -1e9) << "the clients glop";
  for (TestEnemy* copy : f.copies(h)) {
    EXPECT_EQ(copy->hits, 0) << "shielded";
    EXPECT_EQ(copy->noDamageHits, 0);
  }
  EXPECT_EQ(f.h.divergence(), "");
  f.run(1.2);
  for (Bubble* copy : f.copies(static_cast<Bubble*>(b))) {
    EXPECT_FLOAT_EQ(copy->wobble.value, 0.0f) << "a second to settle";
    EXPECT_FLOAT_EQ(copy->getPreXform()._11, 1.0f);
    EXPECT_FLOAT_EQ(copy->getPreXform()._22, 1.0f);
    EXPECT_EQ(copy->state, Bubble::STATE_POPPED);
  }
  f.shootUpAt(h->position, shooter);
  f.frames(3);
  for (TestEnemy* copy : f.copies(h)) EXPECT_EQ(copy->hits, 1) << "through the popped bubble";
  EXPECT_TRUE(f.alive(b, uint32_t(b->objectUID))) << "no shot ends it";
  f.frames(2);
  EXPECT_EQ(f.h.divergence(), "");
}

// The bubble goes in the server's next tick once its host is gone, or its companion when it
// was given one, on every peer, once; the death names a player's ship as its killer when there
// is one, none without ships. Another enemy's death leaves it alone; so does a companion's
// when none was given.
TEST(BubbleHold, ItGoesWithItsHostOrItsCompanion) {
  const struct {
    const char* what;
    bool bCompanion;
    int dies;  // 0 the host, 1 the companion (or, without one, the enemy that would be)
    bool bShips, bGoes;
  } cases[] = {
      {"the host, no companion", false, 0, true, true},    {"the host, with a companion", true, 0, true, true},
      {"the companion", true, 1, true, true},              {"another enemy", false, 1, true, false},
      {"the host, no ships: no killer", false, 0, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BubbleField f;
    std::vector<sessiontest::TestGameObject*> ships;
    if (c.bShips) ships = f.giveShips({{0, -250, 0}, {300, -250, 0}});
    TestEnemy* h = f.host({0, 100, 0});
    TestEnemy* other = f.host({200, 100, 0});
    BubbleProbe* b = f.bubble(h, c.bCompanion ? other : nullptr, 40.0f, 999.0, 999.0, 1.0);
    const uint32_t id = uint32_t(b->objectUID);
    f.frames(3);
    EXPECT_EQ(b->bWatchCompanion, c.bCompanion);
    BubbleProbe::killers.clear();
    f.asServer([&] { Enemy::die(c.dies == 0 ? h : other, nullptr); });
    f.frames(4);
    EXPECT_EQ(f.goneEverywhere(id), c.bGoes);
    ASSERT_EQ(BubbleProbe::killers.size(), c.bGoes ? 3u : 0u) << "one death on every peer";
    if (c.bGoes) {
      const int32_t killer = BubbleProbe::killers[0];
      for (int32_t k : BubbleProbe::killers) EXPECT_EQ(k, killer) << "the same on every peer";
      if (c.bShips)
        EXPECT_TRUE(killer == ships[0]->objectUID || killer == ships[1]->objectUID) << killer;
      else
        EXPECT_EQ(killer, 0);
    }
    f.frames(2);
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// The pop sound sounds on the clients when the bubble ends while it is shown, and not when it
// ends popped (it sounded as it popped).
TEST(BubbleHold, ThePopSoundsOnlyForABubbleThatEndsShown) {
  for (bool bShown : {true, false}) {
    SCOPED_TRACE(bShown ? "shown" : "popped");
    BubbleField f;
    TestEnemy* h = f.host({0, 100, 0});
    f.bubble(h, nullptr, 40.0f, bShown ? 999.0 : 0.2, 999.0, 999.0);
    f.run(0.5);
    Sound* pop = f.sound("bubblePop");
    pop->lastStartTime = -1e9;
    f.asServer([&] { Enemy::die(h, nullptr); });
    f.frames(4);
    EXPECT_EQ(pop->lastStartTime > -1e9, bShown);
  }
}

// A bubble takes its host's intangibility in the server's next tick, on every peer, and its
// tangibility back in the same way: it never blocks shots at a host that cannot be hit.
TEST(BubbleHold, ItCopiesItsHostsIntangibility) {
  BubbleField f;
  TestEnemy* h = f.host({0, 100, 0});
  BubbleProbe* b = f.bubble(h, nullptr, 40.0f, 999.0, 999.0, 1.0);
  f.frames(3);
  for (bool value : {true, false}) {
    f.asServer([&] { GameObject::setIntangible(h, value); });
    f.frames(3);
    for (Bubble* copy : f.copies(static_cast<Bubble*>(b))) EXPECT_EQ(copy->bIntangible, value);
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// The bubble counts in no statistics (its wave's clean sweep could never be paid) but as a
// required enemy while it is in play, and a hit deals nothing, whatever the damage.
TEST(BubbleHold, ItCountsInNoStatisticsAndTakesNoDamage) {
  BubbleField f;
  const int32_t spawned = f.gc->waveStats.enemiesSpawned;
  TestEnemy* h = f.host({0, 100, 0});
  BubbleProbe* b = f.bubble(h, nullptr, 40.0f, 999.0, 999.0, 1.0);
  f.frames(2);
  EXPECT_EQ(f.gc->waveStats.enemiesSpawned - spawned, 1) << "the host alone";
  EXPECT_EQ(f.gc->primaryEnemies, 2);
  int32_t dealt = -1;
  f.asServer([&] { dealt = b->takeDamage(nullptr, 100000, 0x20, b->position, sphereOf(b)); });
  EXPECT_EQ(dealt, 0);
  f.frames(2);
  EXPECT_EQ(b->hitPoints, 1);
  EXPECT_TRUE(f.alive(b, uint32_t(b->objectUID)));
  EXPECT_EQ(f.h.divergence(), "");
}

// A state copy with a stage outside the two, a negative time in it, a host or companion that
// is no game object or the bubble itself, a negative or too long shown or popped time or a
// size out of range is refused with one warning; the client keeps its bubble as it was. An
// honest copy is taken.
TEST(BubbleState, CopiesOutOfRangeAreRefused) {
  BubbleField f;
  TestEnemy* h = f.host({0, 100, 0});
  BubbleProbe* b = f.bubble(h, nullptr, 40.0f, 999.0, 999.0, 1.0);
  f.frames(2);
  Bubble* mine = f.copies(static_cast<Bubble*>(b))[1];
  enum Link { HOST, SPHERE, SELF };
  const struct {
    const char* what;
    int32_t state;
    double time;
    Link host, companion;
    double shown, popped;
    float size;
  } cases[] = {
      {"stage 2", 2, 0.5, HOST, HOST, 999.0, 1.0, 1.25f},
      {"stage -1", -1, 0.5, HOST, HOST, 999.0, 1.0, 1.25f},
      {"a time below 0", 0, -1.0, HOST, HOST, 999.0, 1.0, 1.25f},
      {"a host that is no game object", 0, 0.5, SPHERE, HOST, 999.0, 1.0, 1.25f},
      {"the bubble its own host", 0, 0.5, SELF, HOST, 999.0, 1.0, 1.25f},
      {"the bubble its own companion", 0, 0.5, HOST, SELF, 999.0, 1.0, 1.25f},
      {"a shown time below 0", 0, 0.5, HOST, HOST, -1.0, 1.0, 1.25f},
      {"a popped time past the longest", 0, 0.5, HOST, HOST, 999.0, 5000.0, 1.25f},
      {"a size below 0", 0, 0.5, HOST, HOST, 999.0, 1.0, -1.0f},
      {"a size past the largest", 0, 0.5, HOST, HOST, 999.0, 1.0, 2000.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int warnings = f.h.env.countInLog("WARNING: Bubble::serializeState");
    Packet p;
    f.asServer([&] {
      const int32_t s = b->state;
      const double t = b->timeInState, shown = b->visibleTime, popped = b->hiddenTime;
      const float size = b->size;
      auto link = [&](Link l) -> OxaBase* {
        if (l == HOST) return h;
        if (l == SPHERE) return sphereOf(b);
        return b;
      };
      b->state = c.state;
      b->timeInState = c.time;
      b->host.setTarget(link(c.host));
      b->companion.setTarget(link(c.companion));
      b->visibleTime = c.shown;
      b->hiddenTime = c.popped;
      b->size = c.size;
      b->serializeState(&p);
      b->state = s;
      b->timeInState = t;
      b->host.setTarget(h);
      b->companion.setTarget(nullptr);
      b->visibleTime = shown;
      b->hiddenTime = popped;
      b->size = size;
    });
    p.rewindToRead();
    f.h.clients[0]->makeCurrent();
    mine->serializeState(&p);
    NetRole::clearCurrent();
    EXPECT_FALSE(p.ok());
    EXPECT_EQ(f.h.env.countInLog("WARNING: Bubble::serializeState") - warnings, 1);
    EXPECT_EQ(mine->state, Bubble::STATE_SHOWN);
    EXPECT_EQ(mine->host.get(), f.h.on(*f.h.clients[0], static_cast<Enemy*>(h)));
    EXPECT_EQ(mine->companion.get(), nullptr);
    EXPECT_DOUBLE_EQ(mine->visibleTime, 999.0);
    EXPECT_DOUBLE_EQ(mine->hiddenTime, 1.0);
    EXPECT_FLOAT_EQ(mine->size, 1.25f);
  }
  Packet p;
  f.asServer([&] {
    b->state = Bubble::STATE_POPPED;
    b->serializeState(&p);
    b->state = Bubble::STATE_SHOWN;
  });
  p.rewindToRead();
  f.h.clients[0]->makeCurrent();
  mine->serializeState(&p);
  NetRole::clearCurrent();
  EXPECT_TRUE(p.ok());
  EXPECT_EQ(mine->state, Bubble::STATE_POPPED);
  EXPECT_TRUE(mine->bDontRender) << "hidden as the copy says";
  EXPECT_EQ(mine->host.get(), f.h.on(*f.h.clients[0], static_cast<Enemy*>(h)));
}

namespace {

using hostilecall::Field;

class BubbleMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    bubble = new Bubble();
    server.registerObject(bubble);
    host = new TestEnemy();
    server.registerObject(host);
    notABubble = new MoverFixed();
    server.registerObject(notABubble);
  }
  void construct(OxaBase* target, OxaBase* newHost, float radius, float first, float shown, float popped) {
    deliver("BubbleConstructRPC", target,
            {Field::pointer(newHost), Field::pointer(nullptr), Field::half(radius), Field::half(first),
             Field::half(shown), Field::half(popped)});
  }
  Bubble* bubble = nullptr;
  TestEnemy* host = nullptr;
  MoverFixed* notABubble = nullptr;
};

}  // namespace

// Construct calls with a host of another class, a radius below 0 or past the widest, a first
// pop below 0 or past the longest, a shown or popped time of nothing or past the longest are
// refused where they are read; nothing is constructed.
TEST_F(BubbleMessageTest, ConstructionOutOfRangeIsRefused) {
  const struct {
    const char* what;
    bool bStrangeHost;
    float radius, first, shown, popped;
  } cases[] = {
      {"a host of another class", true, 40.0f, 1.0f, 2.0f, 2.0f},
      {"a radius below 0", false, -1.0f, 1.0f, 2.0f, 2.0f},
      {"a radius past the widest", false, 5000.0f, 1.0f, 2.0f, 2.0f},
      {"a first pop below 0", false, 40.0f, -1.0f, 2.0f, 2.0f},
      {"a first pop past the longest", false, 40.0f, 4000.0f, 2.0f, 2.0f},
      {"shown for nothing", false, 40.0f, 1.0f, 0.0f, 2.0f},
      {"popped for nothing", false, 40.0f, 1.0f, 2.0f, 0.0f},
      {"popped past the longest", false, 40.0f, 1.0f, 2.0f, 5000.0f},
  };
  for (const auto& c : cases) {
    const uint32_t before = client.refusedMessages;
    construct(bubble, c.bStrangeHost ? static_cast<OxaBase*>(notABubble) : host, c.radius, c.first, c.shown, c.popped);
    EXPECT_EQ(client.refusedMessages - before, 1u) << c.what;
  }
  EXPECT_EQ(onClient(bubble)->getMoverSequence(), nullptr) << "nothing constructed";
  EXPECT_EQ(onClient(bubble)->size, 0.0f);
}

// A bubble sent as its own host is taken with none, with a warning (it then goes in the
// server's first tick); the call builds the rest: one hit point, its sphere of no damage, a
// size of nothing without a picture, its first pop waiting.
TEST_F(BubbleMessageTest, ABubbleItsOwnHostIsTakenWithNone) {
  const int warnings = env.countInLog("WARNING: BubbleConstructRPC::execute(): ");
  construct(bubble, bubble, 40.0f, 1.0f, 2.0f, 2.0f);
  EXPECT_EQ(env.countInLog("WARNING: BubbleConstructRPC::execute(): ") - warnings, 1);
  Bubble* mine = onClient(bubble);
  EXPECT_EQ(mine->host.get(), nullptr);
  EXPECT_EQ(mine->hitPoints, 1);
  ASSERT_NE(sphereOf(mine), nullptr);
  EXPECT_EQ(sphereOf(mine)->damageFactor, 0.0f);
  EXPECT_EQ(mine->pSkin, nullptr) << "no pictures are loaded here";
  EXPECT_EQ(mine->size, 0.0f) << "a skin of no width: no size, and no division";
  EXPECT_EQ(mine->stateGoto, Bubble::STATE_POPPED) << "the first pop waits for the server";
}

// Every call of the bubble's, sent to an object of another class or to none, is dropped with
// one warning; sent by a client, the server drops it with one warning too. Nothing runs.
TEST_F(BubbleMessageTest, ForgedCallsAreDroppedWithAWarning) {
  const char* calls[] = {"BubbleConstructRPC", "BubbleDieRPC", "BubbleOnHitNoDamageRPC", "BubbleOnStateChangeRPC"};
  for (const char* call : calls) {
    SCOPED_TRACE(call);
    for (OxaBase* target : {static_cast<OxaBase*>(notABubble), static_cast<OxaBase*>(nullptr)}) {
      const int warnings = env.countInLog("WARNING: ");
      const uint32_t refused = client.refusedMessages;
      const std::string name = call;
      if (name == "BubbleConstructRPC")
        construct(target, host, 40.0f, 1.0f, 2.0f, 2.0f);
      else if (name == "BubbleDieRPC")
        deliver(call, target, {Field::pointer(nullptr)});
      else if (name == "BubbleOnHitNoDamageRPC")
        deliver(call, target, {Field::pointer(nullptr), Field::half(0.0f), Field::half(0.0f)});
      else
        deliver(call, target, {});
      EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1) << (target ? "another class" : "none");
      EXPECT_EQ(client.refusedMessages, refused);
    }
    const int warnings = env.countInLog("WARNING: ");
    deliverFromClient(call, bubble);
    EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1) << "from a client";
  }
  EXPECT_EQ(bubble->getMoverSequence(), nullptr);
  EXPECT_EQ(onClient(bubble)->getMoverSequence(), nullptr);
  EXPECT_EQ(onClient(bubble)->wobble.value, 0.0f);
}
