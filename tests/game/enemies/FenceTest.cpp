// Electric fences on a server and two clients: the timetable of the warning line and of the
// beam, shocks only while the beam is on and never for an intangible ship, the fence breaking
// as soon as an end goes (killed, removed, or while it waits in a queue, with or without a ship
// to credit), the beam and the warning line drawn whole between the ends with the generated
// pictures, and the calls and state copies no honest server sends refused or dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ChickenField.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/media/Camera.h"
#include "engine/media/GraphicsFixture.h"
#include "engine/media/MemoryImageFile.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Texture.h"
#include "engine/net/NetRole.h"
#include "game/HostileCallTest.h"
#include "game/StandInMedia.h"
#include "game/app/TextureCatalogue.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Fence.h"
#include "game/movers/MoverFixed.h"
#include "platform/window/MainWindow.h"

using enemytest::ChickenField;
using enemytest::TestEnemy;
using sessiontest::TestGameObject;

namespace {

// The chicken family's field with the posts a fence runs between.
class FenceField : public ChickenField {
 public:
  FenceField() : ChickenField(2) {}

  TestEnemy* post(Vector3 at) {
    TestEnemy* e = spawn<TestEnemy>(at, 100, 10.0f);
    frames(1);
    return e;
  }
  // Server code as a wave makes one: the spawn recipe with the construct call, into the
  // parent (the enemy layer unless a queue takes it).
  Fence* fence(Enemy* a, Enemy* b, double on, double off, double delay, bool bIntoLayer = true) {
    Fence* f = nullptr;
    asServer([&] {
      f = ::spawn<Fence>(bIntoLayer ? gc->enemyLayer : nullptr,
                         [&](Fence* o) { Fence::construct(o, a, b, 35.0f, 1.0f, on, off, delay); });
    });
    return f;
  }
  bool goneEverywhere(uint32_t id) {
    for (NetRole* role : roles())
      if (role->findObject(id)) return false;
    return true;
  }
};

// The field on a graphics device with the game's display settings (textures on the device are
// 256 x 256), the beam's and the warning line's pictures loaded from the generated data set as
// the loader loads them; the clients' fences draw with them.
class DrawnFenceField : public FenceField {
 public:
  DrawnFenceField() {
    h.env.engine->pOxaGraphics = new OxaGraphics(GraphicsFixtureSettings());
    for (const char* name : {"electroBeam1", "warningBeam"}) {
      const TextureRow* row = findTextureRow(name);
      auto* texture = new Texture(std::string(BVM_DATA_TREE) + "/" + row->file, row->flags);
      stand.emplace_back(texture);
      session->media->replace(name, texture);
      session->media->replace(std::string(name) + ":0", texture->skins[0]);
    }
  }
  ~DrawnFenceField() {
    delete h.env.engine->pOxaGraphics;
    h.env.engine->pOxaGraphics = nullptr;
    platform::destroyMainWindow();
  }
  // The fence alone drawn on black through the default camera (world (0, 0) at pixel
  // (400, 300), y upwards) and read back.
  std::unique_ptr<MemoryImageFile> draw(Fence* fence) {
    OxaGraphics* gfx = h.env.engine->pOxaGraphics;
    Camera camera;
    camera.render();
    gfx->clear(0xFF000000);
    gfx->dxDevice->BeginScene();
    fence->render();
    gfx->dxDevice->EndScene();
    bool ok = false;
    std::unique_ptr<MemoryImageFile> image(gfx->grabBackBuffer(&ok));
    EXPECT_TRUE(ok);
    return image;
  }
  // The longest run of screen columns between world x from and to in which no pixel within
  // reach of the axis y = 0 is lit.
  static int longestDarkRun(const MemoryImageFile& img, int from, int to, int reach) {
    int longest = 0, run = 0;
    for (int x = from; x <= to; ++x) {
      bool lit = false;
      for (int y = -reach; y <= reach && !lit; ++y) {
        const uint32_t p = img.pImageData[(300 - y) * img.width + 400 + x];
        lit = int(p >> 16 & 0xFF) + int(p >> 8 & 0xFF) + int(p & 0xFF) > 96;
      }
      run = lit ? 0 : run + 1;
      longest = std::max(longest, run);
    }
    return longest;
  }
};

}  // namespace

// Drawn by a client with the generated pictures, the beam between posts 600 apart fills the
// 530 units between its ends, and the warning line before a switch-on runs the whole way too
// (its dashes leave gaps of a few units only); nothing is drawn beyond either end.
TEST(FenceLook, BeamAndWarningLineReachFromEndToEnd) {
  const struct {
    const char* what;
    double delay, on, off, at;
    int reach;  // rows either side of the axis the strip may take
  } cases[] = {
      {"the beam", 0.0, 999.0, 1.0, 0.25, 40},
      {"the warning line", 3.0, 2.0, 4.0, 2.5, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DrawnFenceField f;
    Fence* fence = f.fence(f.post({-300, 0, 0}), f.post({300, 0, 0}), c.on, c.off, c.delay);
    f.run(c.at);
    Fence* shown = f.copies(fence)[1];
    ASSERT_EQ(shown->isWarningShown(), c.delay > 0.0);
    const std::unique_ptr<MemoryImageFile> img = f.draw(shown);
    EXPECT_LE(DrawnFenceField::longestDarkRun(*img, -260, 260, c.reach), 8) << "drawn from end to end";
    EXPECT_EQ(DrawnFenceField::longestDarkRun(*img, 275, 390, 60), 116) << "nothing past the far end";
    EXPECT_EQ(DrawnFenceField::longestDarkRun(*img, -390, -275, 60), 116) << "nothing before the near end";
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// From its creation on: the clients show the warning line for the last second of every off
// time (from the start when the first delay is shorter than that), the beam is on for the on
// time on every peer, and the cycle repeats; a first delay of 0 switches on at once.
TEST(FenceTimetable, WarningLineAndBeamByTheClock) {
  struct Sample {
    double at;
    bool bOn, bWarning;
  };
  const struct {
    const char* what;
    double delay, on, off;
    std::vector<Sample> samples;
  } cases[] = {
      {"delay 3, on 2, off 4",
       3.0,
       2.0,
       4.0,
       {{1.97, false, false},
        {2.03, false, true},
        {2.97, false, true},
        {3.03, true, false},
        {4.97, true, false},
        {5.03, false, false},
        {7.97, false, false},
        {8.03, false, true},
        {8.97, false, true},
        {9.03, true, false},
        {10.97, true, false},
        {11.03, false, false}}},
      {"a first delay within the warning's lead",
       0.5,
       2.0,
       4.0,
       {{0.02, false, true}, {0.47, false, true}, {0.53, true, false}, {2.53, false, false}, {5.47, false, false},
        {5.53, false, true}, {6.53, true, false}}},
      {"the descending rows' always-on fence", 0.0, 999.0, 1.0, {{0.02, true, false}, {6.0, true, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FenceField f;
    Fence* fence = f.fence(f.post({-200, 0, 0}), f.post({200, 0, 0}), c.on, c.off, c.delay);
    int frames = 0;
    for (const Sample& s : c.samples) {
      while (frames * gametest::GameHarness::FRAME < s.at - 1e-9) {
        f.frames(1);
        ++frames;
      }
      const std::vector<Fence*> all = f.copies(fence);
      for (size_t k = 0; k < all.size(); ++k) {
        EXPECT_EQ(all[k]->state, s.bOn ? Fence::STATE_ON : Fence::STATE_OFF) << "peer " << k << " at " << s.at;
        if (k > 0) {
          EXPECT_EQ(all[k]->isWarningShown(), s.bWarning) << "client " << k << " at " << s.at;
        }
      }
    }
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// A ship on the beam takes nothing while the fence is off and one lightning shock of 1000 from
// the fence every server frame while it is on, on every peer alike; a ship off the beam and an
// intangible ship on it are never shocked.
TEST(FenceShock, OnlyWhileOnAndNeverAnIntangibleShip) {
  FenceField f;
  const std::vector<TestGameObject*> ships = f.giveShips({{0, 0, 0}, {0, -200, 0}});
  TestGameObject* ghost = f.ship({80, 0, 0}, 20.0f, nullptr);
  f.asServer([&] { GameObject::setIntangible(ghost, true); });
  Fence* fence = f.fence(f.post({-200, 0, 0}), f.post({200, 0, 0}), 1.0, 10.0, 1.0);
  f.run(0.9);
  for (TestGameObject* ship : {ships[0], ships[1], ghost})
    for (TestGameObject* copy : f.copies(ship)) EXPECT_TRUE(copy->damages.empty()) << "the fence is off";
  f.run(1.3);  // on from 1.0 to 2.0 s
  const size_t shocks = ships[0]->damages.size();
  EXPECT_NEAR(double(shocks), 100.0, 2.0) << "one shock a server frame";
  const auto* sphere = static_cast<HitSphere*>(ships[0]->hitSpheres.getFirstChild());
  for (TestGameObject* copy : f.copies(ships[0])) {
    ASSERT_EQ(copy->damages.size(), shocks) << "every peer runs every shock";
    for (const sessiontest::Damage& d : copy->damages) {
      EXPECT_EQ(d.damage, Fence::SHOCK_DAMAGE);
      EXPECT_EQ(d.kind, Fence::SHOCK_KIND);
      EXPECT_EQ(d.attackerUID, fence->objectUID);
      EXPECT_EQ(d.sphereUID, sphere->objectUID);
      EXPECT_NEAR(d.y, 0.0f, 0.5f);
    }
  }
  for (TestGameObject* ship : {ships[1], ghost})
    for (TestGameObject* copy : f.copies(ship)) EXPECT_TRUE(copy->damages.empty());
  f.run(1.0);
  EXPECT_EQ(ships[0]->damages.size(), shocks) << "off again";
  EXPECT_EQ(f.h.divergence(), "");
}

// An end that is killed breaks the fence at the server's next tick, the death credited to a
// ship of the server's choosing; an end removed without a death, with no ship in play to
// credit, breaks it just the same with nobody as its killer. Neither the fence nor its death
// counts in the wave's statistics.
TEST(FenceEnds, TheFenceBreaksAsSoonAsAnEndIsGone) {
  for (bool bKilled : {true, false}) {
    SCOPED_TRACE(bKilled ? "killed" : "removed, no ships");
    FenceField f;
    std::vector<TestGameObject*> ships;
    if (bKilled) ships = f.giveShips({{-300, -250, 0}, {300, -250, 0}});
    TestEnemy* a = f.post({-200, 0, 0});
    TestEnemy* b = f.post({200, 0, 0});
    Fence* fence = f.fence(a, b, 2.0, 2.0, 0.0);
    f.frames(3);
    const int32_t spawned = f.gc->waveStats.enemiesSpawned;
    const int32_t killed = f.gc->waveStats.enemiesKilled;
    EXPECT_EQ(spawned, 2) << "the posts only";
    const auto fenceId = static_cast<uint32_t>(fence->objectUID);
    const auto postId = static_cast<uint32_t>(b->objectUID);
    f.asServer([&] {
      if (bKilled)
        Enemy::die(a, ships[0]);
      else
        b->bDeleted = true;
    });
    f.frames(3);
    EXPECT_TRUE(f.goneEverywhere(fenceId));
    EXPECT_EQ(f.goneEverywhere(postId), !bKilled);
    for (GameController* gc : f.controllers()) {
      EXPECT_EQ(gc->waveStats.enemiesSpawned, spawned);
      EXPECT_EQ(gc->waveStats.enemiesKilled, killed + (bKilled ? 1 : 0));
    }
    f.run(1.0);
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// A fence that waits in a queue while one of its ends dies holds no stale end on any peer: the
// link reads null at once, and the fence breaks at its first tick after its release.
TEST(FenceEnds, AnEndLostWhileTheFenceWaitsInAQueue) {
  FenceField f;
  TestEnemy* a = f.post({-200, 0, 0});
  TestEnemy* b = f.post({200, 0, 0});
  EnemyGroupTimedQueue* queue = nullptr;
  f.asServer([&] {
    queue = ::spawn<EnemyGroupTimedQueue>(f.gc->enemyLayer, [](EnemyGroupTimedQueue* q) {
      EnemyGroupTimedQueue::construct(q, 2.0, 1.0, 1.0);
    });
  });
  Fence* fence = f.fence(a, b, 2.0, 2.0, 0.5, false);
  f.asServer([&] { EnemyGroupTimedQueue::addMember(queue, fence); });
  f.frames(3);
  const auto fenceId = static_cast<uint32_t>(fence->objectUID);
  f.asServer([&] { Enemy::die(a, nullptr); });
  f.frames(2);
  const std::vector<EnemyGroupTimedQueue*> queues = f.copies(queue);
  const std::vector<Fence*> fences = f.copies(fence);
  for (size_t k = 0; k < fences.size(); ++k) {
    EXPECT_EQ(fences[k]->getEndpointA(), nullptr);
    EXPECT_NE(fences[k]->getEndpointB(), nullptr);
    EXPECT_EQ(fences[k]->getParent(), queues[k]->getWaiting()) << "still waiting";
  }
  f.run(2.5);
  EXPECT_TRUE(f.goneEverywhere(fenceId));
  EXPECT_EQ(f.h.divergence(), "");
}

// A shock that a client forges reaches no ship: the server drops it with a warning.
TEST(FenceShock, AClientsForgedShockIsDropped) {
  FenceField f;
  const std::vector<TestGameObject*> ships = f.giveShips({{0, 0, 0}, {0, -200, 0}});
  Fence* fence = f.fence(f.post({-200, 100, 0}), f.post({200, 100, 0}), 1.0, 1.0, 10.0);
  f.frames(3);
  const int drops = f.h.env.countInLog("from a client that may not call it");
  Client& pilot = *f.h.clients[0];
  pilot.makeCurrent();
  RuntimeClass* call = RuntimeClassManager::getInstance()->findById(hashClassName("FenceShockRPC"));
  ASSERT_NE(call, nullptr);
  pilot.writeCommand(&pilot.outgoing, NetRole::RPC_CALL);
  pilot.outgoing.doClassID(call);
  OxaBase* target = f.h.on(pilot, static_cast<OxaBase*>(fence));
  pilot.outgoing.doPointer2(target);
  OxaBase* sphere = f.h.on(pilot, static_cast<OxaBase*>(ships[0]->hitSpheres.getFirstChild()));
  pilot.outgoing.doPointer2(sphere);
  float x = 0.0f, y = 0.0f;
  pilot.outgoing.doHalfFloat(x);
  pilot.outgoing.doHalfFloat(y);
  NetRole::clearCurrent();
  f.frames(4);
  EXPECT_EQ(f.h.env.countInLog("from a client that may not call it"), drops + 1);
  for (TestGameObject* copy : f.copies(ships[0])) EXPECT_TRUE(copy->damages.empty());
  EXPECT_EQ(f.h.divergence(), "");
}

// A state copy with a state other than off and on, a negative time or radius, an on or off time
// of nothing or ends that are no game objects is refused with a warning; the client keeps its
// fence as it was.
TEST(FenceState, StateCopyOutOfRangeIsRefused) {
  FenceField f;
  Fence* fence = f.fence(f.post({-200, 0, 0}), f.post({200, 0, 0}), 2.0, 4.0, 3.0);
  f.frames(2);
  Fence* mine = f.copies(fence)[1];
  OxaBase* stranger = nullptr;
  f.asServer([&] { stranger = ::spawn<MoverFixed>(nullptr, [](MoverFixed*) {}); });
  f.frames(1);
  const struct {
    const char* what;
    int32_t state;
    double time, on, off;
    float radius;
    bool bStrangerEnd;
  } cases[] = {
      {"state 2", 2, 0.5, 2.0, 4.0, 35.0f, false},      {"state -1", -1, 0.5, 2.0, 4.0, 35.0f, false},
      {"a time below 0", 0, -1.0, 2.0, 4.0, 35.0f, false}, {"an on time of 0", 0, 0.5, 0.0, 4.0, 35.0f, false},
      {"an off time below 0", 0, 0.5, 2.0, -4.0, 35.0f, false}, {"a radius below 0", 0, 0.5, 2.0, 4.0, -1.0f, false},
      {"an end that is no game object", 0, 0.5, 2.0, 4.0, 35.0f, true},
  };
  for (const auto& c : cases) {
    const int warnings = f.h.env.countInLog("WARNING: Fence::serializeState");
    Packet p;
    f.asServer([&] {
      const int32_t s = fence->state;
      const double t = fence->timeInState, on = fence->onTime, off = fence->offTime;
      const float r = fence->endpointRadius;
      OxaBase* a = fence->endpointA.get();
      fence->state = c.state;
      fence->timeInState = c.time;
      fence->onTime = c.on;
      fence->offTime = c.off;
      fence->endpointRadius = c.radius;
      if (c.bStrangerEnd) fence->endpointA.setTarget(stranger);
      fence->serializeState(&p);
      fence->state = s;
      fence->timeInState = t;
      fence->onTime = on;
      fence->offTime = off;
      fence->endpointRadius = r;
      fence->endpointA.setTarget(a);
    });
    p.rewindToRead();
    f.h.clients[0]->makeCurrent();
    mine->serializeState(&p);
    NetRole::clearCurrent();
    EXPECT_FALSE(p.ok()) << c.what;
    EXPECT_EQ(f.h.env.countInLog("WARNING: Fence::serializeState") - warnings, 1) << c.what;
    EXPECT_EQ(mine->state, Fence::STATE_OFF) << c.what;
    EXPECT_DOUBLE_EQ(mine->onTime, 2.0) << c.what;
    EXPECT_DOUBLE_EQ(mine->offTime, 4.0) << c.what;
    EXPECT_FLOAT_EQ(mine->endpointRadius, 35.0f) << c.what;
    EXPECT_NE(mine->getEndpointA(), nullptr) << c.what;
  }
}

namespace {

using hostilecall::Field;

class FenceMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    fence = new Fence();
    server.registerObject(fence);
    bare = new HitSphere();
    server.registerObject(bare);
    notASphere = new MoverFixed();
    server.registerObject(notASphere);
  }
  Fence* fence = nullptr;
  HitSphere* bare = nullptr;
  MoverFixed* notASphere = nullptr;
};

}  // namespace

// Construct calls with an on or off time of nothing (or below), a negative first delay or
// radius, a scale of nothing or an end that is no game object are refused where they are read.
TEST_F(FenceMessageTest, TimetableAndEndsOutOfRangeAreRefused) {
  const struct {
    const char* what;
    OxaBase* a;
    float radius, on, off, delay, scale;
  } cases[] = {
      {"on and off of 0", nullptr, 35.0f, 0.0f, 0.0f, 1.0f, 1.0f},
      {"on of 0", nullptr, 35.0f, 0.0f, 1.0f, 1.0f, 1.0f},
      {"off below 0", nullptr, 35.0f, 1.0f, -1.0f, 1.0f, 1.0f},
      {"first delay below 0", nullptr, 35.0f, 1.0f, 1.0f, -0.5f, 1.0f},
      {"radius below 0", nullptr, -1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
      {"scale of 0", nullptr, 35.0f, 1.0f, 1.0f, 1.0f, 0.0f},
      {"an end that is no game object", notASphere, 35.0f, 1.0f, 1.0f, 1.0f, 1.0f},
  };
  for (const auto& c : cases) {
    const uint32_t before = client.refusedMessages;
    deliver("FenceConstructRPC", fence,
            {Field::pointer(c.a), Field::pointer(nullptr), Field::half(c.radius), Field::half(c.on), Field::half(c.off),
             Field::half(c.delay), Field::half(c.scale)});
    EXPECT_EQ(client.refusedMessages - before, 1u) << c.what;
  }
  EXPECT_EQ(onClient(fence)->state, Fence::STATE_OFF);
  EXPECT_EQ(onClient(fence)->onTime, 0.0) << "nothing constructed";
}

// A shock through an object that is no sphere is refused; one through a sphere without an
// owner, or sent to an object that is no fence, is dropped with a warning and reads on.
TEST_F(FenceMessageTest, ShocksThatReachNoShipAreRefusedOrDropped) {
  uint32_t before = client.refusedMessages;
  deliver("FenceShockRPC", fence, {Field::pointer(notASphere), Field::half(0.0f), Field::half(0.0f)});
  EXPECT_EQ(client.refusedMessages - before, 1u) << "no sphere";

  before = client.refusedMessages;
  int warnings = env.countInLog("WARNING: FenceShockRPC::execute(): ");
  deliver("FenceShockRPC", fence, {Field::pointer(bare), Field::half(10.0f), Field::half(20.0f)});
  EXPECT_EQ(client.refusedMessages, before);
  EXPECT_EQ(env.countInLog("WARNING: FenceShockRPC::execute(): ") - warnings, 1) << "a sphere without an owner";

  warnings = env.countInLog("WARNING: FenceShockRPC::execute(): ");
  deliver("FenceShockRPC", notASphere, {Field::pointer(nullptr), Field::half(0.0f), Field::half(0.0f)});
  EXPECT_EQ(client.refusedMessages, before);
  EXPECT_EQ(env.countInLog("WARNING: FenceShockRPC::execute(): ") - warnings, 1) << "a target that is no fence";
}
