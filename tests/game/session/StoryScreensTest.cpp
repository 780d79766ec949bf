#include "game/session/StoryScreens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/ResourceManager.h"
#include "game/cutscenes/CutsceneChapterMap.h"
#include "game/cutscenes/CutsceneFixture.h"
#include "game/cutscenes/CutsceneIntro1.h"
#include "game/cutscenes/CutsceneIntro4.h"
#include "game/cutscenes/CutsceneIntro6.h"
#include "game/cutscenes/CutsceneWingman.h"
#include "game/session/OverlayStack.h"

namespace {

class StoryScreens : public cutscenetest::CutsceneFixture {
 protected:
  void TearDown() override {
    for (int32_t kind = OverlayStack::KIND_FIRST; kind <= OverlayStack::KIND_ENDING; ++kind)
      for (const OverlayStack::ScreenSpec& spec : OverlayStack::screensOfKind(kind)) OverlayStack::leaveScreenMaker(spec.name);
    CutsceneFixture::TearDown();
  }
  // What the stack of a kind would show, made through the entered makers, in order.
  std::vector<std::unique_ptr<Context>> screensOf(int32_t kind) {
    std::vector<std::unique_ptr<Context>> made;
    for (const OverlayStack::ScreenSpec& spec : OverlayStack::screensOfKind(kind))
      if (Context* screen = OverlayStack::makeScreen(spec)) made.emplace_back(screen);
    return made;
  }
};

}  // namespace

// The game's story sequences play the story screens that exist: the new game's intro from its
// first to its sixth screen, and the second planet's chapter map on its first leg with the
// theme, then the wingman. Kinds whose screens are not made yet play none of them.
TEST_F(StoryScreens, SequencesPlayTheScreensOfTheTable) {
  enterStoryScreens();
  auto intro = screensOf(1);
  ASSERT_EQ(intro.size(), 6u);
  EXPECT_NE(dynamic_cast<CutsceneIntro1*>(intro[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<CutsceneIntro4*>(intro[3].get()), nullptr);
  EXPECT_NE(dynamic_cast<CutsceneIntro6*>(intro[5].get()), nullptr);

  auto second = screensOf(2);
  ASSERT_EQ(second.size(), 2u);
  auto* map = dynamic_cast<CutsceneChapterMap*>(second[0].get());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->leg, 0);
  EXPECT_FALSE(map->bSpinning);
  EXPECT_EQ(map->pMusic, engine->pResourceManager->get<SoundStream>("musicTheme"));
  EXPECT_NE(dynamic_cast<CutsceneWingman*>(second[1].get()), nullptr);

  // Kind 4: the wingman's leaving is not made yet; the map of the third leg plays no music.
  auto fourth = screensOf(4);
  ASSERT_EQ(fourth.size(), 1u);
  map = dynamic_cast<CutsceneChapterMap*>(fourth[0].get());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->leg, 2);
  EXPECT_EQ(map->pMusic, nullptr);
  // Kind 8's map spins.
  auto eighth = screensOf(8);
  ASSERT_EQ(eighth.size(), 1u);
  EXPECT_TRUE(dynamic_cast<CutsceneChapterMap*>(eighth[0].get())->bSpinning);
  EXPECT_TRUE(screensOf(13).empty());
}
