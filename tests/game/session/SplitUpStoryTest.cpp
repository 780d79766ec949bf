// The story after the second planet's boss, with the real story screens on every client: the
// chapter map of the second leg, then the split-up scene of 75 s, played out on each client,
// also with a client that joins in the middle of the scene, every peer holding the server's
// objects and generator; and after it the third planet's waves this build has play, up to the
// first it does not have, which ends the game as a lost one and leaves the planet's savegame
// to continue from. The controller is taken to the end of wave 19 directly.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ControllerWalk.h"
#include "StoryWalk.h"
#include "engine/core/TextUtils.h"
#include "engine/media/FontQuad.h"
#include "engine/media/SoundStream.h"
#include "engine/net/Packet.h"
#include "game/app/GameState.h"
#include "game/campaign/WithoutWaveClass.h"
#include "game/cutscenes/CutsceneChapterMap.h"
#include "game/cutscenes/CutsceneSplitUp.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "game/session/OverlayStack.h"
#include "game/session/WaveStandIn.h"

using controllertest::Entry;
using controllertest::Walk;
using gametest::SessionHarness;
using storytest::joinerDivergence;
using storytest::LaterStories;
using storytest::screensOf;
using storytest::stackOf;
using storytest::storyFonts;

namespace {

// From the first planet's chapter title the controller is set to wave 19, the crab's, and wins
// it, as after the second planet's boss; then on to the third planet's introduction.
bool crabsWaveWon(Walk& w) {
  if (!w.runTo(GameController::CHAPTER_TITLE)) return false;
  w.h.asServer([&] {
    GameController::setWave(w.gc, 19);
    OxaBase::netGotoState(w.gc, GameController::WAVE_WON, 0.0);
  });
  return w.runTo(GameController::PLANET_INTRO);
}

// A client's story as stack kind 3 builds it: the map from planet 1 to planet 2 with the
// theme, then the split-up.
void expectMapOfLegOneThenSplitUp(SessionHarness& h, NetRole& client) {
  OverlayStack* stack = stackOf(h, client);
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->kind, 3);
  const std::vector<Context*> screens = screensOf(stack);
  ASSERT_EQ(screens.size(), 2u);
  auto* map = dynamic_cast<CutsceneChapterMap*>(screens[0]);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->leg, 1);
  EXPECT_FALSE(map->bSpinning);
  EXPECT_EQ(map->pMusic, h.resources->get<SoundStream>("musicTheme"));
  EXPECT_EQ(map->shipDistance.value, map->planetDistance[1]) << "from the planet just cleared";
  EXPECT_EQ(map->shipDistance.to, map->planetDistance[2]) << "to the next";
  EXPECT_NE(dynamic_cast<CutsceneSplitUp*>(screens[1]), nullptr);
}

// What one client's story did: each screen's own clock when last seen, whether the split-up
// ended by itself, and when (on the test's clock) the split-up became current.
struct Watched {
  double mapClock = 0, splitUpClock = 0;
  bool bSplitUpDone = false;
  double splitUpFrom = -1;
};

void watch(SessionHarness& h, NetRole& client, double now, Watched& seen) {
  OverlayStack* stack = stackOf(h, client);
  Context* current = stack ? stack->currentScreen() : nullptr;
  if (auto* map = dynamic_cast<CutsceneChapterMap*>(current)) seen.mapClock = map->time;
  if (auto* scene = dynamic_cast<CutsceneSplitUp*>(current)) {
    if (seen.splitUpFrom < 0) seen.splitUpFrom = now;
    seen.splitUpClock = scene->time;
    seen.bSplitUpDone = scene->bDone;
  }
}

}  // namespace

// A network game for two: on both clients the map runs its 16 s and the split-up its 75 s, to
// its own end; a third player who joins 30 s into the scene gets the same stack, begins it at
// the map, and holds the server's objects and generator. The stack leaves every peer together
// when the first clients' story is over, and the third planet's chapter title follows on all.
TEST(SplitUpStory, PlaysOutOnEveryClientAndAPlayerJoiningMidSceneAgrees) {
  LaterStories stories;
  Walk w(false, SessionHarness::WINDOW);
  storyFonts(w.h);
  NetRole& first = *w.h.clients[0];
  NetRole& second = *w.h.join("Pilot2");
  // The second player's join copies disagree for a frame at the first planet's tips (its ship's
  // corona): the walk's checks count from the first chapter title on.
  ASSERT_TRUE(w.runTo(GameController::CHAPTER_TITLE));
  const size_t walkChecked = w.divergences.size();
  ASSERT_TRUE(crabsWaveWon(w));
  w.h.frames(2);
  EXPECT_EQ(w.gc->wave, 20);
  EXPECT_EQ(w.gc->planet, 2);
  OverlayStack* onServer = stackOf(w.h, *w.h.server);
  ASSERT_NE(onServer, nullptr);
  EXPECT_EQ(onServer->kind, 3);
  EXPECT_TRUE(screensOf(onServer).empty()) << "the server shows no story";
  for (NetRole* c : {&first, &second}) expectMapOfLegOneThenSplitUp(w.h, *c);
  EXPECT_EQ(w.h.divergence(), "");

  Watched seen[2];
  NetRole* late = nullptr;
  double now = 0;
  auto watchBoth = [&] {
    watch(w.h, first, now, seen[0]);
    watch(w.h, second, now, seen[1]);
  };
  watchBoth();
  for (int i = 0; i < 12000 && w.h.root()->getContextOverlay(); ++i) {
    if (!late && seen[0].splitUpFrom >= 0 && seen[0].splitUpClock >= 30.0) {
      late = w.h.join("Pilot3");
      now += 5 * SessionHarness::FRAME;  // the join's own frames
      expectMapOfLegOneThenSplitUp(w.h, *late);
      EXPECT_TRUE(dynamic_cast<CutsceneChapterMap*>(stackOf(w.h, *late)->currentScreen())) << "its story begins at the map";
      EXPECT_EQ(w.h.divergence(), "") << "as it joined";
    }
    w.h.frame();
    now += SessionHarness::FRAME;
    watchBoth();
    if (late && i % 500 == 0) {
      EXPECT_EQ(w.h.divergence(), "") << "at " << now;
    }
  }
  ASSERT_EQ(w.h.root()->getContextOverlay(), nullptr) << "the story ended";
  ASSERT_NE(late, nullptr);
  for (const Watched& s : seen) {
    // The map's three timed steps each end on the tick that passes them.
    EXPECT_NEAR(s.mapClock, 16.0, 3.5 * SessionHarness::FRAME) << "the map's time";
    EXPECT_NEAR(s.splitUpClock, CutsceneSplitUp::DONE_TIME, 1.5 * SessionHarness::FRAME);
    EXPECT_TRUE(s.bSplitUpDone) << "played out, not cut off";
  }
  EXPECT_EQ(seen[0].splitUpFrom, seen[1].splitUpFrom);
  w.h.frames(3);
  for (NetRole* c : {&first, &second, late}) EXPECT_EQ(stackOf(w.h, *c), nullptr) << "gone on every client";
  auto agreeing = [&](const char* when) {
    for (NetRole* c : {&first, &second}) EXPECT_EQ(w.h.firstDivergence(*c), "") << when;
    EXPECT_EQ(joinerDivergence(w.h, *late), "") << when;
  };
  agreeing("after the story");
  ASSERT_TRUE(w.runTo(GameController::CHAPTER_TITLE));
  w.h.frames(3);
  for (NetRole* c : {&first, &second, late}) {
    GameController* gc = w.h.rootOf(*c)->gameController;
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->state, GameController::CHAPTER_TITLE);
    EXPECT_EQ(gc->wave, 20);
  }
  agreeing("at the chapter title");
  // The walk's own checks at each state entry, which name the first client that differs: none
  // but the joiner, for its clocks.
  for (size_t i = walkChecked; i < w.divergences.size(); ++i)
    EXPECT_NE(w.divergences[i].find("client 3: "), std::string::npos) << w.divergences[i];
}

// A game on one machine: winning wave 19 saves the third planet's savegame at wave 20; the
// story plays out (map and split-up, not skipped), and wave 20, in a build without its class,
// then ends the game as a lost one on both peers, giving up the wave's savegame and keeping
// the planet's, which still names wave 20.
TEST(SplitUpStory, ThenAWaveNotBuiltEndsTheGameKeepingThePlanetsSavegame) {
  struct StandInsStop {
    StandInsStop() { WaveStandIn::bStandInsPlay = false; }
    ~StandInsStop() { WaveStandIn::bStandInsPlay = true; }
  } stop;
  LaterStories stories;
  Walk w(true, SessionHarness::WINDOW);
  storyFonts(w.h);
  ProfileData& profile = w.h.state->profiles.current();
  constexpr int32_t firstUnbuilt = 20;
  const WithoutWaveClass unbuilt(firstUnbuilt);
  ASSERT_FALSE(GameController::hasWaveClass(firstUnbuilt));
  ASSERT_TRUE(crabsWaveWon(w));
  EXPECT_EQ(w.h.env.countInLog("Saving progress: PLANET (2)"), 1);
  ASSERT_TRUE(profile.savegameValid[SAVEGAME_PLANET]);
  auto savedWave = [&] {
    std::unique_ptr<Packet> in(profile.loadSavegamePacket(SAVEGAME_PLANET));
    int32_t wave = -1;
    if (in) in->doInt(wave);
    return wave;
  };
  EXPECT_EQ(savedWave(), 20);

  w.h.frames(2);
  expectMapOfLegOneThenSplitUp(w.h, *w.h.clients[0]);
  Watched seen;
  double now = 0;
  const size_t storyAt = w.entries.size();
  for (int i = 0; i < 12000 && w.h.root()->getContextOverlay(); ++i) {
    w.h.frame();
    now += SessionHarness::FRAME;
    watch(w.h, *w.h.clients[0], now, seen);
  }
  ASSERT_EQ(w.h.root()->getContextOverlay(), nullptr) << "the story ended";
  EXPECT_NEAR(seen.mapClock, 16.0, 3.5 * SessionHarness::FRAME);
  EXPECT_TRUE(seen.bSplitUpDone) << "played out";
  EXPECT_NEAR(seen.splitUpClock, CutsceneSplitUp::DONE_TIME, 1.5 * SessionHarness::FRAME);
  EXPECT_EQ(w.gc->state, GameController::PLANET_INTRO) << "the controller waited under the story";

  ASSERT_TRUE(w.runTo(GameController::GAME_OVER));
  std::vector<int32_t> order;
  for (size_t i = storyAt - 1; i < w.entries.size(); ++i) order.push_back(w.entries[i].state);
  // The planet's intro, the chapter's title, then the set-up that finds no wave.
  EXPECT_EQ(order, (std::vector<int32_t>{2, 3, 4, 5, 13, 14}));
  EXPECT_EQ(w.h.env.countInLog(formatString("Wave %d is not in this build: the game ends here", firstUnbuilt)), 2)
      << "on the server and the client";
  for (GameController* gc : {w.gc, w.clientGc()}) {
    EXPECT_EQ(gc->wave, firstUnbuilt);
    EXPECT_EQ(gc->getCurrentWave(), nullptr);
  }
  EXPECT_TRUE(profile.savegameValid[SAVEGAME_PLANET]);
  EXPECT_FALSE(profile.savegameValid[SAVEGAME_WAVE]) << "the lost game gives up the wave's";
  EXPECT_EQ(savedWave(), 20) << "the planet's savegame continues at wave 20";
  w.h.frames(2);
  EXPECT_EQ(w.h.divergence(), "");
  // The safe-zone ring a wave shows at its set-up is each client's own drawing in the effect
  // layer, which the check at the entry sees as a layer with one child more; nothing else may
  // differ.
  const std::string ring = formatString("5: client 1: object %d has another state", int(w.gc->effectLayer->objectUID));
  std::erase_if(w.divergences, [&](const std::string& d) { return d.rfind(ring, 0) == 0; });
  EXPECT_EQ(w.divergences, std::vector<std::string>{});
}
