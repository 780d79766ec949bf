// What the application object lends the story screens of the game layer from the screens
// above it, seen through a story screen on the generated data set: the closing titles' logo
// and their credits, the menus' list closed by seven empty headings and the closing words.
#include <string>
#include <vector>

#include "../game/app/StartupRunFixture.h"
#include "engine/media/FontQuad.h"
#include "engine/media/SpriteDrawable.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/CutsceneTheEnd.h"
#include "text/TextId.h"
#include "ui/startup/CreditsScreen.h"
#include "ui/widgets/TitleLogo.h"

namespace {

class GlobalStoryHooks : public StartupRunFixture {
 protected:
  // The scene alone on the engine's frame clock, in frames of a sixteenth of a second.
  void runScene(Cutscene& scene, double until) {
    while (scene.time + 1e-9 < until) {
      engine->timer.previousFrameStart = engine->timer.frameStart;
      engine->timer.frameStart += 0.0625;
      scene.tickRoot(0, 0);
    }
  }
  static std::vector<SpriteDrawable*> rowsOf(const CreditsScreen& c) {
    std::vector<SpriteDrawable*> v;
    for (OxaBase* o = c.lines->getFirstChild(); o; o = static_cast<OxaBase*>(o->next))
      v.push_back(static_cast<SpriteDrawable*>(o));
    return v;
  }
  FontQuad* font(const char* name) { return engine->pResourceManager->get<FontQuad>(name); }
};

}  // namespace

// The logo comes at 6 s where the scene looks, for ten seconds with one-second fades; at 18 s
// the credits: every row of the menus' list, in its order, then seven empty headings of three
// copies each and last the closing words, centred in grey. The whole scene draws.
TEST_F(GlobalStoryHooks, ClosingTitlesShowTheLogoAndTheMenusCreditsEndingWithTheClosingWords) {
  ASSERT_NE(cutsceneServices.makeTitleLogo, nullptr);
  ASSERT_NE(cutsceneServices.makeClosingCredits, nullptr);
  CutsceneTheEnd scene;
  runScene(scene, 6.0);
  auto* logo = dynamic_cast<TitleLogo*>(scene.pSpriteLayer->getLastChild());
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->position, Vector3(1600, 0, 0));
  EXPECT_EQ(logo->logoBase.xform._41, logo->xform._41) << "its parts follow it";
  EXPECT_EQ(logo->duration, 10.0);
  EXPECT_EQ(logo->fadeIn, 1.0);
  EXPECT_EQ(logo->fadeOut, 1.0);
  EXPECT_EQ(logo->delay, 0.0);

  runScene(scene, 18.0);
  auto* credits = dynamic_cast<CreditsScreen*>(scene.getLastChild());
  ASSERT_NE(credits, nullptr);
  CreditsScreen menus;
  menus.buildCredits();
  const std::vector<SpriteDrawable*> theirs = rowsOf(menus), ours = rowsOf(*credits);
  ASSERT_GT(theirs.size(), 100u);
  ASSERT_EQ(ours.size(), theirs.size() + 7 * 3 + 1);
  for (size_t i = 0; i < theirs.size(); ++i) {
    EXPECT_EQ(ours[i]->text, theirs[i]->text) << i;
    EXPECT_EQ(ours[i]->font, theirs[i]->font) << i;
  }
  for (size_t i = theirs.size(); i + 1 < ours.size(); ++i) {
    EXPECT_EQ(ours[i]->text, "") << i;
    EXPECT_EQ(ours[i]->font, font("fontLarge")) << "a heading's copy " << i;
  }
  const SpriteDrawable* last = ours.back();
  EXPECT_EQ(last->text, oxa->pLanguage->getText(tid::THEEND));
  EXPECT_EQ(last->color & 0x00FFFFFFu, 0x00C0C0C0u);
  EXPECT_EQ(last->layoutFlags, int(TEXT_CENTERX));
  EXPECT_EQ(last->position.x, 0.0f);
  EXPECT_LT(last->position.y, ours[ours.size() - 2]->position.y) << "below the empty headings";
  EXPECT_EQ(last->position.z, 0.0f);

  gfx->dxDevice->BeginScene();
  scene.renderRoot();
  gfx->dxDevice->EndScene();
}
