#include "ui/session/PauseOverlay.h"

#include "engine/core/ChildIterator.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/FontQuad.h"
#include "engine/media/Skin.h"
#include "engine/net/NetRole.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerInfo.h"
#include "text/TextIdsInGame.h"
#include "ui/UiState.h"
#include "ui/widgets/ContextManager.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/WidgetResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(PauseOverlay, SkippableOverlay, makeRegisteredObject<PauseOverlay>)

namespace {
// Layout flag of a text that starts at its position.
constexpr uint32_t TEXT_FROM_POSITION = 3;

// Cleared on reading: a click is handled once.
bool takeClick(MenuButton* button) {
  const bool clicked = button->bClicked;
  button->bClicked = false;
  return clicked;
}
}  // namespace

PauseOverlay::PauseOverlay() {
  // A role without the program's texts and pictures (a tool reading a peer's snapshot) makes
  // the overlay bare rather than failing on what a peer named.
  if (!oxa || !oxa->pLanguage || !oxa->pResourceManager) return;
  addChild(new GameButton(0, 0, 0, widgets::text(tid::PAUSED), PANEL_WIDTH, PANEL_HEIGHT, true));
  resumeButton = new MenuButton(0, BUTTON_OFFSET, 0, widgets::text(tid::RESUME), widgets::text(tid::RESUMEHINT));
  addChild(resumeButton);
  quitButton = new MenuButton(0, -BUTTON_OFFSET, 0, widgets::text(tid::QUITGAME), widgets::text(tid::QUITGAMEHINT));
  addChild(quitButton);
}

bool PauseOverlay::showsPointerOf(int gameType, uint32_t ownHostUID, uint32_t playerHostUID) {
  if (gameType == NetRole::GAME_LOCAL || gameType == NetRole::GAME_LOCAL2) return false;
  return gameType == NetRole::GAME_PLAYBACK || playerHostUID != ownHostUID;
}

void PauseOverlay::tickContents(double t, double dt) {
  // The game beneath holds the mouse; its buttons are clicked with a free pointer.
  if (oxa && oxa->pOxaInput) oxa->pOxaInput->bReleaseMouseAtEdge = true;
  SkippableOverlay::tickContents(t, dt);
  // The base asks the server to clear the overlay on its next network step, or drops the
  // request while the overlay is younger than the gate.
  if (resumeButton && takeClick(resumeButton)) bDone = true;
  if (quitButton && takeClick(quitButton) && timeInState > SKIP_GATE) {
    if (auto* role = static_cast<NetRole*>(THEROLE)) role->quitReason = NetRole::QUIT_USERQUIT;
  }
}

void PauseOverlay::renderContents() {
  auto* role = static_cast<NetRole*>(THEROLE);
  MyRootObject* root = MyRootObject::current();
  if (root && root->gameController) root->gameController->renderRoot();
  OxaBase::render();
  if (uiState && uiState->pContextManager && uiState->pContextManager->pointerLayer)
    uiState->pContextManager->pointerLayer->renderRoot();
  if (!role || !root || !root->playerInfoList) return;
  // Games on one computer share one pointer: nothing to show of the others.
  if (role->gameType == NetRole::GAME_LOCAL || role->gameType == NetRole::GAME_LOCAL2) return;
  auto* pointerSkin = oxa->pResourceManager->get<Skin>("mousePointer:0");
  FontQuad* font = widgets::fontSmall();
  for (ChildIterator it(root->playerInfoList); !it.bEnd; it.advance()) {
    auto* player = static_cast<PlayerInfo*>(it.current);
    if (!showsPointerOf(role->gameType, role->hostUID, player->hostUID)) continue;
    const Vector3 at = player->pointerPosition;
    Renderable pointer;
    pointer.bSkipVisibility = true;
    pointer.pSkin = pointerSkin;
    pointer.setPosition(at.x, at.y, at.z);
    pointer.render();
    font->print(at.x + NAME_DX, at.y + NAME_DY, at.z, player->playerID2color(), TEXT_FROM_POSITION, player->name);
  }
}
