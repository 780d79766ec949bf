#pragma once
// What the story tests after a boss share: the game's own story screens on every client of the
// harness, the loader's fonts, a client's stack and its screens, the check of a chapter map's
// leg, the check of a player who joined during the story, the walk of a network game through a
// boss's story with a player joining in it, and the end of a game on one machine at the wave
// after the story, made to put the player out; and a story as one row, with the two games every story test plays of
// it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ControllerWalk.h"
#include "engine/core/TextUtils.h"
#include "engine/core/Oxa.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/media/FontQuad.h"
#include "engine/media/LiveSoundChannels.h"
#include "engine/media/SoundChannel.h"
#include "engine/media/SoundStream.h"
#include "engine/net/Packet.h"
#include "game/SessionHarness.h"
#include "game/app/GameState.h"
#include "game/campaign/WaveTable.h"
#include "game/campaign/TestWave.h"
#include "game/cutscenes/Cutscene.h"
#include "game/cutscenes/CutsceneChapterMap.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "game/session/OverlayStack.h"

namespace storytest {

using controllertest::Walk;
using gametest::SessionHarness;

// The game's own story screens for every stack but the new game's introduction, which shows
// none here, so that the game goes on at once. Installed before the harness, which otherwise
// shows no story screen at all. Their drawables are made on a graphics device: the harness
// runs with a window.
inline Context* laterStoryScreens(const OverlayStack::ScreenSpec& spec) {
  if (std::string_view(spec.name).starts_with("CutsceneIntro")) return nullptr;
  return OverlayStack::makeStoryScreen(spec);
}
struct LaterStories {
  LaterStories() { OverlayStack::standInMaker = laterStoryScreens; }
  ~LaterStories() { OverlayStack::standInMaker = nullptr; }
};

// The game state's fonts, as the loader sets them: the catalogue's, of the harness.
inline void storyFonts(SessionHarness& h) {
  GameState& s = *h.state;
  s.pFontTiny = h.resources->get<FontQuad>("fontTiny");
  s.pFontSmall = h.resources->get<FontQuad>("fontSmall");
  s.pFontSmallOutline = h.resources->get<FontQuad>("fontSmallOutline");
  s.pFontMedium = h.resources->get<FontQuad>("fontMedium");
  s.pFontLarge = h.resources->get<FontQuad>("fontLarge");
}

inline OverlayStack* stackOf(SessionHarness& h, NetRole& role) {
  return dynamic_cast<OverlayStack*>(h.rootOf(role)->getContextOverlay());
}

// The screens a client's stack holds, in playing order.
inline std::vector<Context*> screensOf(OverlayStack* stack) {
  std::vector<Context*> out;
  for (OxaBase* o = stack ? stack->screens.getFirstChild() : nullptr; o; o = static_cast<OxaBase*>(o->next))
    out.push_back(static_cast<Context*>(o));
  return out;
}

// A story's chapter map on the leg after planet `leg`: its ship spinning or facing along the
// track, with `music` (null: none of its own), setting out from the planet just cleared for the
// next.
inline void expectMapOfLeg(Context* screen, int leg, bool bSpinning, const SoundStream* music) {
  auto* map = dynamic_cast<CutsceneChapterMap*>(screen);
  ASSERT_NE(map, nullptr) << "the chapter map";
  EXPECT_EQ(map->leg, leg);
  EXPECT_EQ(map->bSpinning, bSpinning);
  EXPECT_EQ(map->pMusic, music);
  EXPECT_EQ(map->shipDistance.value, map->planetDistance[leg]) << "from the planet just cleared";
  EXPECT_EQ(map->shipDistance.to, map->planetDistance[leg + 1]) << "to the next";
}

// A player who joins later holds every object of the server under its id and class, in the
// same state, with the generator in step. Its copies are not compared byte for byte once play
// goes on: the clocks it took from the join's copies as half floats (a ship's time in its
// state) run a little behind the server's. "" when so.
inline std::string joinerDivergence(SessionHarness& h, NetRole& late) {
  if (late.objectMap.size() != h.server->objectMap.size())
    return formatString("%zu objects, the server has %zu", late.objectMap.size(), h.server->objectMap.size());
  for (auto& [id, o] : h.server->objectMap) {
    OxaBase* mine = late.findObject(uint32_t(id));
    if (!mine) return formatString("object %d is missing", int(id));
    if (mine->getRuntimeClass() != o->getRuntimeClass()) return formatString("object %d has another class", int(id));
    if (mine->state != o->state) return formatString("object %d is in state %d, not %d", int(id), mine->state, o->state);
  }
  if (!(late.random == h.server->random)) return "the generator is out of step";
  return "";
}

// From the first planet's chapter title the controller is set to a planet's boss wave and wins
// it; then on to the next planet's introduction, where its story plays.
inline bool bossWaveWon(Walk& w, int32_t bossWave) {
  if (!w.runTo(GameController::CHAPTER_TITLE)) return false;
  w.h.asServer([&] {
    GameController::setWave(w.gc, bossWave);
    OxaBase::netGotoState(w.gc, GameController::WAVE_WON, 0.0);
  });
  return w.runTo(GameController::PLANET_INTRO);
}

// What one client's story did, screen by screen in playing order: when (on the test's clock)
// each became current, its own clock when last seen, and whether it set its done flag itself.
struct ScreenSeen {
  double from = -1, clock = 0;
  bool bDone = false;
};
struct StoryWatch {
  std::vector<ScreenSeen> screens;
  const Context* current = nullptr;

  void see(SessionHarness& h, NetRole& client, double now) {
    OverlayStack* stack = stackOf(h, client);
    Context* screen = stack ? stack->currentScreen() : nullptr;
    if (!screen) return;
    if (screen != current) {
      current = screen;
      screens.push_back({now, 0, false});
    }
    screens.back().clock = screen->time;
    screens.back().bDone = screen->bDone;
  }
  // The own clock of the k-th screen, -1 before it became current.
  double clockOf(size_t k) const { return k < screens.size() ? screens[k].clock : -1; }

  // The story watched on a client frame by frame to its end, at most the frames given. With
  // clickAt from 0 on, the left mouse button is clicked once as the clock of the screen
  // `clickScreen` (the first by default) reaches it, and afterClick then looks at the screens.
  // Whether it was clicked.
  bool watchToTheEnd(SessionHarness& h, NetRole& client, int maxFrames, double clickAt = -1,
                     const std::function<void()>& afterClick = {}, size_t clickScreen = 0) {
    double now = 0;
    bool bClicked = false;
    for (int i = 0; i < maxFrames && h.root()->getContextOverlay(); ++i) {
      const bool bClick = clickAt >= 0 && !bClicked && clockOf(clickScreen) >= clickAt;
      if (bClick) {
        h.input->mouseState.rgbButtons[0] = 0x80;
        h.input->previousMouseState.rgbButtons[0] = 0;
      }
      h.frame();
      now += SessionHarness::FRAME;
      see(h, client, now);
      if (bClick) {
        bClicked = true;
        h.input->mouseState.rgbButtons[0] = 0;
        if (afterClick) afterClick();
      }
    }
    return bClicked;
  }
};

// How a screen of the story ends: its own clock then, within the tolerance, and whether by
// its own done flag.
struct ScreenEnd {
  double clock, tolerance;
  bool bPlaysOut;
};

// A boss's story in a network game for two: the boss wave won, the stack every client builds
// (checked by `expectStack`), when a third player joins (the first client's `joinScreen`-th
// screen having run `joinClock` s) and how each screen ends.
struct StoryPlan {
  int32_t bossWave;
  int32_t kind;
  std::function<void(SessionHarness&, NetRole&)> expectStack;
  size_t joinScreen;
  double joinClock;
  std::vector<ScreenEnd> ends;
  int maxFrames;
};
struct StoryPlayed {
  NetRole* first = nullptr;
  NetRole* second = nullptr;
  NetRole* late = nullptr;
  size_t walkChecked = 0;  // the walk's checks from the first chapter title on
};

// Every client holds the server's objects and generator; the joiner as far as its clocks allow.
inline void expectAgreeing(SessionHarness& h, const StoryPlayed& p, const char* when) {
  for (NetRole* c : {p.first, p.second}) EXPECT_EQ(h.firstDivergence(*c), "") << when;
  EXPECT_EQ(joinerDivergence(h, *p.late), "") << when;
}

// The walk's own checks at each state entry, which name the first client that differs: none
// but the joiner, for its clocks.
inline void expectOnlyTheJoinerDiffered(const Walk& w, const StoryPlayed& p) {
  for (size_t i = p.walkChecked; i < w.divergences.size(); ++i)
    EXPECT_NE(w.divergences[i].find("client 3: "), std::string::npos) << w.divergences[i];
}

// The story plays out on both clients, each screen to its end; the third player who joins
// gets the same stack, begins it at its first screen and holds the server's objects and
// generator. The stack leaves every peer together when the first clients' story is over, and
// the next planet's chapter title follows on all, at the wave after the boss.
inline void playStoryWithAPlayerJoining(Walk& w, const StoryPlan& plan, StoryPlayed& out) {
  storyFonts(w.h);
  out.first = w.h.clients[0].get();
  out.second = w.h.join("Pilot2");
  // The second player's join copies disagree for a frame at the first planet's tips (its ship's
  // corona): the walk's checks count from the first chapter title on.
  ASSERT_TRUE(w.runTo(GameController::CHAPTER_TITLE));
  out.walkChecked = w.divergences.size();
  ASSERT_TRUE(bossWaveWon(w, plan.bossWave));
  w.h.frames(2);
  EXPECT_EQ(w.gc->wave, plan.bossWave + 1);
  EXPECT_EQ(w.gc->planet, plan.kind - 1);
  OverlayStack* onServer = stackOf(w.h, *w.h.server);
  ASSERT_NE(onServer, nullptr);
  EXPECT_EQ(onServer->kind, plan.kind);
  EXPECT_TRUE(screensOf(onServer).empty()) << "the server shows no story";
  for (NetRole* c : {out.first, out.second}) plan.expectStack(w.h, *c);
  EXPECT_EQ(w.h.divergence(), "");

  StoryWatch seen[2];
  double now = 0;
  auto watchBoth = [&] {
    seen[0].see(w.h, *out.first, now);
    seen[1].see(w.h, *out.second, now);
  };
  watchBoth();
  for (int i = 0; i < plan.maxFrames && w.h.root()->getContextOverlay(); ++i) {
    if (!out.late && seen[0].clockOf(plan.joinScreen) >= plan.joinClock) {
      out.late = w.h.join("Pilot3");
      now += 5 * SessionHarness::FRAME;  // the join's own frames
      plan.expectStack(w.h, *out.late);
      OverlayStack* its = stackOf(w.h, *out.late);
      ASSERT_NE(its, nullptr);
      ASSERT_NE(its->currentScreen(), nullptr);
      EXPECT_LT(its->currentScreen()->time, 1.0) << "its story begins at the first screen";
      EXPECT_EQ(w.h.divergence(), "") << "as it joined";
    }
    w.h.frame();
    now += SessionHarness::FRAME;
    watchBoth();
    if (out.late && i % 500 == 0) {
      EXPECT_EQ(w.h.divergence(), "") << "at " << now;
    }
  }
  ASSERT_EQ(w.h.root()->getContextOverlay(), nullptr) << "the story ended";
  ASSERT_NE(out.late, nullptr);
  for (const StoryWatch& s : seen) {
    ASSERT_EQ(s.screens.size(), plan.ends.size());
    for (size_t k = 0; k < plan.ends.size(); ++k) {
      EXPECT_NEAR(s.screens[k].clock, plan.ends[k].clock, plan.ends[k].tolerance) << "screen " << k << "'s time";
      if (plan.ends[k].bPlaysOut) {
        EXPECT_TRUE(s.screens[k].bDone) << "screen " << k << " played out, not cut off";
      }
    }
  }
  for (size_t k = 0; k < plan.ends.size(); ++k)
    EXPECT_EQ(seen[0].screens[k].from, seen[1].screens[k].from) << "screen " << k << " began together";
  w.h.frames(3);
  for (NetRole* c : {out.first, out.second, out.late}) EXPECT_EQ(stackOf(w.h, *c), nullptr) << "gone on every client";
  expectAgreeing(w.h, out, "after the story");
  ASSERT_TRUE(w.runTo(GameController::CHAPTER_TITLE));
  w.h.frames(3);
  for (NetRole* c : {out.first, out.second, out.late}) {
    GameController* gc = w.h.rootOf(*c)->gameController;
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->state, GameController::CHAPTER_TITLE);
    EXPECT_EQ(gc->wave, plan.bossWave + 1);
  }
  expectAgreeing(w.h, out, "at the chapter title");
  expectOnlyTheJoinerDiffered(w, out);
}

// The wave a profile's planet savegame continues at; -1 without one.
inline int32_t savedPlanetWave(ProfileData& profile) {
  std::unique_ptr<Packet> in(profile.loadSavegamePacket(SAVEGAME_PLANET));
  int32_t wave = -1;
  if (in) in->doInt(wave);
  return wave;
}

// A game on one machine wins the boss's wave: the next planet's savegame is written once, and
// it names the next wave.
inline void winBossWaveSavingThePlanet(Walk& w, int32_t bossWave) {
  ASSERT_TRUE(bossWaveWon(w, bossWave));
  EXPECT_EQ(w.h.env.countInLog(formatString("Saving progress: PLANET (%d)", int((bossWave + 1) / 10))), 1);
  ProfileData& profile = w.h.state->profiles.current();
  ASSERT_TRUE(profile.savegameValid[SAVEGAME_PLANET]);
  EXPECT_EQ(savedPlanetWave(profile), bossWave + 1);
}

// The safe-zone ring a wave shows at its set-up is each client's own drawing in the effect
// layer, which the walk's check at the entry sees as a layer with one child more on the first
// client: that line of the walk's checks is dropped.
inline void dropSetUpRing(Walk& w) {
  const std::string ring = formatString("5: client 1: object %d has another state", int(w.gc->effectLayer->objectUID));
  std::erase_if(w.divergences, [&](const std::string& d) { return d.rfind(ring, 0) == 0; });
}

// After the story and the next planet's chapter title: the set-up, the wave's script and play,
// and on the server and every client (the joiner too) the wave after the boss in play, as its
// wave without enemies or, when `bBuilt`, as the wave of its campaign row's class; then every peer holds the
// server's objects and generator.
inline void expectNextWaveInPlayOnEveryPeer(Walk& w, const StoryPlayed& played, int32_t nextWave, bool bBuilt = false) {
  const size_t titleAt = w.entries.size();
  ASSERT_TRUE(w.runTo(GameController::PLAYING));
  std::vector<int32_t> order;
  for (size_t i = titleAt; i < w.entries.size(); ++i) order.push_back(w.entries[i].state);
  EXPECT_EQ(order, (std::vector<int32_t>{5, 6, 7})) << "the set-up, the wave's script, play";
  w.h.frames(3);
  for (NetRole* c : {static_cast<NetRole*>(w.h.server.get()), played.first, played.second, played.late}) {
    GameController* gc = w.h.rootOf(*c)->gameController;
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->wave, nextWave);
    EXPECT_EQ(gc->state, GameController::PLAYING);
    if (bBuilt) {
      Wave* wave = gc->getCurrentWave();
      ASSERT_NE(wave, nullptr) << "wave " << nextWave << " on every peer";
      EXPECT_EQ(wave->getRuntimeClass(), RuntimeClassManager::getInstance()->findByName(WaveTable::row(nextWave).className))
          << "wave " << nextWave << " of its own class";
      continue;
    }
    EXPECT_NE(dynamic_cast<TestWave*>(gc->getCurrentWave()), nullptr) << "wave " << nextWave << " on every peer";
  }
  dropSetUpRing(w);
  expectOnlyTheJoinerDiffered(w, played);
  expectAgreeing(w.h, played, ("in wave " + std::to_string(nextWave)).c_str());
}

// A game on one machine after its story (from the walk's entry `storyAt` on): the planet's
// intro, the chapter's title, then the wave after the boss, which puts the player out as it is
// set up, ends the game as a lost one on both peers once it plays, giving up the wave's savegame
// and keeping the planet's, which still names that wave; both peers agree throughout.
inline void expectLostAtTheNextWave(Walk& w, size_t storyAt, int32_t lostWave) {
  ProfileData& profile = w.h.state->profiles.current();
  ASSERT_TRUE(w.runTo(GameController::GAME_OVER));
  std::vector<int32_t> order;
  for (size_t i = storyAt - 1; i < w.entries.size(); ++i) order.push_back(w.entries[i].state);
  // The playing stage's first frame finds every player out and goes on to the lost game.
  EXPECT_EQ(order, (std::vector<int32_t>{2, 3, 4, 5, 6, 13, 14}));
  EXPECT_EQ(w.h.env.countInLog(formatString("Wave %d is set up", lostWave)), 2) << "on the server and the client";
  for (GameController* gc : {w.gc, w.clientGc()}) {
    EXPECT_EQ(gc->wave, lostWave);
    EXPECT_NE(dynamic_cast<LosingTestWave*>(gc->getCurrentWave()), nullptr);
  }
  EXPECT_TRUE(profile.savegameValid[SAVEGAME_PLANET]);
  EXPECT_FALSE(profile.savegameValid[SAVEGAME_WAVE]) << "the lost game gives up the wave's";
  EXPECT_EQ(savedPlanetWave(profile), lostWave) << "the planet's savegame continues at the lost wave";
  w.h.frames(2);
  EXPECT_EQ(w.h.divergence(), "");
  dropSetUpRing(w);
  EXPECT_EQ(w.divergences, std::vector<std::string>{});
}

// One screen of a story as a client's stack holds it: its name in the messages, its class, the
// music it brings (a resource's name; null: none of its own), how it ends when nothing cuts it
// off, and the channel objects of its own loops, made with the stack and going with the screen.
// A chapter map names its leg and whether its ship spins.
struct StoryScreen {
  const char* name;
  bool (*isIt)(const Context*);
  const char* music;
  ScreenEnd end;
  int channels = 0;
  int leg = -1;
  bool bSpinning = false;
};
template <class T>
bool isA(const Context* screen) {
  return dynamic_cast<const T*>(screen) != nullptr;
}
// A scene that runs to its own end, setting its done flag there.
template <class T>
StoryScreen scene(const char* name, const char* music, int channels = 0) {
  return {name, isA<T>, music, {T::DONE_TIME, 1.5 * SessionHarness::FRAME, true}, channels};
}
// The chapter map on the leg after planet `leg` runs its 16 s: its three timed steps each end on
// the tick that passes them, so it may run up to three frames over.
inline StoryScreen chapterMap(int leg, bool bSpinning, const char* music) {
  return {"the map", isA<CutsceneChapterMap>, music, {16.0, 3.5 * SessionHarness::FRAME, false}, 0, leg, bSpinning};
}

// A boss's story, as both games play it: the boss wave won before it (the story leads to the
// wave after), the stack's kind, its screens in playing order, and the frames either game may
// take. In the network game a third player joins as the first client's `joinScreen`-th screen
// has run `joinClock` s, and with `bNextWaveSetUp` the wave after the boss (one without enemies, or
// with `bNextWaveBuilt` the game's own wave) is then set up on every peer. On one machine the mouse is clicked as the `clickScreen`-th screen's
// clock reaches `clickAt` (below 0: never, the story plays out), and `beforeStory` and
// `afterStory` make the story's own checks of the game around it.
struct Story {
  int32_t bossWave;
  int32_t kind;
  std::vector<StoryScreen> screens;
  int maxFrames;
  size_t joinScreen;
  double joinClock;
  bool bNextWaveSetUp;
  size_t clickScreen = 0;
  double clickAt = -1;
  std::function<void(Walk&)> beforeStory = {};
  std::function<void(Walk&)> afterStory = {};
  bool bNextWaveBuilt = false;
};

// A client's stack holds the story's screens, each of its class with its music.
inline void expectStoryStack(SessionHarness& h, NetRole& client, const Story& story) {
  OverlayStack* stack = stackOf(h, client);
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->kind, story.kind);
  const std::vector<Context*> screens = screensOf(stack);
  ASSERT_EQ(screens.size(), story.screens.size());
  for (size_t k = 0; k < screens.size(); ++k) {
    const StoryScreen& s = story.screens[k];
    const SoundStream* music = s.music ? h.resources->get<SoundStream>(s.music) : nullptr;
    if (s.leg >= 0) {
      ASSERT_NO_FATAL_FAILURE(expectMapOfLeg(screens[k], s.leg, s.bSpinning, music));
      continue;
    }
    ASSERT_TRUE(s.isIt(screens[k])) << "screen " << k << " is " << s.name;
    auto* cutscene = dynamic_cast<Cutscene*>(screens[k]);
    ASSERT_NE(cutscene, nullptr);
    EXPECT_EQ(cutscene->pMusic, music) << s.name << "'s music";
  }
}

// The network game for two through the story, a third player joining in it (see
// playStoryWithAPlayerJoining); after the next planet's chapter title the controller is at the
// wave after the boss on the next planet, and with `bNextWaveSetUp` that wave is set up and in
// play on every peer.
inline void playWithAPlayerJoining(const Story& story) {
  const int32_t nextWave = story.bossWave + 1;
  std::optional<EmptyWaveAt> empty;
  if (story.bNextWaveSetUp && !story.bNextWaveBuilt) empty.emplace(nextWave);
  LaterStories stories;
  Walk w(false, SessionHarness::WINDOW);
  StoryPlayed played;
  std::vector<ScreenEnd> ends;
  for (const StoryScreen& s : story.screens) ends.push_back(s.end);
  const auto expectStack = [&story](SessionHarness& h, NetRole& client) { expectStoryStack(h, client, story); };
  ASSERT_NO_FATAL_FAILURE(playStoryWithAPlayerJoining(
      w, {story.bossWave, story.kind, expectStack, story.joinScreen, story.joinClock, ends, story.maxFrames}, played));
  EXPECT_EQ(w.gc->planet, story.kind - 1);
  EXPECT_EQ(w.gc->wave, nextWave);
  if (story.bNextWaveSetUp) {
    ASSERT_NO_FATAL_FAILURE(expectNextWaveInPlayOnEveryPeer(w, played, nextWave, story.bNextWaveBuilt));
  }
}

// A game on one machine: winning the boss wave saves the next planet's savegame at the wave
// after. The story is watched on the client to its end: the clicked screen ends there, not by
// itself, and the next enters at once, the clicked one's channel objects going with it and the
// others still waiting; every other screen plays out. No screen's channel object is left and the
// controller waited under the story; then the wave after the boss, made to put the player out,
// ends the game as a lost one (see expectLostAtTheNextWave).
inline void playOnOneMachine(const Story& story) {
  const int32_t nextWave = story.bossWave + 1;
  LaterStories stories;
  Walk w(true, SessionHarness::WINDOW);
  storyFonts(w.h);
  const LostAtWave lost(nextWave);
  ASSERT_NO_FATAL_FAILURE(winBossWaveSavingThePlanet(w, story.bossWave));

  w.h.frames(2);
  NetRole& client = *w.h.clients[0];
  ASSERT_NO_FATAL_FAILURE(expectStoryStack(w.h, client, story));
  if (story.beforeStory) {
    ASSERT_NO_FATAL_FAILURE(story.beforeStory(w));
  }
  const auto channelsUpTo = [&story](size_t last) {
    int n = 0;
    for (size_t k = 0; k <= last && k < story.screens.size(); ++k) n += story.screens[k].channels;
    return n;
  };
  const int loops = channelsUpTo(story.screens.size());
  const int channelsBuilt = liveSoundChannels(*oxa);
  if (loops > 0) {
    EXPECT_GE(channelsBuilt, loops) << "the scenes' loops, at least";
  }
  StoryWatch seen;
  const size_t storyAt = w.entries.size();
  const bool bClick = story.clickAt >= 0;
  const size_t c = story.clickScreen;
  const auto afterClick = [&] {
    const std::vector<Context*> left = screensOf(stackOf(w.h, client));
    ASSERT_EQ(left.size(), story.screens.size() - c - 1) << story.screens[c].name << " is gone";
    for (size_t k = 0; k < left.size(); ++k)
      EXPECT_TRUE(story.screens[c + 1 + k].isIt(left[k])) << story.screens[c + 1 + k].name << " waits";
    if (!left.empty()) {
      EXPECT_EQ(stackOf(w.h, client)->currentScreen(), left[0]) << story.screens[c + 1].name << " enters";
    }
    EXPECT_EQ(liveSoundChannels(*oxa), channelsBuilt - channelsUpTo(c)) << "with its own channels";
  };
  const bool bClicked = seen.watchToTheEnd(w.h, client, story.maxFrames, story.clickAt, afterClick, c);
  if (bClick) {
    ASSERT_TRUE(bClicked);
  }
  ASSERT_EQ(w.h.root()->getContextOverlay(), nullptr) << "the story ended";
  ASSERT_EQ(seen.screens.size(), story.screens.size());
  for (size_t k = 0; k < story.screens.size(); ++k) {
    const StoryScreen& s = story.screens[k];
    if (bClick && k == c) {
      EXPECT_NEAR(seen.clockOf(k), story.clickAt, 1.5 * SessionHarness::FRAME) << s.name << " ended by the click";
      EXPECT_FALSE(seen.screens[k].bDone) << s.name << ", not by itself";
      continue;
    }
    EXPECT_NEAR(seen.clockOf(k), s.end.clock, s.end.tolerance) << s.name << " played out";
    if (s.end.bPlaysOut) {
      EXPECT_TRUE(seen.screens[k].bDone) << s.name << " played out by itself";
    }
  }
  EXPECT_EQ(liveSoundChannels(*oxa), channelsBuilt - loops) << "no scene's channel object is left";
  if (story.afterStory) {
    ASSERT_NO_FATAL_FAILURE(story.afterStory(w));
  }
  EXPECT_EQ(w.gc->state, GameController::PLANET_INTRO) << "the controller waited under the story";
  ASSERT_NO_FATAL_FAILURE(expectLostAtTheNextWave(w, storyAt, nextWave));
}

}  // namespace storytest
