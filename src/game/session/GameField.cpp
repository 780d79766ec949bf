/*
 * Answers what other game code asks of the running field: its bounds at the current zoom, its
 * cameras, its wave and the scale from world units to pixels. It also limits speech bubbles and
 * tips to local games before passing them on, and spaces out key carriers. Bounds and cameras are
 * worked out afresh on each call, so they follow a zoom change at once.
 */
#include "game/session/GameField.h"

#include "engine/core/ContextBlender.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/SmoothCamera.h"
#include "engine/net/NetRole.h"
#include "game/app/GameState.h"
#include "game/core/GameRole.h"
#include "game/session/GameController.h"
#include "game/session/GameOverlayBlender.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/session/Wave.h"

// The negated test below also sends a z that is not a number to the fallback of 1, so fromZoom
// only gets a camera whose z is negative.
float GameField::screenScale() const {
  const SmoothCamera* camera = gameCamera();
  // Before the camera exists (or were it at the plane) a world unit is a pixel.
  if (!camera || !(camera->position.z < 0.0f)) return 1.0f;
  const int width = oxa && oxa->pOxaGraphics ? oxa->pOxaGraphics->virtualWidth : LOGICAL_WIDTH;
  return fromZoom(width, zoom, camera->position.z);
}

Wave* GameField::getCurrentWave() const { return static_cast<Wave*>(currentWave.get()); }

GameField* GameField::current() { return GameController::current(); }

SmoothCamera* GameField::gameCamera() const {
  return viewBlender ? static_cast<SmoothCamera*>(viewBlender->camera) : nullptr;
}

SmoothCamera* GameField::backgroundCamera() const {
  return overlayBlender ? static_cast<SmoothCamera*>(overlayBlender->camera) : nullptr;
}

// Half extents are 400 and 300, so zoom 3 gives edges -1200, 900, 1200 and -900, with y pointing
// up; the size helpers then return 2400 and 1800.
EdgeRect GameField::getPlayfieldBounds() const {
  const float hw = float(LOGICAL_WIDTH / 2), hh = float(LOGICAL_HEIGHT / 2);
  return {-hw * zoom, hh * zoom, hw * zoom, -hh * zoom};
}

float GameField::getPlayfieldWidth() const {
  const EdgeRect field = getPlayfieldBounds();
  return field.right - field.left;
}

float GameField::getPlayfieldHeight() const {
  const EdgeRect field = getPlayfieldBounds();
  return field.top - field.bottom;
}

bool GameField::isTutorialEnabled() { return gameState && gameState->settings.bTutorial; }

void GameField::davePlayerSay(int32_t textId, const std::string& text, double seconds) {
  if (!netRole() || netRole()->gameType != NetRole::GAME_LOCAL) return;
  MyRootObject* root = MyRootObject::current();
  PlayerInfo* dave = root ? root->findDavePlayerInfo() : nullptr;
  if (auto* ship = dave ? dynamic_cast<PlayerObject*>(dave->ship.get()) : nullptr)
    PlayerObject::say(ship, textId, text, seconds);
}

void GameField::showTutorialTip(GameField* gc, int32_t textId, const std::string& text, double seconds) {
  if (netRole()->gameType != NetRole::GAME_LOCAL || !isTutorialEnabled()) return;
  setMessage(gc, 9, textId, text, float(seconds));
}

void GameField::countEnemy(bool bPrimary) { ++(bPrimary ? primaryEnemies : secondaryEnemies); }

bool GameField::rollKeyCarrier() {
  // Calls refused here return before drawing from gameRandom.
  if (cheatCount != 0 || time < nextKeyCarrierTime) return false;
  // Zero marks the timer as unarmed, and has to be read before the assignment below overwrites it.
  const bool first = nextKeyCarrierTime == 0.0;
  if (gameRandom() % 100 != 0) return false;
  const double u = double(gameRandom()) / 65536.0;
  static constexpr double SPREAD[] = {60.0, 30.0, 15.0};
  // With u at 0.5 the wait is 60 s on difficulty 0 and 37.5 s on 2; a difficulty outside 0 to 2
  // takes the first spread.
  nextKeyCarrierTime = time + 30.0 + SPREAD[difficulty >= 0 && difficulty <= 2 ? difficulty : 0] * u;
  return !first;
}
