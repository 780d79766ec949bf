// The rules every story screen keeps: cues fire once however long the frames, pans chain,
// captions replace each other, speech needs a speaker and stays inside the view, and every
// screen of the class table can be made by name and run and drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CutsceneFixture.h"
#include "engine/media/SmoothCamera.h"
#include "game/cutscenes/CutsceneClasses.h"
#include "game/cutscenes/actors/Spaceship360.h"
#include "game/cutscenes/actors/SpaceshipHensolo360.h"

using namespace cutscenetest;

namespace {

// A script of three cues close together, noting the order in which they fire.
class ThreeCues : public Cutscene {
 public:
  void tickContents(double t, double dt) override {
    for (double T : {1.1, 1.2, 1.3})
      if (cue(T)) fired.push_back(T);
    OxaBase::tick(t, dt);
  }
  std::vector<double> fired;
};

class CutsceneBase : public CutsceneFixture {
 protected:
  // Moves the clock by hand for one frame of `dt` seconds.
  void frameOf(Cutscene& c, double dt) { frame(&c, dt); }
  static std::vector<SpeechBubble*> bubbles(Cutscene& c) {
    std::vector<SpeechBubble*> v;
    for (OxaBase* o = c.pSpriteLayer->getFirstChild(); o; o = static_cast<OxaBase*>(o->next))
      if (auto* b = dynamic_cast<SpeechBubble*>(o)) v.push_back(b);
    return v;
  }
};

}  // namespace

TEST_F(CutsceneBase, CuesFireOnceInScriptOrderWhateverTheFrameLength) {
  for (double dt : {0.5, 0.1, STEP}) {
    ThreeCues script;
    while (script.time < 3.0) frameOf(script, dt);
    EXPECT_EQ(script.fired, (std::vector<double>{1.1, 1.2, 1.3})) << "frames of " << dt;
  }
  // The engine bounds a frame to half a second: a stall does not jump over the script.
  ThreeCues stalled;
  frameOf(stalled, 1.05);
  frameOf(stalled, 2.0);
  EXPECT_DOUBLE_EQ(stalled.time, 1.0);
  EXPECT_TRUE(stalled.fired.empty());
  frameOf(stalled, 0.5);
  frameOf(stalled, 0.5);
  EXPECT_EQ(stalled.fired, (std::vector<double>{1.1, 1.2, 1.3}));
}

TEST_F(CutsceneBase, PansChainFromWhereTheEarlierLeftTheCamera) {
  Cutscene scene;
  EXPECT_EQ(scene.camera->position, Vector3(0, 0, -400));
  scene.panCamera(400, 0, 123, 1, 2.0);  // z is not a zoom
  frameOf(scene, 0.5);
  frameOf(scene, 0.5);
  EXPECT_NEAR(scene.camera->position.x, 200, 1e-3);
  scene.panCamera(400, 300, 0, 1, 2.0);
  frameOf(scene, 0.5);
  frameOf(scene, 0.5);
  // The first has arrived; the second glides on from its point, half way to (400, 300).
  EXPECT_NEAR(scene.camera->position.x, 400, 1e-3);
  EXPECT_NEAR(scene.camera->position.y, 150, 1e-3);
  for (int i = 0; i < 4; ++i) frameOf(scene, 0.5);
  EXPECT_EQ(scene.camera->position, Vector3(400, 300, -400));
}

TEST_F(CutsceneBase, NewCaptionReplacesTheOneStillWritingItself) {
  Cutscene scene;
  scene.showCaption("abc def", 3.0);
  frameOf(scene, 0.25);
  EXPECT_EQ(BasicLink::count(scene.pCaption), 7);
  scene.showCaption("xy", 2.0);
  frameOf(scene, STEP);
  EXPECT_EQ(BasicLink::count(scene.pCaption), 2);
  scene.showCaption("", 2.0);
  frameOf(scene, STEP);
  EXPECT_EQ(BasicLink::count(scene.pCaption), 0);
  // The box outlives being empty, fixed to the bottom of the screen.
  EXPECT_EQ(scene.pCaption->getParent(), scene.pCaptionContext);
  EXPECT_FLOAT_EQ(scene.pCaption->position.y, -290.0f);
}

TEST_F(CutsceneBase, SpeechNeedsASpeaker) {
  Cutscene scene;
  const double beepBefore = sound("speechBeep")->lastStartTime;
  frameOf(scene, 1.0);
  scene.say("abc", false, 2.0);
  scene.sayAlt("abc", false, 2.0);
  EXPECT_TRUE(bubbles(scene).empty());
  EXPECT_EQ(sound("speechBeep")->lastStartTime, beepBefore);

  auto* hero = new Spaceship360();
  auto* stranger = new SpaceshipHensolo360();
  scene.pSpriteLayer->addChild(hero);
  scene.pSpriteLayer->addChild(stranger);
  scene.pSpeaker = hero;
  scene.pSpeakerAlt = stranger;
  hero->setPosition(10.7f, -3.2f, 0);
  scene.say("abc", false, 2.0);
  EXPECT_GT(sound("speechBeep")->lastStartTime, beepBefore);
  scene.sayAlt("abc", true, 2.0);
  std::vector<SpeechBubble*> said = bubbles(scene);
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0]->textColour, 0xFFBF80FFu);
  EXPECT_EQ(said[1]->textColour, 0xFFFF8000u);
  EXPECT_FLOAT_EQ(said[1]->scale.x, -1.0f);
  // The speaker carries its bubble, in whole units, at the bubble's offset.
  frameOf(scene, STEP);
  EXPECT_EQ(said[0]->position, Vector3(30, 17, 0));
  stranger->setPosition(-50, 40, 0);
  frameOf(scene, STEP);
  EXPECT_EQ(said[1]->position, Vector3(-70, 60, 0));
}

TEST_F(CutsceneBase, BubbleStopsFiveUnitsInsideTheEdgeItGrowsTo) {
  struct Case {
    float actorX;
    bool bFlip;
    float width;  // of the text area the bubble is given
  };
  // The view at depth 0 runs from -400 to 400; a bubble is a third of the screen wide at most.
  const Case cases[] = {{0, false, 266}, {300, false, 75}, {0, true, 266}, {-300, true, 75}};
  for (const Case& c : cases) {
    Cutscene scene;
    auto* hero = new Spaceship360();
    scene.pSpriteLayer->addChild(hero);
    scene.pSpeaker = hero;
    hero->setPosition(c.actorX, 0, 0);
    std::string words;
    for (int i = 0; i < 20; ++i) words += "aaa ";
    scene.say(words, c.bFlip, 2.0);
    std::vector<SpeechBubble*> said = bubbles(scene);
    ASSERT_EQ(said.size(), 1u);
    // The text wraps 20 units inside the bubble's width, and the bubble is the text + 20.
    EXPECT_LE(said[0]->pSkin->width, c.width) << c.actorX << (c.bFlip ? " flipped" : "");
    EXPECT_GT(said[0]->pSkin->width, c.width - 4 * GLYPH_WIDTH) << c.actorX << (c.bFlip ? " flipped" : "");
  }
}

TEST_F(CutsceneBase, EveryScreenOfTheTableIsMadeByNameAndRunsAndDraws) {
  std::vector<std::string> names;
  for (const CutsceneClass* c = cutsceneClasses; c->name; ++c) names.push_back(c->name);
  EXPECT_EQ(names, (std::vector<std::string>{"CutsceneIntro1", "CutsceneIntro2", "CutsceneIntro3", "CutsceneIntro4",
                                              "CutsceneIntro5", "CutsceneIntro6", "CutsceneWingman",
                                              "CutsceneSplitUp", "CutsceneRuzDaveLeaves",
                                              "CutsceneSpaceBurger", "CutsceneEggCity",
                                              "CutsceneEnterBlackHole", "CutsceneExitBlackHole",
                                              "CutsceneInvaderEnd", "CutsceneSupernova", "CutsceneSupernovaEnd",
                                              "CutsceneReturnToViruvorGalaxy", "CutsceneBurgerHQIntro",
                                              "CutsceneBurgerHQ", "CutsceneMilkyWayIntro", "CutsceneMilkyWay",
                                              "CutsceneSolarSystem", "CutsceneWin1", "CutsceneWin2",
                                              "CutsceneTheEnd", "CutsceneEndDroid"}));
  EXPECT_EQ(createCutscene("CutsceneIntro7"), nullptr);
  EXPECT_EQ(findCutsceneClass(""), nullptr);
  for (const std::string& name : names) {
    std::unique_ptr<Cutscene> scene(createCutscene(name));
    ASSERT_NE(scene, nullptr) << name;
    scene->onEnter(true);
    // The longest, the closing titles, runs 325 s.
    for (int i = 0; i < 660; ++i) frame(scene.get(), 0.5);
    EXPECT_TRUE(scene->bDone) << name;
    scene->renderRoot();
    scene->onExit(true);
  }
}
