/*
 * Lays out four message areas and, on client roles, ticks and draws them after the HUD's own
 * children. The areas are members handled by explicit loops, so a new one must be added to the
 * constructor, both loops and the kind lookup. Their fonts and positions are set once, at
 * construction.
 */
#include "game/session/GameHud.h"

#include "engine/core/Oxa.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/FontQuad.h"
#include "engine/media/OxaGraphics.h"
#include "game/app/GameState.h"

OXA_IMPLEMENT_HIDDEN_CLASS(GameHud, Context, makeRegisteredObject<GameHud>)

namespace {
// The HUD draws in this display's pixels, origin at the centre.
int displayWidth() { return oxa && oxa->pOxaGraphics ? oxa->pOxaGraphics->virtualWidth : 800; }
int displayHeight() { return oxa && oxa->pOxaGraphics ? oxa->pOxaGraphics->virtualHeight : 600; }
FontQuad* font(FontQuad* GameState::*slot) { return gameState ? gameState->*slot : nullptr; }
// With no role set the HUD behaves as on the server: nothing ticks or draws.
bool onServerRole() { return !THEROLE || THEROLE->isServer(); }
}  // namespace

// On an 800 by 600 display the tip line sits at y -300, the bottom edge, and wraps at 400.
GameHud::GameHud()
    : messenger1(font(&GameState::pFontMedium), 0, 105, 0, true, TEXT_CENTERX | TEXT_CENTERY),
      messenger2(font(&GameState::pFontLarge), 0, 50, 0, true, TEXT_CENTERX | TEXT_CENTERY),
      messenger3(font(&GameState::pFontMedium), 0, 10, 0, true, TEXT_CENTERX | TEXT_CENTERY),
      messenger9(font(&GameState::pFontSmall), 0, float(-(displayHeight() / 2)), 0, false,
                 TEXT_CENTERX | TEXT_BOTTOM) {
  messenger9.wrapWidth = float(displayWidth() - 400);
  // The areas belong to the HUD for its whole life, so an emptied one has to stay for the next
  // message.
  for (ChildGroup* m : {&messenger1, &messenger2, &messenger3, &messenger9}) m->bRemoveWhenEmpty = false;
}

GameHud::~GameHud() = default;

ChildGroup* GameHud::messenger(int kind) {
  switch (kind) {
    case 1:
      return &messenger1;
    case 2:
      return &messenger2;
    case 3:
      return &messenger3;
    case 9:
      return &messenger9;
    default:
      return nullptr;
  }
}

void GameHud::tickContents(double t, double dt) {
  if (onServerRole()) return;
  OxaBase::tick(t, dt);
  for (ChildGroup* m : {&messenger1, &messenger2, &messenger3, &messenger9}) m->tick(t, dt);
}

void GameHud::renderContents() {
  if (onServerRole()) return;
  OxaBase::render();
  for (ChildGroup* m : {&messenger1, &messenger2, &messenger3, &messenger9}) m->render();
}
