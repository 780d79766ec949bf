// The players, name-entry and high-score screens and the edit box and link button over the
// whole generated data set, loaded as the game loads it: every frame, font, sound and text
// they look up exists, and they tick and draw.
#include "../../game/app/CatalogueFixture.h"
#include "ui/widgets/EditBox.h"
#include "ui/menus/EnterNameScreen.h"
#include "ui/menus/HighScoreOptionsScreen.h"
#include "ui/menus/HighScoresScreen.h"
#include "ui/widgets/LinkButton.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuScreen.h"
#include "ui/menus/PlayersScreen.h"
#include "ui/startup/StartupBlender.h"

namespace {

class ProfileScreensCatalogueTest : public CatalogueFixture {
 protected:
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine->timer.previousFrameStart = engine->timer.frameStart;
      engine->timer.frameStart += 0.0625;
      ++engine->frameCount;
      engine->pOxaInput->poll();
      global->pContextManager->tickRoot(0, 0);
      global->pContextManager->renderRoot();
    }
  }
  ContextManager* host() { return global->pContextManager; }
};

}  // namespace

TEST_F(ProfileScreensCatalogueTest, ScreensFindWhatTheyNeedInTheGeneratedData) {
  loadAll(0);
  StartupBlender backdrop;

  MenuScreen* widgets = new MenuScreen();
  widgets->bDeleteWhenDone = true;
  char name[16] = "Ann";
  EditBox* box = new EditBox(0, 100, 0, "Name", "", name, 15);
  box->bForceHighlight = true;
  widgets->addChild(box);
  widgets->addChild(new LinkButton(0, -100, 0, "Help", ""));
  Context::attachTo(widgets, host());
  frames(3);
  EXPECT_STREQ(name, "Ann");

  EnterNameScreen* entry = new EnterNameScreen(false);
  Context::attachTo(entry, host());
  frames(3);
  EXPECT_EQ(host()->getTopScreen(), entry);
  EXPECT_TRUE(entry->okButton->bDisabled);
  entry->bDone = true;

  global->profiles.addProfile("Ann");
  PlayersScreen* players = new PlayersScreen();
  Context::attachTo(players, host());
  frames(3);
  EXPECT_EQ(host()->getTopScreen(), players);
  EXPECT_TRUE(players->deleteButton->bDisabled);
  players->bDone = true;

  HighScoresScreen* scores = new HighScoresScreen(&backdrop);
  Context::attachTo(scores, host());
  frames(3);
  scores->moreOptionsButton->bClicked = true;
  frames(2);
  HighScoreOptionsScreen* options = dynamic_cast<HighScoreOptionsScreen*>(host()->getTopScreen());
  ASSERT_NE(options, nullptr);
  global->settings.highScores[0].score = 1;
  options->resetButton->dialogResult = 0;  // as after YES: the reset and its beep
  frames(2);
  EXPECT_EQ(global->settings.highScores[0].score, 100000);
  options->bDone = true;
  frames(2);
  EXPECT_EQ(host()->getTopScreen(), scores);
  EXPECT_FALSE(logHas("WARNING: "));
}
