// Wave 9 on a server and two clients: a boss wave that stands still, its decoy and what keeps
// its first stage going, the timetable of the boss's arrival, a wave that cannot end before its
// last stage; the scripted pilots shooting the boss down; and stages no honest server sends.
#include <gtest/gtest.h>

#include <vector>

#include "game/waves/ScriptedPilot.h"
#include "game/waves/WaveField.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/NetRandomSeedRPC.h"
#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/bosses/superchick/BossSuperchickA.h"
#include "game/enemies/Astronaut.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/core/HitSphere.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/session/ShipDock.h"
#include "game/bosses/superchick/WaveBossSuperchick.h"
#include "game/app/GameState.h"
#include "platform/input/DirectInputKeys.h"

using wavetest::ScriptedPilot;
using wavetest::WaveField;

namespace {

struct BossWaveField : WaveField {
  // The clients play no sound: the planet's end plays jingles, which are streams of real files.
  explicit BossWaveField(int clients = 2) : WaveField(clients) {
    for (auto& c : h.clients) c->bSilent = true;
  }

  WaveBossSuperchick* wave() { return dynamic_cast<WaveBossSuperchick*>(gc->getCurrentWave()); }
  template <class T>
  T* first() {
    for (ChildIterator it(gc->enemyLayer); !it.bEnd; it.advance())
      if (auto* t = dynamic_cast<T*>(static_cast<OxaBase*>(it.current))) return t;
    return nullptr;
  }
  // An enemy shot down through its first sphere, hit after hit, as a shot reaches every peer;
  // the frames it took.
  int shootDown(Enemy* e) {
    auto* sphere = static_cast<HitSphere*>(e->hitSpheres.getFirstChild());
    const auto id = static_cast<uint32_t>(e->objectUID);
    int n = 0;
    for (; n < 1000 && h.server->findObject(id); ++n) {
      h.asServer([&] { HitSphere::damageOwner(sphere, nullptr, 1000000, 0, e->position.x, e->position.y, 0); });
      h.frame();
    }
    return n;
  }
  // Seconds until the wave's stage is reached; the seconds it took, or -1.
  double secondsToStage(int32_t stage, double limit) {
    for (int i = 0; i < int(limit / gametest::SessionHarness::FRAME); ++i) {
      if (wave()->state == stage) return double(i) * gametest::SessionHarness::FRAME;
      h.frame();
    }
    return -1.0;
  }
};

}  // namespace

// The boss wave stands still and is a boss wave on every peer; its decoy flies in alone, and
// whatever else is in the enemy layer keeps the first stage going; then the timetable runs:
// 3, 5.5, 3 and 12.5 seconds, the boss arriving at the fifth stage and the fight's music at
// the sixth. The wave cannot end before its last stage, even with its boss shot down at once;
// with the boss still alive it goes on until the boss falls.
TEST(BossWavePeers, DecoyThenTheTimetableThenNoEndBeforeTheLastStage) {
  for (const bool bShotAtOnce : {true, false}) {
    BossWaveField f;
    f.giveShips();
    ASSERT_TRUE(f.play(9));
    ASSERT_NE(f.wave(), nullptr);
    for (GameController* gc : f.controllers()) {
      auto* w = dynamic_cast<WaveBossSuperchick*>(gc->getCurrentWave());
      ASSERT_NE(w, nullptr);
      EXPECT_TRUE(w->bBoss);
      EXPECT_EQ(w->starfieldSpeed, 0.0f);
      EXPECT_EQ(gc->musicTrack, WaveBossSuperchick::MUSIC_ARRIVAL);
      EXPECT_EQ(w->state, 1);
    }
    auto* decoy = f.first<Astronaut>();
    ASSERT_NE(decoy, nullptr);
    EnemyAnchor* other = nullptr;
    f.h.asServer([&] {
      other = new EnemyAnchor();
      f.h.server->registerObject(other);
      Enemy::construct(other);
      OxaBase::netCallPostReplicate(other);
      OxaBase::netCallPostSpawn(other);
      OxaBase::netAddChild(f.gc->enemyLayer, other);
    });
    f.shootDown(decoy);
    f.h.run(1.0);
    EXPECT_EQ(f.wave()->state, 1) << "another enemy keeps the decoy's stage";
    f.h.asServer([&] { other->destroy(); });
    EXPECT_GE(f.secondsToStage(2, 1.0), 0.0);
    for (GameController* gc : f.controllers()) EXPECT_EQ(gc->musicTrack, MUSIC_NONE) << "the music fades";
    const struct {
      int32_t stage;
      double after;
    } timetable[] = {{3, 3.0}, {4, 5.5}, {5, 3.0}};
    for (const auto& step : timetable) EXPECT_NEAR(f.secondsToStage(step.stage, 10.0), step.after, 0.02) << step.stage;
    for (GameController* gc : f.controllers()) EXPECT_EQ(gc->zoom, 2.0f) << "the camera pulls back for the boss";
    f.h.frames(1);
    auto* boss = f.first<BossSuperchickA>();
    ASSERT_NE(boss, nullptr);
    for (auto& c : f.h.clients) EXPECT_NE(f.h.on(*c, boss), nullptr);
    WaveBossSuperchick* w = f.wave();
    int frames = 1;
    if (bShotAtOnce) {
      // From the boss's arrival to the wave's end: 12.5 s, whatever became of the boss, and
      // the controller wins the wave in the frame of the last stage.
      frames += f.shootDown(boss);
      ASSERT_EQ(f.first<BossSuperchickA>(), nullptr);
      while (frames < 2000 && f.gc->state == 7) {
        EXPECT_LT(w->state, 7) << "a finished wave is won in the frame it finishes";
        f.h.frame();
        ++frames;
      }
      EXPECT_NEAR(double(frames) * gametest::SessionHarness::FRAME, 12.5, 0.05);
    } else {
      frames += int(f.secondsToStage(7, 14.0) / gametest::SessionHarness::FRAME);
      EXPECT_NEAR(double(frames) * gametest::SessionHarness::FRAME, 12.5, 0.05);
      for (GameController* gc : f.controllers()) EXPECT_EQ(gc->musicTrack, WaveBossSuperchick::MUSIC_FIGHT);
      f.h.run(2.0);
      EXPECT_EQ(f.gc->state, 7) << "the boss still fights";
      f.shootDown(boss);
      f.h.frames(1);
    }
    EXPECT_EQ(f.gc->state, 8);
    EXPECT_EQ(f.gc->getCurrentWave(), w);
    EXPECT_EQ(w->state, 7);
    f.holdStill();
    f.h.run(20.0);
    EXPECT_EQ(f.h.divergence(), "") << bShotAtOnce;
  }
}

// The server ends the wave in the middle of its timetable (won with F8, or lost with the
// players' last lives) and every peer holds it in the same stage, at the same time in it,
// wherever the end falls: the clients take the end before their tick of the frame and never
// tick the wave in it, nor does the server. In the frame its timer would have begun the boast
// the wave stays in the music's fade everywhere.
TEST(BossWavePeers, EndedInItsTimetableTheWaveStandsAlikeOnEveryPeer) {
  enum class End { F8, LAST_LIVES };
  constexpr double AT_THE_CHANGE = -1.0;
  const struct Moment {
    const char* name;
    int32_t stage;
    // Into the stage; AT_THE_CHANGE: in the frame the server's timer begins the next.
    double seconds;
    End end;
  } moments[] = {
      {"the decoy in flight", 1, 0.5, End::F8},
      {"the music fading", 2, 1.0, End::F8},
      {"the frame the boast would begin", 2, AT_THE_CHANGE, End::F8},
      {"the boast", 3, 2.0, End::F8},
      {"the cry", 4, 1.0, End::F8},
      {"the boss arriving", 5, 4.0, End::F8},
      {"the fight", 7, 1.0, End::F8},
      {"the boast, the last lives lost", 3, 2.0, End::LAST_LIVES},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    BossWaveField f;
    f.giveShips();
    f.h.state->settings.bAllowCheats = true;
    f.h.asServer([&] { NetRandomSeedRPC::send(f.h.root(), 0x5eed0009u); });
    f.h.frames(2);
    ASSERT_TRUE(f.play(9));
    if (m.stage > 1) f.shootDown(f.first<Astronaut>());
    ASSERT_GE(f.secondsToStage(m.stage, 40.0), 0.0);
    WaveBossSuperchick* w = f.wave();
    if (m.seconds == AT_THE_CHANGE) {
      while (w->stateLeft > f.h.frameTime) f.h.frame();
      ASSERT_EQ(w->state, m.stage);
    } else {
      f.h.run(m.seconds);
    }
    if (m.end == End::F8) {
      f.h.press(DIK_F8);
      ASSERT_EQ(f.gc->state, GameController::WAVE_WON);
    } else {
      for (PlayerInfo* p : f.players()) f.h.asServer([&] { PlayerInfo::setLives(p, 0); });
      ASSERT_TRUE(f.runToState(GameController::GAME_LOST, 3));
    }
    f.h.frames(2);
    for (GameController* gc : f.controllers()) {
      EXPECT_EQ(gc->getCurrentWave()->state, m.stage);
      EXPECT_EQ(gc->getCurrentWave()->timeInState, w->timeInState);
    }
    f.holdStill();
    f.h.run(8.0);
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// The pilots shoot the decoy and then the boss down on a server and two clients, each flying on
// what its own client sees, and the controller wins the wave; the peers agree on everything.
TEST(BossWavePilot, ShootsTheBossDownOnEveryPeer) {
  BossWaveField f;
  f.giveShips();
  ScriptedPilot pilot(f.h);
  f.h.state->settings.bAllowCheats = true;
  // Low detail: a ship's explosion then throws no debris, which a headless client (it never
  // draws, so it never sees a piece leave the screen) would keep for ever.
  f.h.state->settings.detail = 0;
  ASSERT_TRUE(f.play(9));
  const int32_t wave = f.gc->wave;
  bool won = false;
  bool armed = false;
  for (int i = 0; i < int(400.0 / gametest::SessionHarness::FRAME) && !won; ++i) {
    pilot.steer();
    // The cheat keys where steering alone cannot do it: the boss's wedge beam spans the field
    // below it, and the start gun would need minutes against its hit points. When it arrives,
    // F7 raises every ship's gun to the top; F5 gives a life whenever a player is down to one.
    if (!armed && f.first<BossSuperchickA>()) {
      f.h.env.engine->bDebugLocked = false;
      for (int k = 0; k < 8; ++k) f.h.press(DIK_F7);
      f.h.env.engine->bDebugLocked = true;
      armed = true;
    }
    for (PlayerInfo* p : f.players())
      if (p->lives <= 1) f.h.press(DIK_F5);
    f.h.frame();
    won = f.gc->wave != wave || f.gc->state > 7;
  }
  ASSERT_TRUE(won) << "stage " << f.wave()->state << ", " << f.gc->primaryEnemies << " enemies";
  EXPECT_EQ(f.gc->state, 8) << "won, not lost";
  // The controller is held where it is, so the clients' own fire, embers and feathers of the
  // last deaths (the ships' too) burn out in layers that still tick.
  f.holdStill();
  f.h.run(20.0);
  int32_t score = 0;
  for (PlayerInfo* p : f.players()) {
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
    score += p->score;
  }
  EXPECT_GE(score, BossSuperchickA::POINTS) << "the boss's points went to a pilot";
  EXPECT_EQ(f.h.divergence(), "");
}

// The reminder to fire the satellites shows only in a local game with the tutorial on, when the
// solo ship holds a satellite in one of its docks.
TEST(BossWaveTip, NeedsALocalGameTheTutorialAndADockedSatellite) {
  BossWaveField f(1);
  f.giveShips();
  auto* ship = dynamic_cast<PlayerObject*>(f.players().front()->ship.get());
  ASSERT_NE(ship, nullptr);
  const std::vector<ShipDock*> docks = ship->dockList();
  ASSERT_FALSE(docks.empty());
  OxaBase held;
  const int32_t gameType = f.h.server->gameType;
  for (int bits = 0; bits < 8; ++bits) {
    const bool local = bits & 1, tutorial = bits & 2, satellite = bits & 4;
    f.h.server->gameType = local ? NetRole::GAME_LOCAL : NetRole::GAME_LAN;
    f.h.state->settings.bTutorial = tutorial;
    docks.back()->satellite.setTarget(satellite ? &held : nullptr);
    bool due = false;
    f.h.asServer([&] { due = WaveBossSuperchick::isSatelliteTipDue(); });
    EXPECT_EQ(due, local && tutorial && satellite) << local << tutorial << satellite;
  }
  docks.back()->satellite.setTarget(nullptr);
  f.h.server->gameType = gameType;
}

namespace {
class BossWaveMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    wave = new WaveBossSuperchick();
    server.registerObject(wave);
  }
  WaveBossSuperchick* wave = nullptr;
};
}  // namespace

// A copy with a stage the wave has not is refused whole; the wave keeps its stage.
TEST_F(BossWaveMessageTest, StageOutOfRangeIsRefused) {
  WaveBossSuperchick* mine = onClient(wave);
  mine->state = 3;
  for (int32_t stage : {8, -1, 1000}) {
    server.makeCurrent();
    wave->state = stage;
    Packet p;
    wave->serializeState(&p);
    p.rewindToRead();
    client.makeCurrent();
    const int warnings = env.countInLog("WARNING: WaveBossSuperchick::serializeState()");
    mine->serializeState(&p);
    EXPECT_FALSE(p.ok()) << stage;
    EXPECT_EQ(env.countInLog("WARNING: WaveBossSuperchick::serializeState()") - warnings, 1) << stage;
    EXPECT_EQ(mine->state, 3) << stage;
  }
}
