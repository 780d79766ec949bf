/*
 * Drives one or two star fields from replicated calls and from the copied state. The static
 * setters send a call, whose local_ counterpart stores the value and hands it to the fields; a
 * state copy fills the same stored values, which netPostReplicate then passes on. Each tick turns
 * the hyperspace opacity into the front field's alpha, and drawing goes through the child list
 * unless the debug view replaces it.
 */
#include "game/session/GameOverlayBlender.h"

#include <cmath>

#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Camera.h"
#include "engine/media/Starfield.h"
#include "engine/media/VertexBuffer.h"
#include "engine/net/Packet.h"
#include "game/app/GameState.h"
#include "game/core/GameRole.h"

OXA_IMPLEMENT_HIDDEN_CLASS(GameOverlayBlender, ContextBlender, makeRegisteredObject<GameOverlayBlender>)

OXA_REMOTE_CALL(GameOverlayBlenderSetStarfieldSpeedRPC, &GameOverlayBlender::local_setStarfieldSpeed,
                CallKind::Replicated, arg::Half<"speed">, arg::Bool<"hyperspace">)
OXA_REMOTE_CALL(GameOverlayBlenderSetStarfieldAngleRPC, &GameOverlayBlender::local_setStarfieldAngle,
                CallKind::Replicated, arg::Float<"angle">)
OXA_REMOTE_CALL(GameOverlayBlenderSetStarfieldStyleRPC, &GameOverlayBlender::local_setStarfieldStyle,
                CallKind::Replicated, arg::Int<"style">)

GameOverlayBlender::GameOverlayBlender() {
  // The back field is made on every peer and is used without a test; the front one may be null, so
  // each use has to check it.
  backStarfield = new Starfield(false);
  addChild(backStarfield);
  // The hyperspace field is only ever seen on a client that draws at high detail.
  if (onClient() && gameState && gameState->settings.detail >= 1) {
    frontStarfield = new Starfield(true);
    // Clearing the top byte, the alpha, keeps the front field invisible until tickContents writes
    // an opacity there.
    frontStarfield->color &= 0x00FFFFFF;
    addChild(frontStarfield);
  }
}

GameOverlayBlender::~GameOverlayBlender() = default;

void GameOverlayBlender::setStarfieldSpeed(GameOverlayBlender* blender, float speed, bool hyperspace) {
  GameOverlayBlenderSetStarfieldSpeedRPC::send(blender, speed, hyperspace);
}
void GameOverlayBlender::setStarfieldAngle(GameOverlayBlender* blender, float angle) {
  GameOverlayBlenderSetStarfieldAngleRPC::send(blender, angle);
}
void GameOverlayBlender::setStarfieldStyle(GameOverlayBlender* blender, int32_t style) {
  GameOverlayBlenderSetStarfieldStyleRPC::send(blender, style);
}

// The speed is stored as well as handed on, because serializeState sends the stored value and not
// the field's own.
void GameOverlayBlender::local_setStarfieldSpeed(float speed, bool hyperspace) {
  starfieldSpeed = speed;
  backStarfield->speed.setTarget(speed, 0);
  if (frontStarfield) frontStarfield->speed.setTarget(speed, 0);
  frontOpacity.setTarget(hyperspace ? 1.0f : 0.0f, 0);
}

void GameOverlayBlender::local_setStarfieldAngle(float angle) {
  starfieldAngle = angle;
  backStarfield->direction.setTarget(angle, 0);
  if (frontStarfield) frontStarfield->direction.setTarget(angle, 0);
}

void GameOverlayBlender::local_setStarfieldStyle(int32_t style) { backStarfield->setStyle(style); }

void GameOverlayBlender::serializeState(Packet* packet) {
  ContextBlender::serializeState(packet);
  packet->doHalfFloat(starfieldSpeed);
  packet->doHalfFloat(starfieldAngle);
  // Checked only after a successful read. One bad value resets both, so a speed of 2 arriving with
  // an angle that is not a number becomes speed 0 and angle 1.5707964, the values the members
  // start with.
  if (!packet->bWriting && packet->ok() && !(std::isfinite(starfieldSpeed) && std::isfinite(starfieldAngle))) {
    logWarning("GameOverlayBlender::serializeState", "a starfield value that is not a number; kept at rest.");
    starfieldSpeed = 0.0f;
    starfieldAngle = 1.5707964f;
  }
}

void GameOverlayBlender::netPostReplicate() {
  backStarfield->speed.setTarget(starfieldSpeed, 0);
  backStarfield->direction.setTarget(starfieldAngle, 0);
}

void GameOverlayBlender::tickContents(double t, double dt) {
  OxaBase::tick(t, dt);
  if (!onClient() || !frontStarfield) return;
  frontOpacity.tick(t, dt);
  // Truncation maps opacity 0.5 to 127 and only a full 1 to 255; the shift below then puts it in
  // the top byte and leaves the colour bits alone.
  const uint32_t alpha = uint32_t(std::trunc(frontOpacity.value * 255.0f));
  frontStarfield->color = (frontStarfield->color & 0x00FFFFFF) | (alpha << 24);
}

void GameOverlayBlender::leaveOut(const std::vector<ViewRect>& screenCovers) {
  backStarfield->screenCovers = screenCovers;
  if (frontStarfield) frontStarfield->screenCovers = screenCovers;
}

void GameOverlayBlender::renderContents() {
  const OxaInput* input = oxa ? oxa->pOxaInput : nullptr;
  // Holding F3 with debugging unlocked fills the camera's view at depth 0 with one colour in place
  // of the stars.
  if (onClient() && oxa && !oxa->bDebugLocked && input && (input->keyState[DIK_F3] & 0x80) && camera) {
    const ViewRect v = camera->getViewRect(0.0f);
    const float rect[4] = {v.left, v.top, v.right, v.bottom};
    drawFilledRect(rect, 0x800000ff);
    // No star field is drawn on this path, so the rectangles given for this frame are emptied here
    // and cannot carry over to a later one.
    leaveOut({});
    return;
  }
  OxaBase::render();
}
