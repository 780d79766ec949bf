// What the story screens leave playing: the music they switch to or keep, the theme faded out
// by the third screen, and the portal's looping hum when a screen ends, is skipped or is torn
// down with its session.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "CutsceneFixture.h"
#include "engine/media/SoundChannel.h"
#include "game/cutscenes/CutsceneBurgerHQ.h"
#include "game/cutscenes/CutsceneBurgerHQIntro.h"
#include "game/cutscenes/CutsceneEggCity.h"
#include "game/cutscenes/CutsceneEndDroid.h"
#include "game/cutscenes/CutsceneEnterBlackHole.h"
#include "game/cutscenes/CutsceneExitBlackHole.h"
#include "game/cutscenes/CutsceneIntro1.h"
#include "game/cutscenes/CutsceneIntro2.h"
#include "game/cutscenes/CutsceneIntro3.h"
#include "game/cutscenes/CutsceneIntro4.h"
#include "game/cutscenes/CutsceneIntro5.h"
#include "game/cutscenes/CutsceneIntro6.h"
#include "game/cutscenes/CutsceneInvaderEnd.h"
#include "game/cutscenes/CutsceneMilkyWay.h"
#include "game/cutscenes/CutsceneMilkyWayIntro.h"
#include "game/cutscenes/CutsceneChapterMap.h"
#include "game/cutscenes/CutsceneSpaceBurger.h"
#include "game/cutscenes/CutsceneSplitUp.h"
#include "game/cutscenes/CutsceneReturnToViruvorGalaxy.h"
#include "game/cutscenes/CutsceneRuzDaveLeaves.h"
#include "game/cutscenes/CutsceneSolarSystem.h"
#include "game/cutscenes/CutsceneSupernova.h"
#include "game/cutscenes/CutsceneSupernovaEnd.h"
#include "game/cutscenes/CutsceneTheEnd.h"
#include "game/cutscenes/CutsceneWingman.h"
#include "game/cutscenes/CutsceneWin1.h"
#include "game/cutscenes/CutsceneWin2.h"

using namespace cutscenetest;
namespace audio = platform::audio;

namespace {

class CutsceneSound : public CutsceneFixture {
 protected:
  OxaAudio* audioService() { return engine->pOxaAudio; }
  static bool playing(uint32_t handle) { return audio::channelIsActive(handle) == audio::ACTIVE_PLAYING; }
  static float volumeOf(uint32_t handle) {
    float v = -1;
    audio::channelGetAttribute(handle, audio::ATTRIB_VOL, v);
    return v;
  }
  static double peakOf(uint32_t frames) {
    std::vector<float> out(2 * frames);
    EXPECT_TRUE(audio::mixInto(out.data(), frames));
    double m = 0;
    for (float v : out) m = std::max(m, double(std::fabs(v)));
    return m;
  }
};

}  // namespace

TEST_F(CutsceneSound, ScreensSwitchToTheirMusicOrKeepTheCurrentOne) {
  SoundStream* theme = stream("musicTheme");
  SoundStream* eggCannon = stream("musicEggCannon");
  CutsceneIntro1 intro1;
  intro1.onEnter(true);
  EXPECT_EQ(audioService()->pMusic, theme);
  EXPECT_TRUE(playing(theme->pStream));
  // Already current: no restart, which would bring it back to full volume.
  theme->setVolume(0.3f, 0);
  CutsceneIntro1 again;
  again.onEnter(true);
  EXPECT_FLOAT_EQ(volumeOf(theme->pStream), 0.3f);
  // No music of its own: the theme plays on.
  CutsceneIntro2 intro2;
  intro2.onEnter(true);
  EXPECT_EQ(audioService()->pMusic, theme);
  EXPECT_TRUE(playing(theme->pStream));
  CutsceneIntro4 intro4;
  intro4.onEnter(true);
  EXPECT_EQ(audioService()->pMusic, eggCannon);
  EXPECT_FALSE(playing(theme->pStream));
  EXPECT_TRUE(playing(eggCannon->pStream));
}

TEST_F(CutsceneSound, MusicFadedOutByTheThirdScreenStopsSoThatItCanStartAgain) {
  SoundStream* theme = stream("musicTheme");
  CutsceneIntro1 intro1;
  intro1.onEnter(true);
  CutsceneIntro3 intro3;
  intro3.onEnter(true);
  Recorder r;
  runTo(&intro3, r, 20.0 + STEP);
  EXPECT_EQ(audioService()->pMusic, nullptr);
  EXPECT_TRUE(playing(theme->pStream));  // fading
  peakOf(22050 + 2205);
  EXPECT_FALSE(playing(theme->pStream));
  // A later screen with the same music starts it afresh and is heard.
  CutsceneIntro1 later;
  later.onEnter(true);
  EXPECT_TRUE(playing(theme->pStream));
  EXPECT_FLOAT_EQ(volumeOf(theme->pStream), 1.0f);
  EXPECT_GT(peakOf(2205), 0.4);
}

TEST_F(CutsceneSound, PortalHumStopsWhenTheScreenIsLeftOrTornDown) {
  struct Case {
    const char* name;
    std::function<Cutscene*()> make;
    std::function<SoundChannel*(Cutscene*)> hum;
    double until;
    bool bHumming;  // by then
    bool bTearDown;  // deleted without onExit, as with its session
  };
  auto intro2 = [] { return new CutsceneIntro2(); };
  auto intro4 = [] { return new CutsceneIntro4(); };
  auto hum2 = [](Cutscene* c) { return static_cast<CutsceneIntro2*>(c)->humChannel.get(); };
  auto hum4 = [](Cutscene* c) { return static_cast<CutsceneIntro4*>(c)->humChannel.get(); };
  auto intro5 = [] { return new CutsceneIntro5(); };
  auto hum5 = [](Cutscene* c) { return static_cast<CutsceneIntro5*>(c)->humChannel.get(); };
  auto rumble5 = [](Cutscene* c) { return static_cast<CutsceneIntro5*>(c)->rumbleChannel.get(); };
  auto eggCity = [] { return new CutsceneEggCity(); };
  auto rumbleCity = [](Cutscene* c) { return static_cast<CutsceneEggCity*>(c)->rumbleChannel.get(); };
  auto enter = [] { return new CutsceneEnterBlackHole(); };
  auto rumbleEnter = [](Cutscene* c) { return static_cast<CutsceneEnterBlackHole*>(c)->rumbleChannel.get(); };
  auto exit = [] { return new CutsceneExitBlackHole(); };
  auto rumbleExit = [](Cutscene* c) { return static_cast<CutsceneExitBlackHole*>(c)->rumbleChannel.get(); };
  auto invaderEnd = [] { return new CutsceneInvaderEnd(); };
  auto burgerIntro = [] { return new CutsceneBurgerHQIntro(); };
  auto whoosh = [](Cutscene* c) { return static_cast<CutscenePortalFlight*>(c)->plasmaChannel.get(); };
  auto burgerHQ = [] { return new CutsceneBurgerHQ(); };
  auto humHQ = [](Cutscene* c) { return static_cast<CutsceneBurgerHQ*>(c)->humChannel.get(); };
  auto supernova = [] { return new CutsceneSupernova(); };
  auto humNova = [](Cutscene* c) { return static_cast<CutsceneSupernova*>(c)->plasmaChannel.get(); };
  auto milkyWayIntro = [] { return new CutsceneMilkyWayIntro(); };
  auto milkyWay = [] { return new CutsceneMilkyWay(); };
  auto humMilkyWay = [](Cutscene* c) { return static_cast<CutsceneMilkyWay*>(c)->humChannel.get(); };
  auto escape = [] { return new CutsceneSupernovaEnd(); };
  auto rumbleEscape = [](Cutscene* c) { return static_cast<CutsceneSupernovaEnd*>(c)->rumbleChannel.get(); };
  const Case cases[] = {
      {"invader end skipped before the whoosh", invaderEnd, whoosh, 5, false, false},
      {"invader end skipped while the ship enters the portal", invaderEnd, whoosh, 7, true, false},
      {"invader end torn down while the ship enters the portal", invaderEnd, whoosh, 7, true, true},
      {"invader end skipped as the whoosh fades", invaderEnd, whoosh, 9.5, true, false},
      {"burger HQ intro skipped while the ship enters the portal", burgerIntro, whoosh, 7, true, false},
      {"burger HQ intro torn down while the ship enters the portal", burgerIntro, whoosh, 7, true, true},
      {"burger HQ skipped before the portal", burgerHQ, humHQ, 0.5, false, false},
      {"burger HQ skipped while the portal hums", burgerHQ, humHQ, 2, true, false},
      {"burger HQ torn down while the portal hums", burgerHQ, humHQ, 2, true, true},
      {"burger HQ torn down as the hum fades", burgerHQ, humHQ, 6.5, true, true},
      {"milky way intro skipped before the whoosh", milkyWayIntro, whoosh, 5, false, false},
      {"milky way intro skipped while the ship enters the portal", milkyWayIntro, whoosh, 7, true, false},
      {"milky way intro torn down while the ship enters the portal", milkyWayIntro, whoosh, 7, true, true},
      {"milky way intro torn down as the whoosh fades", milkyWayIntro, whoosh, 9.5, true, true},
      {"milky way skipped before the portal", milkyWay, humMilkyWay, 0.5, false, false},
      {"milky way skipped while the portal hums", milkyWay, humMilkyWay, 2, true, false},
      {"milky way torn down while the portal hums", milkyWay, humMilkyWay, 2, true, true},
      {"milky way skipped as the ship comes out", milkyWay, humMilkyWay, 4, true, false},
      {"milky way torn down as the hum fades", milkyWay, humMilkyWay, 6.5, true, true},
      {"supernova skipped before the portal", supernova, humNova, 0.5, false, false},
      {"supernova skipped while the portal hums", supernova, humNova, 2, true, false},
      {"supernova torn down while the portal hums", supernova, humNova, 2, true, true},
      {"supernova torn down as the hum fades", supernova, humNova, 6.5, true, true},
      {"supernova escape skipped before the rumble", escape, rumbleEscape, 5, false, false},
      {"supernova escape skipped as the ship is pulled in", escape, rumbleEscape, 7, true, false},
      {"supernova escape torn down as the ship is pulled in", escape, rumbleEscape, 7, true, true},
      {"supernova escape skipped after the ship is gone", escape, rumbleEscape, 10, true, false},
      {"supernova escape torn down after the ship is gone", escape, rumbleEscape, 10, true, true},
      {"supernova escape torn down as the rumble fades", escape, rumbleEscape, 11.5, true, true},
      {"intro 2 skipped while the portal hums", intro2, hum2, 70, true, false},
      {"intro 2 torn down while the portal hums", intro2, hum2, 70, true, true},
      {"intro 4 skipped before the portal", intro4, hum4, 10, false, false},
      {"intro 4 skipped while the portal hums", intro4, hum4, 27, true, false},
      {"intro 4 torn down while the portal hums", intro4, hum4, 27, true, true},
      {"intro 5 skipped while the portal hums", intro5, hum5, 1.5, true, false},
      {"intro 5 torn down while the portal hums", intro5, hum5, 1.5, true, true},
      {"intro 5 skipped while the cannon rumbles", intro5, rumble5, 24, true, false},
      {"intro 5 torn down while the cannon rumbles", intro5, rumble5, 24, true, true},
      {"egg city skipped while the black hole rumbles", eggCity, rumbleCity, 5, true, false},
      {"egg city torn down while the black hole rumbles", eggCity, rumbleCity, 5, true, true},
      {"black-hole entry skipped while the hole rumbles", enter, rumbleEnter, 62, true, false},
      {"black-hole entry torn down while the hole rumbles", enter, rumbleEnter, 62, true, true},
      {"black-hole entry skipped in the dive", enter, rumbleEnter, 115, true, false},
      {"black-hole entry torn down in the dive", enter, rumbleEnter, 115, true, true},
      {"black-hole exit skipped while the hole rumbles", exit, rumbleExit, 2, true, false},
      {"black-hole exit torn down while the hole rumbles", exit, rumbleExit, 2, true, true},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Cutscene> scene(c.make());
    Recorder r;
    runTo(scene.get(), r, c.until);
    const uint32_t handle = c.hum(scene.get())->hChannel;
    ASSERT_NE(handle, 0u) << c.name;
    peakOf(2205);
    EXPECT_EQ(playing(handle), c.bHumming) << c.name;
    if (!c.bTearDown) scene->onExit(true);
    scene.reset();
    EXPECT_FALSE(playing(handle)) << c.name;
  }
}

TEST_F(CutsceneSound, PortalHumFollowsTheScript) {
  struct Moment {
    double until;       // the screen's clock, just past a cue
    double mixSeconds;  // then this much audio, to let the slides arrive
    bool bPlaying;
    float volume, pan, hertz;
  };
  struct Case {
    const char* name;
    std::function<Cutscene*()> make;
    std::function<SoundChannel*(Cutscene*)> hum;
    std::vector<Moment> moments;
  };
  // At half the sample's rate of 22050 Hz; it swells as the portal opens, pans and fades as
  // the camera leaves and comes back, and stops by fading to nothing.
  const Case cases[] = {
      {"intro 2", [] { return new CutsceneIntro2(); },
       [](Cutscene* c) { return static_cast<CutsceneIntro2*>(c)->humChannel.get(); },
       {{67.5 + STEP, 3.1, true, 1.0f, 0.0f, 11025},
        {75.5 + STEP, 5.1, true, 0.1f, 1.0f, 11025},
        {150.5 + STEP, 10.1, true, 1.0f, 0.0f, 11025},
        {161.5 + STEP, 1.1, false, 0.0f, 0.0f, 11025}}},
      {"intro 4", [] { return new CutsceneIntro4(); },
       [](Cutscene* c) { return static_cast<CutsceneIntro4*>(c)->humChannel.get(); },
       {{25.1 + STEP, 3.1, true, 0.5f, 0.0f, 11025}, {30.1 + STEP, 1.1, false, 0.0f, 0.0f, 11025}}},
      // At half rate: it swells over a second as the portal opens at 1.1 s, pans to the left
      // over 2 s as the ship comes out at 3.1 s, and fades to nothing as the portal closes.
      {"burger HQ", [] { return new CutsceneBurgerHQ(); },
       [](Cutscene* c) { return static_cast<CutsceneBurgerHQ*>(c)->humChannel.get(); },
       {{1.1 - STEP, 0.1, false, 1.0f, 0.0f, 22050},
        {1.1 + STEP, 1.1, true, 1.0f, 0.0f, 11025},
        {3.1 + STEP, 1.0, true, 1.0f, -0.5f, 11025},
        {5.5, 1.1, true, 1.0f, -1.0f, 11025},
        {6.1 + STEP, 1.1, false, 0.0f, -1.0f, 11025}}},
      // The same hum as the portal in the Milky Way opens and the ship comes out of it.
      {"milky way", [] { return new CutsceneMilkyWay(); },
       [](Cutscene* c) { return static_cast<CutsceneMilkyWay*>(c)->humChannel.get(); },
       {{1.1 - STEP, 0.1, false, 1.0f, 0.0f, 22050},
        {1.1 + STEP, 1.1, true, 1.0f, 0.0f, 11025},
        {3.1 + STEP, 1.0, true, 1.0f, -0.5f, 11025},
        {5.5, 1.1, true, 1.0f, -1.0f, 11025},
        {6.1 + STEP, 1.1, false, 0.0f, -1.0f, 11025}}},
      // At half the sample's rate: silent until 6.1 s, then from nothing to full and from the
      // right to the centre over 2 s as the ship dives into the portal; full until the portal
      // closes at 9.1 s, then a slide over 1 s to nothing, which ends it.
      {"milky way intro", [] { return new CutsceneMilkyWayIntro(); },
       [](Cutscene* c) { return static_cast<CutscenePortalFlight*>(c)->plasmaChannel.get(); },
       {{6.1 - STEP, 0.1, false, 1.0f, 0.0f, 22050},
        {6.1 + STEP, 1.0, true, 0.5f, 0.5f, 11025},
        {6.1 + 2 * STEP, 1.1, true, 1.0f, 0.0f, 11025},
        {9.1 - STEP, 0.1, true, 1.0f, 0.0f, 11025},
        {9.1 + STEP, 0.5, true, 0.4995f, 0.0f, 11025},
        {9.1 + 2 * STEP, 0.6, false, 0.0f, 0.0f, 11025},
        {CutscenePortalFlight::DONE_TIME + STEP, 0.1, false, 0.0f, 0.0f, 11025}}},
      // At the sample's own rate: it swells from nothing over 5 s from 0.1 s, stays until
      // 13.1 s, then fades to its end.
      {"egg city", [] { return new CutsceneEggCity(); },
       [](Cutscene* c) { return static_cast<CutsceneEggCity*>(c)->rumbleChannel.get(); },
       {{0.1 + STEP, 2.5, true, 0.5f, 0.0f, 22050},
        {0.1 + 2 * STEP, 2.6, true, 1.0f, 0.0f, 22050},
        {13.1 - STEP, 0.1, true, 1.0f, 0.0f, 22050},
        {13.1 + STEP, 5.1, false, 0.0f, 0.0f, 22050}}},
      // Silent until 60.1 s, then from nothing to full over 3 s as the camera shows the hole,
      // down to a hundredth over 3 s from 64.1 s, up again over 5 s for the dive, and still
      // playing at the end, started once.
      {"black-hole entry", [] { return new CutsceneEnterBlackHole(); },
       [](Cutscene* c) { return static_cast<CutsceneEnterBlackHole*>(c)->rumbleChannel.get(); },
       {{60.1 - STEP, 0.1, false, 1.0f, 0.0f, 22050},
        {60.1 + STEP, 1.5, true, 0.5f, 0.0f, 22050},
        {60.1 + 2 * STEP, 1.6, true, 1.0f, 0.0f, 22050},
        {64.1 - STEP, 0.1, true, 1.0f, 0.0f, 22050},
        {64.1 + STEP, 1.5, true, 0.505f, 0.0f, 22050},
        {64.1 + 2 * STEP, 1.6, true, 0.01f, 0.0f, 22050},
        {112.1 - STEP, 0.1, true, 0.01f, 0.0f, 22050},
        {112.1 + STEP, 2.5, true, 0.505f, 0.0f, 22050},
        {112.1 + 2 * STEP, 2.6, true, 1.0f, 0.0f, 22050},
        {CutsceneEnterBlackHole::DONE_TIME + STEP, 0.1, true, 1.0f, 0.0f, 22050}}},
      // Full from 0.1 s, then from 4.1 s a slide over 3 s to nothing, which ends it: a slide to
      // silence aims a thousandth below it, so half way is 0.4995.
      {"black-hole exit", [] { return new CutsceneExitBlackHole(); },
       [](Cutscene* c) { return static_cast<CutsceneExitBlackHole*>(c)->rumbleChannel.get(); },
       {{0.1 + STEP, 0.5, true, 1.0f, 0.0f, 22050},
        {4.1 + STEP, 1.5, true, 0.4995f, 0.0f, 22050},
        {4.1 + 2 * STEP, 1.6, false, 0.0f, 0.0f, 22050},
        {CutsceneExitBlackHole::DONE_TIME + STEP, 0.1, false, 0.0f, 0.0f, 22050}}},
      // At half the sample's rate: silent until 6.1 s, then from nothing to full and from the
      // right to the centre over 2 s as the ship is pulled in; full until the cover at 11.1 s,
      // then a slide over 1 s to nothing, which ends it.
      {"supernova escape", [] { return new CutsceneSupernovaEnd(); },
       [](Cutscene* c) { return static_cast<CutsceneSupernovaEnd*>(c)->rumbleChannel.get(); },
       {{6.1 - STEP, 0.1, false, 1.0f, 0.0f, 22050},
        {6.1 + STEP, 1.0, true, 0.5f, 0.5f, 11025},
        {6.1 + 2 * STEP, 1.1, true, 1.0f, 0.0f, 11025},
        {11.1 - STEP, 0.1, true, 1.0f, 0.0f, 11025},
        {11.1 + STEP, 0.5, true, 0.4995f, 0.0f, 11025},
        {11.1 + 2 * STEP, 0.6, false, 0.0f, 0.0f, 11025},
        {CutsceneSupernovaEnd::DONE_TIME + STEP, 0.1, false, 0.0f, 0.0f, 11025}}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Cutscene> scene(c.make());
    Recorder r;
    const uint32_t hum = c.hum(scene.get())->hChannel;
    EXPECT_FALSE(playing(hum)) << c.name;
    for (const Moment& m : c.moments) {
      runTo(scene.get(), r, m.until);
      peakOf(uint32_t(m.mixSeconds * 22050));
      EXPECT_EQ(playing(hum), m.bPlaying) << c.name << " at " << m.until;
      float pan = -2, hertz = -1;
      audio::channelGetAttribute(hum, audio::ATTRIB_PAN, pan);
      audio::channelGetAttribute(hum, audio::ATTRIB_FREQ, hertz);
      EXPECT_NEAR(volumeOf(hum), m.volume, 1e-4) << c.name << " at " << m.until;
      EXPECT_NEAR(pan, m.pan, 1e-4) << c.name << " at " << m.until;
      EXPECT_NEAR(hertz, m.hertz, 1) << c.name << " at " << m.until;
    }
  }
}

// The egg cannon music dips for the shot, comes back, and at 33.25 s fades out and stops being
// the current music; the faded stream ends, so a later screen can start it afresh. The suspense
// sting started at 3.25 s is outside that bookkeeping.
TEST_F(CutsceneSound, LastIntroScreenFadesTheMusicOutToItsEnd) {
  SoundStream* eggCannon = stream("musicEggCannon");
  CutsceneIntro4 intro4;
  intro4.onEnter(true);
  CutsceneIntro6 intro6;
  intro6.onEnter(true);
  EXPECT_EQ(audioService()->pMusic, eggCannon);
  Recorder r;
  runTo(&intro6, r, 1.0 + STEP);
  peakOf(22050 + 2205);  // slides move as the mixer plays
  EXPECT_NEAR(volumeOf(eggCannon->pStream), 0.01f, 1e-3);
  runTo(&intro6, r, 3.25 + STEP);
  EXPECT_TRUE(playing(stream("soundSuspense")->pStream));
  EXPECT_EQ(audioService()->pMusic, eggCannon);
  runTo(&intro6, r, 15.25 + STEP);
  peakOf(3 * 22050 + 2205);
  EXPECT_NEAR(volumeOf(eggCannon->pStream), 1.0f, 1e-3);
  runTo(&intro6, r, 33.25 + STEP);
  EXPECT_EQ(audioService()->pMusic, nullptr);
  EXPECT_TRUE(playing(eggCannon->pStream));  // fading
  peakOf(22050 + 2205);
  EXPECT_FALSE(playing(eggCannon->pStream));
}

// The chapter map brings the theme (or keeps what plays when it has none); the talk after it,
// the wingman's, the split-up's, the burger headquarters' and the Milky Way's, keeps it and at its close fades it
// out to its end, leaving no current music.
TEST_F(CutsceneSound, TalkAfterTheMapFadesItsThemeOut) {
  SoundStream* theme = stream("musicTheme");
  CutsceneChapterMap silent(2, false, nullptr);
  silent.onEnter(true);
  EXPECT_EQ(audioService()->pMusic, nullptr);
  const struct {
    std::function<Cutscene*()> make;
    double fadeAt;
  } talks[] = {{[] { return new CutsceneWingman(); }, 140.0},
               {[] { return new CutsceneSplitUp(); }, 73.0},
               {[] { return new CutsceneBurgerHQ(); }, tickOf(CutsceneBurgerHQ::COVER_TIME)},
               {[] { return new CutsceneMilkyWay(); }, tickOf(CutsceneMilkyWay::COVER_TIME)}};
  for (const auto& c : talks) {
    SCOPED_TRACE(c.fadeAt);
    CutsceneChapterMap map(0, false, theme);
    map.onEnter(true);
    EXPECT_EQ(audioService()->pMusic, theme);
    std::unique_ptr<Cutscene> talk(c.make());
    talk->onEnter(true);
    EXPECT_EQ(audioService()->pMusic, theme);
    Recorder r;
    runTo(talk.get(), r, c.fadeAt - STEP);
    EXPECT_EQ(audioService()->pMusic, theme) << "not before its close";
    EXPECT_FLOAT_EQ(volumeOf(theme->pStream), 1.0f);
    runTo(talk.get(), r, c.fadeAt);
    EXPECT_EQ(audioService()->pMusic, nullptr);
    EXPECT_TRUE(playing(theme->pStream));  // fading
    peakOf(22050 + 2205);
    EXPECT_FALSE(playing(theme->pStream));
  }
}

// The wingman's leaving brings the theme after the boss's music and at its close covers the
// screen without fading it: the map after it, which has no music, plays on under the theme.
TEST_F(CutsceneSound, RuzDaveLeavesBringsTheThemeAndLeavesItToTheMapAfter) {
  SoundStream* theme = stream("musicTheme");
  SoundStream* eggCannon = stream("musicEggCannon");
  audioService()->switchMusic(eggCannon);
  CutsceneRuzDaveLeaves scene;
  scene.onEnter(true);
  EXPECT_EQ(audioService()->pMusic, theme);
  EXPECT_TRUE(playing(theme->pStream));
  Recorder r;
  runTo(&scene, r, CutsceneRuzDaveLeaves::DONE_TIME + STEP);
  ASSERT_TRUE(scene.bDone);
  EXPECT_EQ(coverTargets(), std::vector<float>{1.0f});
  scene.onExit(true);
  EXPECT_EQ(audioService()->pMusic, theme);
  EXPECT_FLOAT_EQ(volumeOf(theme->pStream), 1.0f);
  CutsceneChapterMap map(2, false, nullptr);
  map.onEnter(true);
  EXPECT_EQ(audioService()->pMusic, theme);
  EXPECT_TRUE(playing(theme->pStream));
}

// The space burger brings no music: the map's theme plays on under it, slides down to a
// hundredth from 10.1 s over 2 s, the choir comes in at 18.1 s (beside the theme, not in its
// place), and the theme slides back to full from 26.1 s over 5 s; the close covers the screen
// and leaves both playing. With no current music the scene runs the same, the choir sings,
// and a stream that plays without being the current music is left alone.
TEST_F(CutsceneSound, SpaceBurgerTurnsTheThemeDownForTheChoirAndBackUp) {
  SoundStream* theme = stream("musicTheme");
  SoundStream* choir = stream("soundHallelujah");
  CutsceneChapterMap map(3, false, theme);
  map.onEnter(true);
  CutsceneSpaceBurger scene;
  scene.onEnter(true);
  EXPECT_EQ(audioService()->pMusic, theme);
  // The mixer moves a slide by the audio it plays: each row runs the script to a time, then
  // mixes some seconds, then reads the theme's volume and whether the choir sings.
  const struct {
    double until, mixed;
    float volume;
    bool bChoir;
  } rows[] = {
      {tickOf(10.1) - STEP, 1.0, 1.0f, false},   // not before its cue
      {tickOf(10.1), 1.0, 0.505f, false},        // half way down
      {tickOf(10.1) + STEP, 1.1, 0.01f, false},  // down after 2 s of sound
      {tickOf(18.1) - STEP, 0.0, 0.01f, false},
      {tickOf(18.1), 0.0, 0.01f, true},
      {tickOf(26.1) - STEP, 1.0, 0.01f, true},
      {tickOf(26.1), 2.5, 0.505f, true},  // half way up
      {tickOf(26.1) + STEP, 2.6, 1.0f, true},
      {CutsceneSpaceBurger::DONE_TIME + STEP, 0.5, 1.0f, true},
  };
  Recorder r;
  for (const auto& row : rows) {
    runTo(&scene, r, row.until);
    if (row.mixed > 0) peakOf(uint32_t(row.mixed * 22050));
    EXPECT_NEAR(volumeOf(theme->pStream), row.volume, 2e-3) << row.until;
    EXPECT_EQ(playing(choir->pStream), row.bChoir) << row.until;
    EXPECT_EQ(audioService()->pMusic, theme) << row.until;
    EXPECT_TRUE(playing(theme->pStream)) << row.until;
  }
  ASSERT_TRUE(scene.bDone);
  EXPECT_EQ(coverTargets(), std::vector<float>{1.0f});
  scene.onExit(true);
  EXPECT_TRUE(playing(choir->pStream)) << "the scene does not stop it";

  audio::channelStop(choir->pStream);
  audioService()->pMusic = nullptr;  // the theme plays on, but as no one's music
  coverTargets().clear();
  CutsceneSpaceBurger silent;
  silent.onEnter(true);
  EXPECT_EQ(audioService()->pMusic, nullptr);
  Recorder quiet;
  runTo(&silent, quiet, tickOf(18.1) - STEP);
  EXPECT_FALSE(playing(choir->pStream));
  runTo(&silent, quiet, tickOf(18.1));
  EXPECT_TRUE(playing(choir->pStream));
  runTo(&silent, quiet, CutsceneSpaceBurger::DONE_TIME + STEP);
  peakOf(22050);
  EXPECT_FLOAT_EQ(volumeOf(theme->pStream), 1.0f) << "untouched";
  EXPECT_EQ(audioService()->pMusic, nullptr);
  EXPECT_EQ(quiet.lines, r.lines) << "the same script";
}

// The black-hole exit brings no music: what plays goes on under it, and at 45.1 s the cover
// closes while the current music fades to silence over a second, leaving none current. With
// no current music the cover closes alone and a stream that plays as no one's music is left
// alone.
TEST_F(CutsceneSound, BlackHoleExitFadesWhateverMusicIsCurrentAtItsClose) {
  SoundStream* theme = stream("musicTheme");
  const struct {
    const char* name;
    bool bMusic;
  } cases[] = {{"with the theme current", true}, {"with no current music", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    coverTargets().clear();
    audioService()->switchMusic(theme);
    theme->setVolume(1.0f, 0);
    if (!c.bMusic) audioService()->pMusic = nullptr;
    CutsceneExitBlackHole scene;
    scene.onEnter(true);
    EXPECT_EQ(audioService()->pMusic, c.bMusic ? theme : nullptr);
    Recorder r;
    runTo(&scene, r, tickOf(CutsceneExitBlackHole::COVER_TIME) - STEP);
    EXPECT_TRUE(coverTargets().empty());
    EXPECT_EQ(audioService()->pMusic, c.bMusic ? theme : nullptr) << "not before its close";
    runTo(&scene, r, tickOf(CutsceneExitBlackHole::COVER_TIME));
    EXPECT_EQ(coverTargets(), std::vector<float>{1.0f});
    EXPECT_EQ(audioService()->pMusic, nullptr);
    EXPECT_TRUE(playing(theme->pStream)) << (c.bMusic ? "fading" : "untouched");
    peakOf(22050 + 2205);
    EXPECT_EQ(playing(theme->pStream), !c.bMusic) << "faded to its end only when it was the current music";
    if (!c.bMusic) {
      EXPECT_FLOAT_EQ(volumeOf(theme->pStream), 1.0f);
    }
    runTo(&scene, r, CutsceneExitBlackHole::DONE_TIME + STEP);
    EXPECT_TRUE(scene.bDone);
    EXPECT_EQ(coverTargets(), std::vector<float>{1.0f}) << "the cover once";
    scene.onExit(true);
    audio::channelStop(theme->pStream);
  }
}

// The entry brings the theme in place of the boss's music.
TEST_F(CutsceneSound, BlackHoleEntryBringsTheTheme) {
  SoundStream* theme = stream("musicTheme");
  audioService()->switchMusic(stream("musicEggCannon"));
  CutsceneEnterBlackHole scene;
  scene.onEnter(true);
  EXPECT_EQ(audioService()->pMusic, theme);
  EXPECT_TRUE(playing(theme->pStream));
  EXPECT_FALSE(playing(stream("musicEggCannon")->pStream));
}

// The escape brings the theme in place of what played, and leaves it playing at its close:
// the map after it keeps it. The return brings none: the theme plays on under it until the
// cover at 47.1 s fades it to its end, leaving no current music.
TEST_F(CutsceneSound, EscapeBringsTheThemeAndTheReturnFadesItOut) {
  SoundStream* theme = stream("musicTheme");
  audioService()->switchMusic(stream("musicEggCannon"));
  CutsceneSupernovaEnd escape;
  escape.onEnter(true);
  EXPECT_EQ(audioService()->pMusic, theme);
  EXPECT_TRUE(playing(theme->pStream));
  Recorder r;
  runTo(&escape, r, CutsceneSupernovaEnd::DONE_TIME + STEP);
  escape.onExit(true);
  EXPECT_EQ(audioService()->pMusic, theme) << "the escape leaves it playing";
  EXPECT_FLOAT_EQ(volumeOf(theme->pStream), 1.0f);

  CutsceneReturnToViruvorGalaxy back;
  back.onEnter(true);
  EXPECT_EQ(audioService()->pMusic, theme);
  Recorder q;
  runTo(&back, q, tickOf(CutsceneReturnToViruvorGalaxy::COVER_TIME) - STEP);
  EXPECT_EQ(audioService()->pMusic, theme) << "not before the close";
  runTo(&back, q, tickOf(CutsceneReturnToViruvorGalaxy::COVER_TIME));
  EXPECT_EQ(audioService()->pMusic, nullptr);
  EXPECT_TRUE(playing(theme->pStream)) << "fading";
  peakOf(22050 + 2205);
  EXPECT_FALSE(playing(theme->pStream)) << "faded to its end";
  runTo(&back, q, CutsceneReturnToViruvorGalaxy::DONE_TIME + STEP);
  EXPECT_TRUE(back.bDone);
  back.onExit(true);
}

// The solar system brings no music: the map's theme plays on under it until 15.1 s, when it
// fades to its end and none is current; at 17.1 s the egg cannon's music starts at full and
// becomes the current music; the close at 54.1 s fades that out to its end in turn.
TEST_F(CutsceneSound, SolarSystemFadesTheThemeThenBringsTheEggCannonMusic) {
  SoundStream* theme = stream("musicTheme");
  SoundStream* eggCannon = stream("musicEggCannon");
  CutsceneChapterMap map(10, false, theme);
  map.onEnter(true);
  CutsceneSolarSystem scene;
  scene.onEnter(true);
  EXPECT_EQ(audioService()->pMusic, theme) << "the map's, kept";
  Recorder r;
  runTo(&scene, r, tickOf(CutsceneSolarSystem::THEME_FADE_TIME) - STEP);
  EXPECT_EQ(audioService()->pMusic, theme) << "not before 15.1 s";
  EXPECT_FLOAT_EQ(volumeOf(theme->pStream), 1.0f);
  runTo(&scene, r, tickOf(CutsceneSolarSystem::THEME_FADE_TIME));
  EXPECT_EQ(audioService()->pMusic, nullptr);
  EXPECT_TRUE(coverTargets().empty()) << "the music fades, the screen stays clear";
  EXPECT_TRUE(playing(theme->pStream)) << "fading";
  peakOf(22050 + 2205);
  EXPECT_FALSE(playing(theme->pStream)) << "faded to its end";
  runTo(&scene, r, tickOf(CutsceneSolarSystem::CANNON_MUSIC_TIME) - STEP);
  EXPECT_EQ(audioService()->pMusic, nullptr);
  EXPECT_FALSE(playing(eggCannon->pStream));
  runTo(&scene, r, tickOf(CutsceneSolarSystem::CANNON_MUSIC_TIME));
  EXPECT_EQ(audioService()->pMusic, eggCannon);
  EXPECT_TRUE(playing(eggCannon->pStream));
  EXPECT_FLOAT_EQ(volumeOf(eggCannon->pStream), 1.0f);
  EXPECT_GT(peakOf(2205), 0.4) << "heard";
  runTo(&scene, r, tickOf(CutsceneSolarSystem::COVER_TIME) - STEP);
  EXPECT_EQ(audioService()->pMusic, eggCannon) << "not before the close";
  runTo(&scene, r, tickOf(CutsceneSolarSystem::COVER_TIME));
  EXPECT_EQ(coverTargets(), std::vector<float>{1.0f});
  EXPECT_EQ(audioService()->pMusic, nullptr);
  peakOf(22050 + 2205);
  EXPECT_FALSE(playing(eggCannon->pStream)) << "faded to its end";
  EXPECT_FALSE(playing(theme->pStream));
  runTo(&scene, r, CutsceneSolarSystem::DONE_TIME + STEP);
  EXPECT_TRUE(scene.bDone);
  scene.onExit(true);
}

// Cut short, the solar system leaves what its script has reached playing as the current
// music: the theme before 15.1 s, nothing between the fade and 17.1 s, the egg cannon's music
// after it, which plays on at full once the scene is gone. One long frame over 15.1 s and
// 17.1 s fades the theme before it starts the egg cannon's music, so the new music is not
// faded with it.
TEST_F(CutsceneSound, SolarSystemCutShortLeavesTheMusicItHasReached) {
  engine->maxFrameDuration = 10.0;
  SoundStream* theme = stream("musicTheme");
  SoundStream* eggCannon = stream("musicEggCannon");
  const struct {
    double endAt, step;
    const char* music;  // current and playing once the scene is gone; null: none
  } cases[] = {{10.0, STEP, "musicTheme"},
               {16.0, STEP, nullptr},
               {20.0, STEP, "musicEggCannon"},
               {17.5, 3.0, "musicEggCannon"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.endAt << " s in steps of " << c.step);
    audio::channelStop(eggCannon->pStream);
    audioService()->pMusic = nullptr;
    audioService()->switchMusic(theme);
    theme->setVolume(1.0f, 0);
    {
      CutsceneSolarSystem scene;
      scene.onEnter(true);
      Recorder r;
      runTo(&scene, r, c.endAt - c.step);
      runTo(&scene, r, c.endAt, c.step);
      EXPECT_FALSE(scene.bDone);
      scene.onExit(true);
    }
    SoundStream* music = c.music ? stream(c.music) : nullptr;
    EXPECT_EQ(audioService()->pMusic, music);
    peakOf(22050 + 2205);
    EXPECT_EQ(playing(theme->pStream), music == theme);
    EXPECT_EQ(playing(eggCannon->pStream), music == eggCannon);
    if (music) {
      EXPECT_FLOAT_EQ(volumeOf(music->pStream), 1.0f) << "at full";
    }
  }
}

// The first screen of the ending brings no music on entry: what the game played goes on until
// 20 s, when the victory music takes its place at full; the cheer at 22 s asks again and
// changes nothing. Cut short before 20 s, the old music is left playing; one long frame over
// 20 s starts the victory music all the same.
TEST_F(CutsceneSound, Win1SwitchesToTheVictoryMusicAtTwentySeconds) {
  engine->maxFrameDuration = 10.0;
  SoundStream* theme = stream("musicEggCannon");
  SoundStream* win = stream("musicWin");
  const struct {
    double endAt, step;
    const char* music;  // current and playing once the scene is gone
  } cases[] = {{tickOf(CutsceneWin1::MUSIC_TIME) - STEP, STEP, "musicEggCannon"},
               {tickOf(CutsceneWin1::MUSIC_TIME), STEP, "musicWin"},
               {23.0, STEP, "musicWin"},
               {21.0, 3.0, "musicWin"},
               {CutsceneWin1::DONE_TIME + STEP, STEP, "musicWin"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.endAt << " s in steps of " << c.step);
    audio::channelStop(win->pStream);
    audioService()->pMusic = nullptr;
    audioService()->switchMusic(theme);
    {
      CutsceneWin1 scene;
      scene.onEnter(true);
      EXPECT_EQ(audioService()->pMusic, theme) << "kept on entry";
      Recorder r;
      runTo(&scene, r, c.endAt - c.step);
      runTo(&scene, r, c.endAt, c.step);
      scene.onExit(true);
    }
    SoundStream* music = stream(c.music);
    EXPECT_EQ(audioService()->pMusic, music);
    peakOf(2205);
    EXPECT_EQ(playing(theme->pStream), music == theme);
    EXPECT_EQ(playing(win->pStream), music == win);
    EXPECT_FLOAT_EQ(volumeOf(music->pStream), 1.0f) << "at full";
  }
}

// Each rumble of the wrecked cannon fades out on its own, over half a second, one and two
// seconds, though the sound loops; no channel object is kept for it.
TEST_F(CutsceneSound, Win1RumblesFadeOutByThemselves) {
  CutsceneWin1 scene;
  Recorder r;
  const struct {
    double at, fade;
  } rumbles[] = {{1.0, 0.5}, {3.0, 1.0}, {5.0, 2.0}};
  for (const auto& rumble : rumbles) {
    SCOPED_TRACE(rumble.at);
    runTo(&scene, r, tickOf(rumble.at));
    EXPECT_GT(peakOf(2205), 0.1) << "heard";
    EXPECT_GT(peakOf(uint32_t(22050 * (rumble.fade - 0.2))), 0.05) << "still fading";
    peakOf(22050 / 5 + 441);
    EXPECT_LT(peakOf(2205), 1e-4) << "silent after its fade";
  }
  EXPECT_EQ(liveSoundChannels(*engine), 0);
}

// The second screen of the ending brings the victory music on entry unless it plays already
// (the first screen ran past 20 s); at 109.6 s it fades it to its end and leaves none current.
// Cut short before that, the victory music plays on at full.
TEST_F(CutsceneSound, Win2BringsTheVictoryMusicAndFadesItBeforeItsEnd) {
  SoundStream* cannon = stream("musicEggCannon");
  SoundStream* win = stream("musicWin");
  const struct {
    const char* before;  // current when the screen is entered
    double endAt;
    bool bFaded;
  } cases[] = {{"musicEggCannon", 50.0, false},
               {"musicWin", 50.0, false},
               {"musicWin", tickOf(CutsceneWin2::MUSIC_FADE_TIME) - STEP, false},
               {"musicEggCannon", tickOf(CutsceneWin2::MUSIC_FADE_TIME), true},
               {"musicWin", CutsceneWin2::DONE_TIME + STEP, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " until " << c.endAt);
    audio::channelStop(win->pStream);
    audio::channelStop(cannon->pStream);
    audioService()->pMusic = nullptr;
    audioService()->switchMusic(stream(c.before));
    win->setVolume(1.0f, 0);
    {
      CutsceneWin2 scene;
      scene.onEnter(true);
      EXPECT_EQ(audioService()->pMusic, win);
      EXPECT_TRUE(playing(win->pStream));
      EXPECT_FALSE(playing(cannon->pStream)) << "stopped for it";
      Recorder r;
      runTo(&scene, r, c.endAt);
      scene.onExit(true);
    }
    EXPECT_EQ(audioService()->pMusic, c.bFaded ? nullptr : win);
    peakOf(22050 + 2205);
    EXPECT_EQ(playing(win->pStream), !c.bFaded);
    if (!c.bFaded) {
      EXPECT_FLOAT_EQ(volumeOf(win->pStream), 1.0f);
    }
  }
}

// The closing titles bring the theme on entry, stopping the music before it, and leave it
// playing at full when they end or are cut short: the last screen fades it.
TEST_F(CutsceneSound, TheEndBringsTheThemeAndLeavesItPlaying) {
  SoundStream* win = stream("musicWin");
  SoundStream* theme = stream("musicTheme");
  for (const double endAt : {10.0, CutsceneTheEnd::DONE_TIME + 0.5}) {
    SCOPED_TRACE(endAt);
    audio::channelStop(theme->pStream);
    audioService()->pMusic = nullptr;
    audioService()->switchMusic(win);
    {
      CutsceneTheEnd scene;
      scene.onEnter(true);
      EXPECT_EQ(audioService()->pMusic, theme);
      EXPECT_FALSE(playing(win->pStream)) << "stopped for it";
      Recorder r;
      runTo(&scene, r, endAt, 0.5);
      EXPECT_EQ(scene.bDone, endAt > CutsceneTheEnd::DONE_TIME);
      scene.onExit(true);
    }
    EXPECT_EQ(audioService()->pMusic, theme);
    peakOf(2205);
    EXPECT_TRUE(playing(theme->pStream));
    EXPECT_FLOAT_EQ(volumeOf(theme->pStream), 1.0f);
  }
}

// The end droid brings no music: the theme of the titles plays on until 1 s, then slides to
// silence over three seconds and stops, leaving none current. Left before 1 s the theme plays
// on at full; with no music at all the fade does nothing.
TEST_F(CutsceneSound, EndDroidFadesTheThemeOverThreeSeconds) {
  SoundStream* theme = stream("musicTheme");
  const struct {
    bool bTheme;
    double endAt;
    bool bFaded;
  } cases[] = {{true, tickOf(CutsceneEndDroid::MUSIC_FADE_TIME) - STEP, false},
               {true, tickOf(CutsceneEndDroid::MUSIC_FADE_TIME), true},
               {false, CutsceneEndDroid::DONE_TIME + STEP, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bTheme << " until " << c.endAt);
    audio::channelStop(theme->pStream);
    audioService()->pMusic = nullptr;
    if (c.bTheme) audioService()->switchMusic(theme);
    {
      CutsceneEndDroid scene;
      scene.onEnter(true);
      EXPECT_EQ(audioService()->pMusic, c.bTheme ? theme : nullptr) << "kept on entry";
      Recorder r;
      runTo(&scene, r, c.endAt);
      scene.onExit(true);
    }
    EXPECT_EQ(audioService()->pMusic, c.bTheme && !c.bFaded ? theme : nullptr);
    if (!c.bTheme) continue;
    EXPECT_TRUE(playing(theme->pStream));
    peakOf(22050 * 3 / 2);
    if (c.bFaded) {
      EXPECT_TRUE(playing(theme->pStream)) << "half way through its fade";
      EXPECT_NEAR(volumeOf(theme->pStream), 0.5f, 0.02f);
      peakOf(22050 * 3 / 2 + 2205);
    }
    EXPECT_EQ(playing(theme->pStream), !c.bFaded);
  }
}

// Each fading beep is heard alone, at the volume 1 - u and panned u to the right, u running
// from 0 at 6.1 s to 1 at 11.1 s: with the mixer's pan the right side hears 1 - u of the tone
// and the left (1 - u) squared. Nothing is heard from 11.1 s on; no channel object is kept.
TEST_F(CutsceneSound, EndDroidBeepsFadeAwayToTheRight) {
  CutsceneEndDroid scene;
  Recorder r;
  runTo(&scene, r, tickOf(CutsceneEndDroid::BEEPS_START) - STEP);
  peakOf(22050);
  Sound* beep = sound("droidBeep");
  double last = beep->lastStartTime;
  // The tone's own peak, as decoded.
  const double tone = 0.5;
  std::vector<double> rights;
  while (scene.time + 1e-9 < CutsceneEndDroid::DONE_TIME) {
    runTo(&scene, r, scene.time + STEP);
    std::vector<float> out(2 * 345);
    ASSERT_TRUE(audio::mixInto(out.data(), 345));
    double left = 0, right = 0;
    for (size_t i = 0; i < out.size(); i += 2) {
      left = std::max(left, double(std::fabs(out[i])));
      right = std::max(right, double(std::fabs(out[i + 1])));
    }
    if (beep->lastStartTime == last) {
      if (scene.time >= CutsceneEndDroid::BEEPS_END + 0.05) {
        EXPECT_LT(right, 1e-4) << scene.time;
      }
      continue;
    }
    last = beep->lastStartTime;
    SCOPED_TRACE(scene.time);
    EXPECT_LT(scene.time, CutsceneEndDroid::BEEPS_END);
    const double u = (scene.time - CutsceneEndDroid::BEEPS_START) / 5.0;
    EXPECT_NEAR(right, tone * (1 - u), 0.03);
    EXPECT_NEAR(left, tone * (1 - u) * (1 - u), 0.03);
    rights.push_back(right);
  }
  ASSERT_GT(rights.size(), 20u);
  EXPECT_GT(rights.front(), 0.45);
  EXPECT_LT(rights.back(), 0.05) << "almost silent at the last";
  EXPECT_EQ(liveSoundChannels(*engine), 0);
}
