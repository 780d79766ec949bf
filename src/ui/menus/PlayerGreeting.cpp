/*
 * Greets the current player and watches the pointer itself, as the text is a plain sprite and not
 * a button. The name is read anew on each tick, so a change of player or name shows without any
 * notice being sent. The same tick opens the player list on a click and the name entry when the
 * name is empty.
 */
#include "ui/menus/PlayerGreeting.h"

#include "engine/core/Context.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/TextUtils.h"
#include "game/app/GameState.h"
#include "engine/media/SpriteDrawable.h"
#include "text/Language.h"
#include "ui/widgets/ContextManager.h"
#include "ui/menus/EnterNameScreen.h"
#include "ui/widgets/MenuLayout.h"
#include "ui/menus/PlayersScreen.h"

namespace {
constexpr uint32_t IDLE_COLOUR = 0xFFBF80FF;
}  // namespace

PlayerGreeting::PlayerGreeting() {
  helloText = new SpriteDrawable(0, float(menus::H / 2 - 250), 0, "", gameState->pFontMedium, 0xFF000000);
  BasicLink::append(helloText, this);
  helloText->bShadow = false;
  helloText->color = IDLE_COLOUR;
  auto* change = new SpriteDrawable(0, float(menus::H / 2 - 280), 0, oxa->pLanguage->getText(tid::CLICKTOCHANGEPLAYERS),
                                    gameState->pFontSmall, 0xFF604080);
  change->bShadow = false;
  BasicLink::append(change, this);
}

void PlayerGreeting::tick(double time, double dt) {
  const char* name = gameState->profiles.current().name;
  // The translated text is the format and the name its argument, so the name is not read as a
  // format.
  helloText->text = formatString(oxa->pLanguage->getText(tid::HELLO), name);
  OxaBase::tick(time, dt);
  const Vector3 p = oxa->pCurrentContext ? oxa->pCurrentContext->pointerPosition : Vector3{};
  const float y0 = helloText->position.y;
  // The area is 200 wide and reaches 36 down from the text's y: at y0 = 50 it covers 14 < y <= 50.
  const bool bOver = p.x >= -100 && p.x < 100 && p.y > y0 - 36 && p.y <= y0;
  helloText->color = bOver ? 0xFFFFFFFF : IDLE_COLOUR;
  if (bOver && oxa->pOxaInput->anyMouseButtonPressed()) menus::open(new PlayersScreen());
  // A nameless player cannot use the menu: the name entry comes back until a name is given.
  // The game settings remember whether this greeting had to ask.
  const bool bNameless = gameState->profiles.current().name[0] == '\0';
  gameState->settings.bNamePrompt = bNameless;
  // PlayersScreen passes true here when it adds a profile; this greeting passes false.
  if (bNameless) menus::open(new EnterNameScreen(false));
}
