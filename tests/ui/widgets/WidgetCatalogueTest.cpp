// The widgets over the generated data set, loaded as the game loads it: every frame, font,
// sound and text they look up exists.
#include "../../game/app/CatalogueFixture.h"
#include "engine/media/Quad.h"
#include "game/quads/ArcSkin.h"
#include "ui/widgets/BackButton.h"
#include "ui/widgets/ChoiceButton.h"
#include "ui/widgets/DialogBox.h"
#include "ui/widgets/GUIthemeMinimal.h"
#include "ui/widgets/GUIthemeStandard.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/MenuItem.h"
#include "ui/widgets/MenuScreen.h"
#include "ui/widgets/ToggleButton.h"

namespace {
// Adds nothing to the fixture; the name only groups the test.
class WidgetCatalogueTest : public CatalogueFixture {};
}  // namespace

TEST_F(WidgetCatalogueTest, WidgetsFindWhatTheyNeedInTheGeneratedData) {
  loadAll(0);
  MenuScreen* screen = new MenuScreen();
  // The test body has no delete for the screen, so this flag is set before the screen is attached.
  screen->bDeleteWhenDone = true;
  int choice = 0;
  MenuItem* item = new MenuItem(0, 100, 0, "Item", "Hint");
  // The expected height is read from the loaded frame, not written here as a number. The unchecked
  // cast needs the first skin to be a Quad, and at() throws if the texture has no frames.
  const Quad* editboxFrame = static_cast<Quad*>(find<Texture>("gui-game-editbox")->skins.at(0));
  EXPECT_EQ(item->pSkin->height, editboxFrame->height);
  screen->addChild(item);
  screen->addChild(new BackButton(-300, -250, 0, engine->pLanguage->getText(tid::BACK), ""));
  screen->addChild(new ChoiceButton(0, 0, 0, "Choice", "", &choice, 0));
  screen->addChild(new GameButton(0, -100, 0, "Panel", 300, 120, true));
  screen->addChild(new ToggleButton(200, 0, 0, "More", 200, 200, false));
  Context::attachTo(screen, global->pContextManager);
  DialogBox* box = new DialogBox();
  box->text = engine->pLanguage->getText(tid::CONFIRM);
  box->build();
  Context::attachTo(box, global->pContextManager);
  // Each round ticks before it draws, so lookups made in either step run while both screens are
  // attached.
  for (int i = 0; i < 3; ++i) {
    global->pContextManager->tickRoot(0, 0);
    global->pContextManager->renderRoot();
  }
  // The box was attached after the screen and must still be on top after three frames.
  EXPECT_EQ(global->pContextManager->getTopScreen(), box);
  GUIthemeStandard standard;
  GUIthemeMinimal minimal;
  EXPECT_EQ(standard.themeFont, global->pFontSmall);
  EXPECT_EQ(minimal.themeFont, global->pFontTiny);
  // The equality above would also hold for two null pointers; this rules that out.
  EXPECT_NE(minimal.themeFont, nullptr);
  EXPECT_FALSE(logHas("WARNING: "));
}
