// The egg city on a server and two clients: its construction (hit points and their share of the
// wave's total, size, spheres, the band it wanders in), the timetable of its cycle from the
// first chick volley 4 s after it is made to the warned beams at 33 and 34 s, the chicks, the
// fan of beams where the red warnings lay, the aimed bolts that a player without a ship (or
// standing on the city) does not get, and the death that clears every enemy shot and drops
// five gifts; and state copies and calls no honest server sends.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <vector>

#include "engine/core/ChildIterator.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Oxa.h"
#include "engine/media/GraphicsFixture.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/beams/ArcDrawable.h"
#include "game/bosses/eggcity/BossEggCity.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/enemies/ChickAlt.h"
#include "game/enemies/ChickenField.h"
#include "game/movers/MoverSequence.h"
#include "game/pickups/CollectibleGift.h"
#include "game/projectiles/BulletBolt.h"
#include "game/projectiles/BulletTaper.h"
#include "game/session/EnemyServices.h"
#include "game/bosses/eggcity/WaveBossEggCity.h"
#include "platform/window/MainWindow.h"

using enemytest::ChickenField;
using hostilecall::Field;

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr double FRAME = gametest::GameHarness::FRAME;

struct CityField : ChickenField {
  // Drawn: with a picture on every peer, so the clients build their warnings from frames of an
  // empty texture.
  explicit CityField(bool drawn = false) : bDrawn(drawn) {
    if (!drawn) return;
    h.env.engine->pOxaGraphics = new OxaGraphics(GraphicsFixtureSettings());
    for (const char* name : {"warningBeam:1", "electroBeam1:2", "ringB:0", "flareBig:0"}) {
      auto* texture = new Texture(64, 32);
      stand.emplace_back(texture);
      session->media->replace(name, texture->skins[0]);
    }
  }
  ~CityField() {
    if (!bDrawn) return;
    delete h.env.engine->pOxaGraphics;
    h.env.engine->pOxaGraphics = nullptr;
    platform::destroyMainWindow();
  }
  // Server code as wave 59 makes it.
  BossEggCity* makeBoss() {
    BossEggCity* boss = nullptr;
    asServer([&] {
      boss = new BossEggCity();
      h.server->registerObject(boss);
      BossEggCity::construct(boss);
      OxaBase::netCallPostReplicate(boss);
      OxaBase::netCallPostSpawn(boss);
      OxaBase::netAddChild(gc->enemyLayer, boss);
    });
    return boss;
  }
  void kill(BossEggCity* boss) {
    auto* sphere = static_cast<HitSphere*>(boss->hitSpheres.getFirstChild());
    asServer([&] { HitSphere::damageOwner(sphere, nullptr, 1 << 30, 0, boss->position.x, boss->position.y, 0); });
    frames(2);
  }
  template <class T>
  static std::vector<T*> all(OxaBase* layer) {
    std::vector<T*> found;
    for (ChildIterator it(layer); !it.bEnd; it.advance())
      if (auto* o = dynamic_cast<T*>(it.current)) found.push_back(o);
    return found;
  }
  bool bDrawn;
};

// The same direction, whatever the turns between.
float turnBetween(float a, float b) { return std::remainder(a - b, 2.0f * PI); }

}  // namespace

// The fan is a quarter turn wide around its centre, eight beams a fourteenth of a half turn
// apart; a bolt leaves the city towards the target from its muzzle, and without a direction
// there is none.
TEST(EggCity, BeamFanAndBoltAim) {
  const struct {
    int32_t i;
    float centre, angle;
  } fan[] = {{0, PI / 8, -PI / 8}, {7, PI / 8, 3 * PI / 8}, {1, PI / 8, -PI / 8 + PI / 14}, {3, 0.0f, -PI / 4 + 3 * PI / 14}};
  for (const auto& c : fan) EXPECT_NEAR(BossEggCity::beamDirection(c.i, c.centre), c.angle, 1e-6f) << c.i;
  const struct {
    Vector3 from, target;
    float reach;
    bool bAimed;
    Vector3 muzzle;
    float heading;
  } aims[] = {
      {{0, 0, 0}, {10, 0, 0}, 300, true, {300, 0, 0}, 0.0f},
      {{-100, 50, 0}, {-100, -250, 0}, 100, true, {-100, -50, 0}, -PI / 2},
      {{0, 0, 0}, {-3, 4, 0}, 5, true, {-3, 4, 0}, std::atan2(4.0f, -3.0f)},
      {{20, 30, 0}, {20, 30, 0}, 300, false, {0, 0, 0}, 0.0f},
  };
  for (const auto& c : aims) {
    Vector3 muzzle(0, 0, 0);
    float heading = 0.0f;
    ASSERT_EQ(BossEggCity::aimBolt(c.from, c.target, c.reach, &muzzle, &heading), c.bAimed) << c.target.x;
    EXPECT_NEAR(muzzle.x, c.muzzle.x, 1e-3f) << c.target.x;
    EXPECT_NEAR(muzzle.y, c.muzzle.y, 1e-3f) << c.target.x;
    EXPECT_NEAR(heading, c.heading, 1e-6f) << c.target.x;
  }
}

// Built alike on every peer: 200,000 hit points counted in the wave's total, the zoom as its
// size, two spheres, placed 1.6 half widths off the negative-x edge; it then wanders within
// its band, the same on every peer.
TEST(EggCityPeers, IsBuiltAlikeAndWandersItsBand) {
  CityField f;
  f.giveShips({{300, -250, 0}, {300, 250, 0}});
  const int32_t before = [&] {
    int32_t total = 0;
    f.asServer([&] { total = enemy_services::stat(enemy_services::HIT_POINTS_SPAWNED); });
    return total;
  }();
  BossEggCity* boss = f.makeBoss();
  f.frames(1);
  const EdgeRect field = f.gc->getPlayfieldBounds();
  const float w = field.right - field.left;
  for (BossEggCity* copy : f.copies(boss)) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->hitPoints, BossEggCity::HIT_POINTS);
    EXPECT_EQ(copy->scale.x, f.gc->zoom);
    EXPECT_EQ(BasicLink::count(&copy->hitSpheres), 2);
    EXPECT_EQ(copy->pSkin, findSkin("bossEggCity:0"));
    EXPECT_EQ(copy->weakKinds, 0x02u);
    EXPECT_EQ(copy->resistantKinds, 0x10u);
    EXPECT_TRUE(copy->bCountsInStatistics);
    EXPECT_TRUE(copy->bPrimary);
    EXPECT_NEAR(copy->position.x, -0.8f * w, 5.0f) << "1.6 half widths out";
    EXPECT_EQ(copy->state, BossEggCity::PAUSE);
  }
  f.asServer([&] {
    EXPECT_EQ(enemy_services::stat(enemy_services::HIT_POINTS_SPAWNED) - before, BossEggCity::HIT_POINTS);
  });
  // Hold the fight, watch the wander: from one drawn point to the next, alike on every peer.
  f.asServer([&] { OxaBase::netGotoState(boss, BossEggCity::PAUSE, 0.0); });
  float leftmost = 0.0f;
  for (int s = 0; s < 40; ++s) {
    f.run(1.0);
    leftmost = std::min(leftmost, boss->position.x);
    for (BossEggCity* copy : f.copies(boss)) {
      EXPECT_EQ(copy->position.x, boss->position.x) << s;
      EXPECT_EQ(copy->position.y, boss->position.y) << s;
      EXPECT_EQ(copy->rotation.z, boss->rotation.z) << s;
    }
    EXPECT_LT(boss->position.x, 0.0f) << s << ": it keeps to the negative-x side";
  }
  EXPECT_GT(leftmost, -0.8f * w) << "it came in from its start";
  f.kill(boss);
  f.run(8.0);
  EXPECT_EQ(f.h.divergence(), "");
}

// The cycle on every peer by its timetable from the city's construction: six chick volleys of
// five a quarter second apart from 4 s, then after each pause five aimed bolts or six volleys,
// until the fourth chick series ends in the red warnings at 33 s (on the clients) and the beams
// at 34 s, then chicks again at 37 s. The beams fire from where the warnings stood, along the
// warned directions.
TEST(EggCityPeers, CycleKeepsItsTimetable) {
  CityField f(true);
  f.giveShips({{300, -250, 0}, {300, 250, 0}});
  BossEggCity* boss = f.makeBoss();
  f.frames(1);
  const std::vector<BossEggCity*> bosses = f.copies(boss);
  const std::vector<GameController*> gcs = f.controllers();
  const double made = boss->timeInState;  // the frame the city was made in has run
  enum Kind { CHICKS, BOLT, WARNING, BEAMS };
  struct Event {
    Kind kind;
    double at;
    size_t count;
  };
  std::vector<Event> timetable;
  double t = BossEggCity::FIRST_ATTACK;
  for (int series = 0; series < 7; ++series) {
    const bool chicks = series % 2 == 0;
    const int rounds = chicks ? BossEggCity::CHICK_VOLLEYS : BossEggCity::BOLTS;
    for (int r = 0; r < rounds; ++r) timetable.push_back({chicks ? CHICKS : BOLT, t + 0.25 * r, chicks ? 5u : 1u});
    t += 0.25 * (rounds - 1) + BossEggCity::SERIES_PAUSE;
  }
  ASSERT_NEAR(t, 33.0, 1e-9) << "four chick series and three bolt series with their pauses";
  timetable.push_back({WARNING, 33.0, 8});
  timetable.push_back({BEAMS, 34.0, 8});
  timetable.push_back({CHICKS, 37.0, 5});
  // What each peer saw come, frame by frame: new objects by id, new warnings by their count.
  std::vector<std::vector<Event>> seen(bosses.size());
  std::vector<std::set<int32_t>> ids(bosses.size());
  std::vector<size_t> warningsBefore(bosses.size(), 0);
  std::vector<Vector3> beamFrom(bosses.size(), Vector3(0, 0, 0));
  const auto fresh = [&](size_t k, const auto& objects) {
    size_t n = 0;
    for (OxaBase* o : objects) n += ids[k].insert(o->objectUID).second ? 1 : 0;
    return n;
  };
  for (int i = 0; i < int(37.2 / FRAME); ++i) {
    f.frames(1);
    const double now = made + double(i + 1) * FRAME;
    for (size_t k = 0; k < bosses.size(); ++k) {
      if (size_t n = fresh(k, CityField::all<ChickAlt>(bosses[k]))) seen[k].push_back({CHICKS, now, n});
      if (size_t n = fresh(k, CityField::all<BulletBolt2a>(gcs[k]->enemyShotLayer))) seen[k].push_back({BOLT, now, n});
      const auto beams = CityField::all<BulletTaperElectro>(gcs[k]->enemyShotLayer);
      if (size_t n = fresh(k, beams)) {
        seen[k].push_back({BEAMS, now, n});
        ASSERT_EQ(beams.size(), size_t(BossEggCity::BEAM_COUNT)) << "peer " << k;
        for (int32_t b = 0; b < BossEggCity::BEAM_COUNT; ++b)
          EXPECT_NEAR(turnBetween(beams[size_t(b)]->rotation.z, BossEggCity::beamDirection(b, PI / 8)), 0.0f, 1e-4f);
        beamFrom[k] = beams[0]->position;
      }
      const auto warnings = CityField::all<ArcDrawable>(gcs[k]->effectLayer);
      if (warnings.size() > warningsBefore[k]) {
        seen[k].push_back({WARNING, now, warnings.size() - warningsBefore[k]});
        for (size_t w = 0; w < warnings.size(); ++w) {
          EXPECT_EQ(warnings[w]->color, 0xFFFF0000u);
          EXPECT_EQ(warnings[w]->target.get(), bosses[k]);
          EXPECT_NEAR(turnBetween(warnings[w]->rotation.z, BossEggCity::beamDirection(int32_t(w), PI / 8)), 0.0f, 1e-4f);
          EXPECT_NEAR(warnings[w]->position.x, boss->beamOrigin.x, 1.0f) << "where the server took the origin";
        }
      }
      warningsBefore[k] = warnings.size();
    }
  }
  for (size_t k = 0; k < bosses.size(); ++k) {
    std::vector<Event> expected;
    for (const Event& e : timetable)
      if (e.kind != WARNING || k != 0) expected.push_back(e);  // the server shows no warning
    ASSERT_EQ(seen[k].size(), expected.size()) << "peer " << k;
    // Each step of the server's timer may end up to a frame late, the next step counting from
    // there: every gap as the timetable's, or a frame longer.
    for (size_t s = 0; s < expected.size(); ++s) {
      EXPECT_EQ(seen[k][s].kind, expected[s].kind) << "peer " << k << " event " << s;
      const double gap = s ? seen[k][s].at - seen[k][s - 1].at : seen[k][s].at;
      const double planned = s ? expected[s].at - expected[s - 1].at : expected[s].at;
      EXPECT_GE(gap, planned - 0.005) << "peer " << k << " event " << s;
      EXPECT_LE(gap, planned + FRAME + 0.005) << "peer " << k << " event " << s;
      EXPECT_EQ(seen[k][s].count, expected[s].count) << "peer " << k << " event " << s;
    }
    // The first volley and the beams by the clock: the beams within a frame per pause so far.
    EXPECT_NEAR(seen[k].front().at, BossEggCity::FIRST_ATTACK, FRAME + 0.005) << "peer " << k;
    const Event& beams = seen[k][seen[k].size() - 2];
    EXPECT_GE(beams.at, 34.0 - 0.005) << "peer " << k;
    EXPECT_LE(beams.at, 34.0 + 9 * FRAME + 0.005) << "peer " << k;
    EXPECT_EQ(bosses[k]->cycleCount, 4) << "peer " << k;
    EXPECT_EQ(bosses[k]->beamAngle, PI / 8) << "peer " << k;
    EXPECT_NEAR(beamFrom[k].x, boss->beamOrigin.x, 1.0f) << "peer " << k << ": from where the warnings stood";
    EXPECT_NEAR(beamFrom[k].y, boss->beamOrigin.y, 1.0f) << "peer " << k;
  }
  f.kill(boss);
  f.run(10.0);
  EXPECT_EQ(f.h.divergence(), "");
}

// With no player holding a ship, the bolt series fires nothing, yet counts its five steps a
// quarter second apart and goes on to the chicks after its pause; the peers keep step.
TEST(EggCityPeers, BoltSeriesWithoutShipsCountsItsStepsAndFiresNothing) {
  CityField f;
  ASSERT_EQ(f.players()[0]->ship.get(), nullptr);
  BossEggCity* boss = f.makeBoss();
  // Where the cycle stands between its steps: the bolts at 8.25 to 9.25 s, the chicks again
  // from 12.25 s (each step a frame late at most).
  const struct {
    double at;
    int32_t stage, volleys;
  } timetable[] = {
      {8.2, BossEggCity::CHICK_VOLLEY, 0}, {8.35, BossEggCity::PAUSE, 1},   {8.6, BossEggCity::PAUSE, 2},
      {8.85, BossEggCity::PAUSE, 3},       {9.1, BossEggCity::PAUSE, 4},    {9.35, BossEggCity::BOLT_SERIES, 0},
      {12.2, BossEggCity::BOLT_SERIES, 0}, {12.35, BossEggCity::PAUSE, 1},
  };
  double at = 0.0;
  size_t bolts = 0;
  for (const auto& t : timetable) {
    while (at < t.at - 1e-6) {
      f.frames(1);
      at += FRAME;
      bolts += CityField::all<BulletBolt2a>(f.gc->enemyShotLayer).size();
    }
    for (BossEggCity* copy : f.copies(boss)) {
      EXPECT_EQ(copy->state, t.stage) << t.at;
      EXPECT_EQ(copy->volleyCount, t.volleys) << t.at;
    }
  }
  EXPECT_EQ(bolts, 0u) << "no ship to aim at";
  EXPECT_EQ(CityField::all<ChickAlt>(boss).size(), 5u) << "the second series' first volley came";
  f.kill(boss);
  f.run(10.0);
  EXPECT_EQ(f.h.divergence(), "");
}

// Killed while its beams are live, the city takes every enemy shot with it on every peer, its
// chicks go as its children, five gifts fall near it, and its points go to the killer.
TEST(EggCityPeers, DeathClearsEveryShotAndDropsFiveGifts) {
  CityField f;
  f.giveShips({{300, -250, 0}, {300, 250, 0}});
  BossEggCity* boss = f.makeBoss();
  f.run(34.3);
  ASSERT_EQ(boss->state, BossEggCity::BEAMS);
  const std::vector<GameController*> gcs = f.controllers();
  for (GameController* gc : gcs) ASSERT_EQ(CityField::all<BulletTaperElectro>(gc->enemyShotLayer).size(), 8u);
  // A bolt of another boss's kind stands for any enemy shot.
  f.asServer([&] {
    spawn<BulletBolt1a>(f.gc->enemyShotLayer, [](BulletBolt1a* b) { BulletBolt::launch(b, Vector3(0, 0, 0), 0.0f, 10.0f); });
  });
  f.frames(2);
  const Vector3 at = boss->position;
  const float s = boss->scale.x;
  std::vector<size_t> gifts;
  for (GameController* gc : gcs) gifts.push_back(CityField::all<CollectibleGift>(gc->collectibleLayer).size());
  ObjectRef watch;
  watch.setTarget(boss);
  f.kill(boss);
  EXPECT_EQ(watch.get(), nullptr);
  for (size_t k = 0; k < gcs.size(); ++k) {
    EXPECT_EQ(ChickenField::count<OxaBase>(gcs[k]->enemyShotLayer), 0) << "peer " << k;
    EXPECT_EQ(CityField::all<ChickAlt>(gcs[k]->enemyLayer).size(), 0u) << "peer " << k;
    const auto now = CityField::all<CollectibleGift>(gcs[k]->collectibleLayer);
    ASSERT_EQ(now.size(), gifts[k] + size_t(BossEggCity::GIFTS)) << "peer " << k;
  }
  for (CollectibleGift* g : CityField::all<CollectibleGift>(f.gc->collectibleLayer)) {
    EXPECT_LE(std::abs(g->position.x - at.x), 150.0f * s + 50.0f);
    EXPECT_LE(std::abs(g->position.y - at.y), 150.0f * s + 50.0f);
  }
  f.run(10.0);
  EXPECT_EQ(f.h.divergence(), "");
}

namespace {
class EggCityMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    boss = new BossEggCity();
    server.registerObject(boss);
    bolt = new BulletBolt2a();
    server.registerObject(bolt);
    wave = new WaveBossEggCity();
    server.registerObject(wave);
  }
  BossEggCity* boss = nullptr;
  BulletBolt2a* bolt = nullptr;
  WaveBossEggCity* wave = nullptr;
};
}  // namespace

// A copy with a stage the city has not, a count below 0 (or volleys past the series), or a beam
// angle that is not a number is refused whole with one warning; an honest one is taken, the
// angle bit for bit.
TEST_F(EggCityMessageTest, ForgedStateCopiesAreRefused) {
  BossEggCity* mine = onClient(boss);
  mine->state = BossEggCity::BOLT_SERIES;
  mine->volleyCount = 2;
  mine->cycleCount = 3;
  mine->beamAngle = 0.5f;
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* what;
    int32_t stage, volleys, cycles;
    float angle;
    bool bTaken;
  } cases[] = {
      {"a stage past the last", 5, 0, 0, 0.0f, false},
      {"a negative stage", -1, 0, 0, 0.0f, false},
      {"a negative volley count", 1, -1, 0, 0.0f, false},
      {"volleys past the series", 1, BossEggCity::CHICK_VOLLEYS, 0, 0.0f, false},
      {"a negative series count", 1, 0, -4, 0.0f, false},
      {"an angle that is no number", 2, 0, 4, std::numeric_limits<float>::quiet_NaN(), false},
      {"an infinite angle", 2, 0, 4, inf, false},
      {"an angle below all", 2, 0, 4, -inf, false},
      {"an honest copy", 3, 0, 8, 0.39269909f, true},
  };
  for (const auto& c : cases) {
    server.makeCurrent();
    boss->state = c.stage;
    boss->volleyCount = c.volleys;
    boss->cycleCount = c.cycles;
    boss->beamAngle = c.angle;
    Packet p;
    boss->serializeState(&p);
    p.rewindToRead();
    client.makeCurrent();
    const int warnings = env.countInLog("WARNING: ");
    mine->serializeState(&p);
    EXPECT_EQ(p.ok(), c.bTaken) << c.what;
    EXPECT_EQ(env.countInLog("WARNING: ") - warnings, c.bTaken ? 0 : 1) << c.what;
    EXPECT_EQ(mine->state, c.bTaken ? c.stage : BossEggCity::BOLT_SERIES) << c.what;
    EXPECT_EQ(mine->volleyCount, c.bTaken ? c.volleys : 2) << c.what;
    EXPECT_EQ(mine->cycleCount, c.bTaken ? c.cycles : 3) << c.what;
    EXPECT_EQ(mine->beamAngle, c.bTaken ? c.angle : 0.5f) << c.what;
  }
}

// The city's messages are the server's alone, go to egg cities only and to an object that is
// there, and so are the wave's; an attack kind it has not is refused at the reader.
TEST_F(EggCityMessageTest, CallsFromClientsToOtherObjectsOrOfUnknownKindsAreDropped) {
  const char* calls[] = {"BossEggCityConstructRPC", "BossEggCityAttackRPC", "BossEggCityOnHitRPC",
                         "BossEggCityDieRPC", "BossEggCityOnStateChangeRPC"};
  for (const char* call : calls) {
    const int warnings = env.countInLog("WARNING: ");
    deliverFromClient(call, boss);
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << call << " from a client";
  }
  for (const char* call : calls) {
    const int warnings = env.countInLog("WARNING: ");
    deliver(call, bolt, {Field::pointer(nullptr)});
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << call << " to a bolt";
  }
  BossEggCity* mine = onClient(boss);
  for (const char* call : calls) {
    server.makeCurrent();
    auto* gone = new BossEggCity();
    server.registerObject(gone);
    const int warnings = env.countInLog("WARNING: ");
    deliver(call, gone, {Field::pointer(nullptr)});
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << call << " to an object the client has not";
  }
  // The wave's messages likewise: the server's alone, and to its own class only.
  for (const char* call : {"WaveBossEggCityStartWaveRPC", "WaveBossEggCityCreateWaveRPC"}) {
    int warnings = env.countInLog("WARNING: ");
    deliverFromClient(call, wave);
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << call << " from a client";
    warnings = env.countInLog("WARNING: ");
    deliver(call, boss, {});
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << call << " to the city";
  }
  for (const int32_t kind : {-1, 4, 1000}) {
    const int warnings = env.countInLog("WARNING: ");
    deliver("BossEggCityAttackRPC", boss, {Field::half(0), Field::half(0), Field::integer(kind)});
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << kind;
  }
  EXPECT_EQ(mine->volleyCount, 0);
  EXPECT_EQ(BasicLink::count(mine), 0) << "no chick was made";
}
