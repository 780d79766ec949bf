// One frame of each intro screen drawn through the real graphics path and read back: the
// screen's drawables land where its camera and script put them at that moment, the caption
// stays fixed to the bottom of the screen whatever the camera does, and empty sky stays black.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CutsceneFixture.h"
#include "engine/core/GameRandom.h"
#include "game/cutscenes/CutsceneChapterMap.h"
#include "game/cutscenes/CutsceneClasses.h"

using namespace cutscenetest;

namespace {

struct Pixel {
  int x, y;  // from the top left of the 800 x 600 screen
};
struct Drawn {
  const char* name;
  double seconds;
  std::vector<Pixel> lit;   // some pixel within one of each of these is lit
  std::vector<Pixel> dark;  // black
  bool bCaption;            // a caption is being shown at the bottom
};

class CutsceneDrawn : public CutsceneFixture {
 protected:
  static bool litNear(const MemoryImageFile& img, Pixel p) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if ((at(img, p.x + dx, p.y + dy) & 0x00FFFFFF) != 0) return true;
    return false;
  }
  // Any lit pixel in the caption's band: centred, just above the bottom edge.
  static bool captionShows(const MemoryImageFile& img) {
    for (int y = 560; y < 595; ++y)
      for (int x = 250; x < 550; ++x)
        if ((at(img, x, y) & 0x00FFFFFF) != 0) return true;
    return false;
  }
};

}  // namespace

TEST_F(CutsceneDrawn, OneFrameOfEachIntroScreen) {
  const Drawn cases[] = {
      // The label on the galaxy, one screen left of its centre, over the second caption.
      {"CutsceneIntro1", 10.0, {{148, 447}}, {{400, 150}, {700, 300}}, true},
      // At the restaurant: the burger in the middle, the hero parked left of and below it.
      {"CutsceneIntro2", 100.0, {{400, 300}, {225, 350}}, {{400, 100}, {100, 500}}, false},
      // The ship at the start of its course, 137.5 units above the centre line.
      {"CutsceneIntro3", 13.5, {{400, 162}}, {{400, 300}, {700, 450}}, false},
      // The egg cannon 200 units right of the centre, the second caption below.
      {"CutsceneIntro4", 21.0, {{600, 300}}, {{50, 550}, {50, 50}}, true},
      // The shaking cannon 290 units right of the centre, the portal closed, the second caption.
      {"CutsceneIntro5", 24.0, {{690, 300}}, {{100, 100}, {200, 450}, {200, 300}}, true},
      // The cannon drifting right of the flocks, 260 units right of the camera; the caption.
      {"CutsceneIntro6", 30.0, {{660, 300}}, {{20, 30}, {750, 520}}, true},
      // The two ships on the centre line either side of the view panned to x = 100, the planet
      // down and right; the sun's place up and left lies outside the view.
      {"CutsceneRuzDaveLeaves", 20.0, {{300, 300}, {500, 300}, {620, 480}}, {{400, 100}, {100, 500}, {20, 20}}, false},
      // The burger right of the centre of the view panned to x = -100, the ship parked left of
      // and below it; the glows behind the burger still hidden, the red sun far up and left.
      {"CutsceneSpaceBurger", 12.5, {{500, 300}, {300, 350}}, {{514, 300}, {500, 314}, {100, 100}, {700, 500}}, false},
      // The glows grown: the orange one, two and a half times the burger's size, lit around it.
      {"CutsceneSpaceBurger", 20.5, {{500, 300}, {514, 300}, {500, 314}, {300, 350}}, {{100, 100}, {700, 500}}, false},
      // The two ships facing each other either side of the view panned to x = -100.
      {"CutsceneWingman", 20.0, {{500, 300}, {300, 300}}, {{400, 500}, {100, 100}}, false},
      // The two ships either side of the unmoved view's centre line, the wreck up and right on
      // its drift, over everything.
      {"CutsceneSplitUp", 35.0, {{400, 450}, {200, 450}, {488, 102}}, {{700, 500}, {600, 300}}, false},
      // The two ships a fifth of a screen either side of the view panned to x = 900; the rubble
      // drifts left from the right edge, never as far right as the dark pixels.
      {"CutsceneEnterBlackHole", 35.0, {{300, 300}, {500, 300}}, {{700, 500}, {650, 100}}, false},
      // The ship stopped left of the view panned to x = 1400, the sputnik up and right of it on
      // its drift, shrunk and turned, under the first caption.
      {"CutsceneExitBlackHole", 37.5, {{200, 300}, {424, 186}}, {{700, 500}, {100, 100}}, true},
  };
  for (const Drawn& c : cases) {
    seedGameRandom(1);
    std::unique_ptr<Cutscene> scene(createCutscene(c.name));
    ASSERT_NE(scene, nullptr);
    Recorder r;
    runTo(scene.get(), r, c.seconds);
    gfx->clear(0xFF000000);
    scene->renderRoot();
    auto img = grab();
    for (const Pixel& p : c.lit) EXPECT_TRUE(litNear(*img, p)) << c.name << " at " << p.x << ", " << p.y;
    for (const Pixel& p : c.dark)
      EXPECT_EQ(at(*img, p.x, p.y), 0xFF000000u) << c.name << " at " << p.x << ", " << p.y;
    EXPECT_EQ(captionShows(*img), c.bCaption) << c.name;
  }
}

// The map at rest on the first leg: the ship on the first planet's marker in the middle of the
// view, its name above; the track not yet drawn beyond it.
TEST_F(CutsceneDrawn, ChapterMapAtRest) {
  CutsceneChapterMap scene(0, false, nullptr);
  Recorder r;
  runTo(&scene, r, 2.0);
  gfx->clear(0xFF000000);
  scene.renderRoot();
  auto img = grab();
  const Vector3 start = scene.pointAt(0);
  const int x = 400 + int(start.x - scene.camera->position.x), y = 300 - int(start.y);
  EXPECT_TRUE(litNear(*img, {x, y}));
  EXPECT_TRUE(litNear(*img, {x, y - 14}));  // the label stands 10 units over the planet
  EXPECT_EQ(at(*img, 750, 580), 0xFF000000u);
  EXPECT_FALSE(captionShows(*img));
}
