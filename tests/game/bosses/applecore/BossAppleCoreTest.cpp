// The apple core on a server and two clients: the frame of its animation by phase, shown on the
// clients only (nothing from a sheet without frames); its bursts of three bolts from 20 s on at
// the drawn player's ship, none for a player without a ship or one standing on the core though
// the shot sounds; the cap on a hit's damage after the kinds' and players' factors; the death
// that clears the enemies' shots, drops its power-up and pays three satellites only while a
// barrier of its group stands, with or without the fire of high detail; and calls no honest
// server sends.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/BasicLink.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/ObjectRef.h"
#include "engine/media/Sound.h"
#include "engine/media/Texture.h"
#include "game/HostileCallTest.h"
#include "game/StandInMedia.h"
#include "game/app/GameState.h"
#include "game/bosses/applecore/BossAppleCore.h"
#include "game/core/HitSphere.h"
#include "game/effects/ParticleBurst.h"
#include "game/enemies/ChickenField.h"
#include "game/enemies/EnemyGroup.h"
#include "game/movers/MoverSequence.h"
#include "game/pickups/CollectiblePowerup.h"
#include "game/projectiles/BulletBolt.h"
#include "game/satellites/Satellite.h"
#include "game/session/EnemyServices.h"
#include "game/bosses/applecore/WaveBossAppleCore.h"
#include "game/waves/WaveSpawn.h"

using enemytest::ChickenField;
using hostilecall::Field;

namespace {

constexpr double FRAME = gametest::GameHarness::FRAME;
const Vector3 CORE_AT(200.0f, 100.0f, 0.0f);

// The core's own bolts (the bolt kinds below it are other enemies').
std::vector<BulletBolt*> coreBolts(OxaBase* layer);

template <class T>
std::vector<T*> all(OxaBase* layer) {
  std::vector<T*> found;
  for (ChildIterator it(layer); !it.bEnd; it.advance())
    if (auto* o = dynamic_cast<T*>(it.current)) found.push_back(o);
  return found;
}

std::vector<BulletBolt*> coreBolts(OxaBase* layer) {
  std::vector<BulletBolt*> out;
  for (BulletBolt2* b : all<BulletBolt2>(layer))
    if (b->getRuntimeClass() == BulletBolt2::staticRuntimeClass()) out.push_back(b);
  return out;
}

struct CoreField : ChickenField {
  // Server code as wave 79 makes it: an anchor group at the point with `shields` members of
  // its own (barriers' stand-ins), then the core at the group's centre. Without a group the
  // core is placed at the point alone.
  BossAppleCore* makeCore(bool bInGroup, int shields = 0) {
    BossAppleCore* core = nullptr;
    EnemyGroup* anchor = nullptr;
    if (bInGroup)
      asServer([&] {
        anchor = wavescript::group(gc->enemyLayer);
        MoverSequence::placeAt(anchor->getMoverSequence(), CORE_AT, 0.0f, nullptr);
      });
    for (int i = 0; i < shields; ++i)
      spawn(Vector3(CORE_AT.x + 60.0f * float(i + 1), CORE_AT.y, 0.0f), 100, 10.0f,
            [&](Enemy* e) { EnemyGroup::addMember(anchor, e); });
    asServer([&] {
      core = new BossAppleCore();
      h.server->registerObject(core);
      BossAppleCore::construct(core);
      OxaBase::netCallPostReplicate(core);
      OxaBase::netCallPostSpawn(core);
      if (anchor) {
        EnemyGroup::addMember(anchor, core);
        MoverSequence::placeAt(core->getMoverSequence(), Vector3(0, 0, 0), 0.0f, anchor);
      } else {
        MoverSequence::placeAt(core->getMoverSequence(), CORE_AT, 0.0f, nullptr);
        OxaBase::netAddChild(gc->enemyLayer, core);
      }
    });
    frames(1);
    return core;
  }
  // The attack timer off: only the test's attacks come.
  void holdFire(BossAppleCore* core) { core->attackIntervalMin = 0.0; }
  void attack(BossAppleCore* core, int times) {
    for (int i = 0; i < times; ++i) asServer([&] { Enemy::attack(core, core->position, 0); });
    frames(1);
  }
  void kill(Enemy* e) {
    asServer([&] { Enemy::die(e, nullptr); });
    frames(2);
  }
};

}  // namespace

// The sheet plays once a second whatever its length: the phase times the frames, the last frame
// up to the end; a sheet without frames has nothing to show.
TEST(AppleCore, FrameFollowsThePhase) {
  const struct {
    float phase;
    int32_t frames, frame;
  } cases[] = {
      {0.0f, 4, 0},   {0.249f, 4, 0},  {0.25f, 4, 1},   {0.74f, 4, 2},   {0.999f, 4, 3}, {1.0f, 4, 3},
      {0.05f, 10, 0}, {0.15f, 10, 1},  {0.95f, 10, 9},  {0.5f, 1, 0},    {0.99f, 1, 0},  {0.0f, 0, -1},
      {0.5f, 0, -1},  {0.5f, -3, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(BossAppleCore::frameAt(c.phase, c.frames), c.frame) << c.phase << " of " << c.frames;
}

// Built alike on every peer at the group's centre: 50,000 hit points in the wave's total, the
// zoom as its size, one sphere of 20, required, weak to kind 64 alone. The server never sets a
// frame; each client shows the frame of the time since it made the core: with ten frames each
// for a tenth of a second, in order, round again after a second.
TEST(AppleCorePeers, IsBuiltAlikeAndOnlyClientsAnimateIt) {
  CoreField f;
  auto* sheet = new Texture();
  for (int i = 0; i < 10; ++i) sheet->skins.push_back(new Skin());
  f.stand.emplace_back(sheet);
  f.session->media->replace("appleCore", sheet);
  int32_t before = 0;
  f.asServer([&] { before = enemy_services::stat(enemy_services::HIT_POINTS_SPAWNED); });
  BossAppleCore* core = f.makeCore(true);
  f.asServer([&] { EXPECT_EQ(enemy_services::stat(enemy_services::HIT_POINTS_SPAWNED) - before, 50000); });
  const std::vector<BossAppleCore*> copies = f.copies(core);
  for (BossAppleCore* copy : copies) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->hitPoints, BossAppleCore::HIT_POINTS);
    EXPECT_EQ(copy->maxDamagePerHit, 5000);
    EXPECT_EQ(copy->scale.x, f.gc->zoom);
    ASSERT_EQ(BasicLink::count(&copy->hitSpheres), 1);
    EXPECT_EQ(copy->sphere()->radius, 20.0f);
    EXPECT_EQ(copy->weakKinds, 64u);
    EXPECT_EQ(copy->resistantKinds, 0u);
    EXPECT_TRUE(copy->bPrimary);
    EXPECT_FALSE(copy->bSecondary);
    EXPECT_EQ(copy->frameSkin, sheet);
    EXPECT_NEAR(copy->position.x, CORE_AT.x, 1e-3f);
    EXPECT_NEAR(copy->position.y, CORE_AT.y, 1e-3f);
  }
  // Frame by frame for 1.5 s: the clients' frame is their phase's, which grows with their time.
  std::vector<std::set<Skin*>> shown(copies.size());
  std::vector<float> lastPhase(copies.size(), -1.0f);
  int wraps = 0;
  for (int i = 0; i < int(1.5 / FRAME); ++i) {
    f.frames(1);
    EXPECT_EQ(core->pSkin, nullptr) << "the server shows no frame";
    for (size_t k = 1; k < copies.size(); ++k) {
      BossAppleCore* copy = copies[k];
      ASSERT_GE(copy->framePhase, 0.0f);
      ASSERT_LT(copy->framePhase, 1.0f);
      if (copy->framePhase < lastPhase[k]) ++wraps;
      lastPhase[k] = copy->framePhase;
      ASSERT_EQ(copy->pSkin, sheet->skins[size_t(BossAppleCore::frameAt(copy->framePhase, 10))]) << "peer " << k;
      shown[k].insert(copy->pSkin);
    }
  }
  EXPECT_EQ(wraps, 2) << "each client round once in 1.5 s";
  for (size_t k = 1; k < copies.size(); ++k) EXPECT_EQ(shown[k].size(), 10u) << "peer " << k << ": every frame";
  EXPECT_EQ(f.h.divergence(), "");
}

// What the core loads is in the data set: its animation's frames, its shot's and death's sounds,
// and the frames of its ring and flare.
TEST(AppleCoreData, TheDataSetHoldsWhatTheCoreShows) {
  CoreField f;
  gametest::StandInMedia& media = *f.session->media;
  EXPECT_GE(media.frames("appleCore"), 1);
  EXPECT_GE(media.frames("ringC"), 1);
  EXPECT_GE(media.frames("flareBig"), 1);
  for (const char* sound : {"zap3", "explosionBoss"}) EXPECT_NE(media.sound(sound), nullptr) << sound;
  BossAppleCore* core = f.makeCore(true);
  EXPECT_EQ(core->frameSkin, media.texture("appleCore"));
}

// A damaged data set whose "appleCore" has no frames: the clients show nothing and play on.
TEST(AppleCorePeers, ASheetWithoutFramesShowsNothing) {
  CoreField f;
  auto* empty = new Texture();
  f.stand.emplace_back(empty);
  f.session->media->replace("appleCore", empty);
  BossAppleCore* core = f.makeCore(true);
  f.run(1.3);
  for (BossAppleCore* copy : f.copies(core)) {
    EXPECT_EQ(copy->frameSkin, empty);
    EXPECT_EQ(copy->pSkin, nullptr);
  }
  EXPECT_GT(f.copies(core)[1]->framePhase, 0.0f) << "the phase runs on";
  EXPECT_EQ(f.h.divergence(), "");
}

// No bolt in the first 20 s; then bursts of three bolts a quarter second apart, each burst 3.5 s
// after the start of the one before (each step at most a frame late, the next counting from
// there). Every bolt is the same object on every peer, flies at 512 units a second (the zoom
// being 1) from the core at the ships, and "zap3" sounds.
TEST(AppleCorePeers, FiresBurstsOfThreeFromTwentySeconds) {
  CoreField f;
  const Vector3 shipAt(-300.0f, -250.0f, 0.0f);
  f.giveShips({shipAt, shipAt});
  BossAppleCore* core = f.makeCore(true);
  Sound* zap = f.session->media->sound("zap3");
  zap->lastStartTime = -1e9;
  const std::vector<GameController*> gcs = f.controllers();
  std::vector<std::vector<double>> seen(gcs.size());
  std::vector<std::set<int32_t>> ids(gcs.size());
  for (int i = 0; i < int(28.2 / FRAME); ++i) {
    f.frames(1);
    const double now = double(i + 1) * FRAME;
    for (size_t k = 0; k < gcs.size(); ++k)
      for (BulletBolt* bolt : coreBolts(gcs[k]->enemyShotLayer)) {
        if (!ids[k].insert(bolt->objectUID).second) continue;
        seen[k].push_back(now);
        EXPECT_NEAR(bolt->speed, BossAppleCore::BOLT_SPEED, 1e-3f);
        EXPECT_NEAR(std::atan2(bolt->heading.y, bolt->heading.x),
                    std::atan2(shipAt.y - core->position.y, shipAt.x - core->position.x), 2e-2f);
        EXPECT_LE(std::hypot(bolt->position.x - core->position.x, bolt->position.y - core->position.y),
                  BossAppleCore::BOLT_SPEED * 2.0f * float(FRAME) + 1.0f)
            << "from the core";
      }
  }
  const std::vector<double> planned = {20.0, 20.25, 20.5, 23.5, 23.75, 24.0, 27.0, 27.25, 27.5};
  for (size_t k = 0; k < gcs.size(); ++k) {
    ASSERT_EQ(seen[k].size(), planned.size()) << "peer " << k;
    EXPECT_GE(seen[k][0], 20.0) << "peer " << k << ": nothing before 20 s";
    EXPECT_LE(seen[k][0], 20.0 + 2 * FRAME + 0.005) << "peer " << k;
    for (size_t s = 1; s < planned.size(); ++s) {
      const double gap = seen[k][s] - seen[k][s - 1], want = planned[s] - planned[s - 1];
      EXPECT_GE(gap, want - 0.005) << "peer " << k << " bolt " << s;
      EXPECT_LE(gap, want + FRAME + 0.005) << "peer " << k << " bolt " << s;
    }
  }
  EXPECT_EQ(ids[1], ids[0]);
  EXPECT_EQ(ids[2], ids[0]);
  EXPECT_GT(zap->lastStartTime, -1e9);
  EXPECT_EQ(f.h.divergence(), "");
}

// A player without a ship, or one standing right on the core, gets no bolt (and no object is
// made anywhere); "zap3" sounds all the same.
TEST(AppleCorePeers, NoBoltWithoutAShipOrADirection) {
  for (const bool bShips : {false, true}) {
    SCOPED_TRACE(bShips ? "ships on the core" : "no ships");
    CoreField f;
    if (bShips) f.giveShips({CORE_AT, CORE_AT});
    BossAppleCore* core = f.makeCore(true);
    f.holdFire(core);
    Sound* zap = f.session->media->sound("zap3");
    zap->lastStartTime = -1e9;
    const size_t objects = f.h.server->objectMap.size();
    f.attack(core, 3);
    for (GameController* gc : f.controllers()) EXPECT_TRUE(coreBolts(gc->enemyShotLayer).empty());
    EXPECT_EQ(f.h.server->objectMap.size(), objects) << "nothing made";
    EXPECT_GT(zap->lastStartTime, -1e9) << "the shot sounds";
    f.run(1.0);
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// No hit takes more than 5000 after the damage kind's factor and the divisions by difficulty
// (0 here) and players (two: 1.3); kind 64 hurts a quarter more.
TEST(AppleCorePeers, NoHitTakesMoreThanTheCap) {
  CoreField f;
  BossAppleCore* core = f.makeCore(true);
  f.holdFire(core);
  int32_t players = 0, difficulty = -1;
  f.asServer([&] {
    players = enemy_services::countPlayers();
    difficulty = f.gc->difficulty;
  });
  ASSERT_EQ(players, 2);
  ASSERT_EQ(difficulty, 0);
  const struct {
    int32_t damage, kind, dealt;
  } hits[] = {
      {1300, 0, 1000},     {6500, 0, 5000},  {6630, 0, 5000},   {100000000, 0, 5000}, {4160, 64, 4000},
      {5200, 64, 5000},    {5304, 64, 5000}, {1300, 128, 1000}, {1300, 64 | 1, 1250},
  };
  int32_t left = core->hitPoints;
  for (const auto& c : hits) {
    f.asServer([&] { HitSphere::damageOwner(core->sphere(), nullptr, c.damage, c.kind, core->position.x, core->position.y, 0); });
    EXPECT_EQ(left - core->hitPoints, c.dealt) << c.damage << " of kind " << c.kind;
    left -= c.dealt;
    f.frames(1);
    for (BossAppleCore* copy : f.copies(core)) EXPECT_EQ(copy->hitPoints, left) << c.damage << " of kind " << c.kind;
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// The core's death on every peer: every enemy shot goes, its one power-up drops, and three
// satellites come while another member of its group (a barrier) stands; none when the group
// holds the core alone (its last barrier shot in the same frame counts as gone), nor without
// a group. High detail adds the ten emitters of fire on the clients; low detail leaves them out.
TEST(AppleCorePeers, DeathPaysSatellitesOnlyWhileABarrierStands) {
  const struct {
    const char* what;
    bool bInGroup;
    int shields, shieldsKilledWithIt;
    int32_t detail;
    size_t satellites, fire;
  } cases[] = {
      {"a barrier left", true, 1, 0, 1, 3, 10},
      {"two barriers, one shot with it", true, 2, 1, 0, 3, 0},
      {"its last barrier shot with it", true, 1, 1, 1, 0, 10},
      {"alone in its group", true, 0, 0, 0, 0, 0},
      {"no group", false, 0, 0, 1, 0, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CoreField f;
    gameState->settings.detail = c.detail;
    f.giveShips({{-300, -250, 0}, {-300, -250, 0}});
    BossAppleCore* core = f.makeCore(c.bInGroup, c.shields);
    f.holdFire(core);
    f.attack(core, 2);
    f.frames(5);
    const std::vector<GameController*> gcs = f.controllers();
    for (GameController* gc : gcs) ASSERT_EQ(coreBolts(gc->enemyShotLayer).size(), 2u);
    std::vector<Enemy*> shields;
    if (auto* g = dynamic_cast<EnemyGroup*>(core->group.get()))
      for (ChildIterator it(g); !it.bEnd; it.advance())
        if (it.current != core) shields.push_back(static_cast<Enemy*>(it.current));
    ASSERT_EQ(shields.size(), size_t(c.shields));
    std::vector<size_t> powerups;
    for (GameController* gc : gcs) powerups.push_back(size_t(ChickenField::count<CollectiblePowerup>(gc->collectibleLayer)));
    ObjectRef watch;
    watch.setTarget(core);
    f.asServer([&] {
      for (int i = 0; i < c.shieldsKilledWithIt; ++i) Enemy::die(shields[size_t(i)], nullptr);
      Enemy::die(core, nullptr);
    });
    f.frames(1);
    EXPECT_EQ(watch.get(), nullptr);
    for (size_t k = 0; k < gcs.size(); ++k) {
      EXPECT_EQ(ChickenField::count<OxaBase>(gcs[k]->enemyShotLayer), 0) << "peer " << k << ": every shot went";
      EXPECT_EQ(ChickenField::count<Satellite>(gcs[k]->satelliteLayer), int(c.satellites)) << "peer " << k;
      EXPECT_EQ(ChickenField::count<CollectiblePowerup>(gcs[k]->collectibleLayer), int(powerups[k] + 1)) << "peer " << k;
      if (k == 0) continue;
      size_t fire = 0;
      for (ParticleBurst* burst : all<ParticleBurst>(gcs[k]->topEffectLayer)) fire += BasicLink::count(burst);
      EXPECT_EQ(fire, c.fire) << "peer " << k;
    }
    f.run(6.0);
    EXPECT_EQ(f.h.divergence(), "");
  }
}

namespace {
class AppleCoreMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    core = new BossAppleCore();
    server.registerObject(core);
    bolt = new BulletBolt2();
    server.registerObject(bolt);
    wave = new WaveBossAppleCore();
    server.registerObject(wave);
  }
  BossAppleCore* core = nullptr;
  BulletBolt2* bolt = nullptr;
  WaveBossAppleCore* wave = nullptr;
};
}  // namespace

// The core's messages are the server's alone, go to apple cores only and to one that is there;
// so are the wave's. Nothing of the core is built by any of them.
TEST_F(AppleCoreMessageTest, CallsFromClientsOrToOtherObjectsAreDropped) {
  const char* calls[] = {"BossAppleCoreConstructRPC", "BossAppleCoreDieRPC", "BossAppleCoreAttackRPC"};
  for (const char* call : calls) {
    const int warnings = env.countInLog("WARNING: ");
    deliverFromClient(call, core);
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << call << " from a client";
  }
  for (const char* call : calls) {
    const int warnings = env.countInLog("WARNING: ");
    deliver(call, bolt, {Field::pointer(nullptr)});
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << call << " to a bolt";
  }
  BossAppleCore* mine = onClient(core);
  for (const char* call : calls) {
    server.makeCurrent();
    auto* gone = new BossAppleCore();
    server.registerObject(gone);
    const int warnings = env.countInLog("WARNING: ");
    deliver(call, gone, {Field::pointer(nullptr)});
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << call << " to an object the client has not";
  }
  for (const char* call : {"WaveBossAppleCoreStartWaveRPC", "WaveBossAppleCoreCreateWaveRPC"}) {
    int warnings = env.countInLog("WARNING: ");
    deliverFromClient(call, wave);
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << call << " from a client";
    warnings = env.countInLog("WARNING: ");
    deliver(call, core, {});
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << call << " to the core";
  }
  EXPECT_EQ(mine->hitPoints, 0) << "no construct ran";
  EXPECT_EQ(BasicLink::count(&mine->hitSpheres), 0);
  EXPECT_FALSE(mine->bDeleted) << "no death ran";
}
