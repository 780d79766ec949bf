#include "game/session/GameOverlayBlender.h"

#include <cmath>

#include "engine/core/LogWarning.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Camera.h"
#include "engine/media/Starfield.h"
#include "engine/media/VertexBuffer.h"
#include "engine/net/Packet.h"
#include "game/app/GameState.h"

OXA_IMPLEMENT_HIDDEN_CLASS(GameOverlayBlender, ContextBlender, makeRegisteredObject<GameOverlayBlender>)

namespace {
GameOverlayBlender* blenderTarget(OxaBase* target, const char* where) {
  auto* b = dynamic_cast<GameOverlayBlender*>(target);
  if (!b) logWarning(where, "the target is not the game's overlay blender; call dropped.");
  return b;
}
bool onClient() { return THEROLE && !THEROLE->isServer(); }
}  // namespace

class GameOverlayBlenderSetStarfieldSpeedRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit GameOverlayBlenderSetStarfieldSpeedRPC(OxaBase* t = nullptr, float s = 0, bool h = false)
      : RPC(true, true, false, t), speed(s), hyperspace(h) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doHalfFloat(speed);
    p->doBool(hyperspace);
  }
  void describeArgs(PropertyContainer* c) override {
    addFloatProperty(c, "", &speed);
    addBoolProperty(c, "", &hyperspace);
  }
  void execute() override {
    if (auto* b = blenderTarget(target, "GameOverlayBlender::setStarfieldSpeed"))
      b->local_setStarfieldSpeed(speed, hyperspace);
  }
  float speed;
  bool hyperspace;
};

class GameOverlayBlenderSetStarfieldAngleRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit GameOverlayBlenderSetStarfieldAngleRPC(OxaBase* t = nullptr, float a = 0)
      : RPC(true, true, false, t), angle(a) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doRaw(angle);
    if (p->bWriting || !p->ok() || std::isfinite(angle)) return;
    logWarning("GameOverlayBlenderSetStarfieldAngleRPC::serializeArgs", "an angle that is not a number; call dropped.");
    bRefused = true;
  }
  void describeArgs(PropertyContainer* c) override { addFloatProperty(c, "", &angle); }
  void execute() override {
    if (bRefused) return;
    if (auto* b = blenderTarget(target, "GameOverlayBlender::setStarfieldAngle")) b->local_setStarfieldAngle(angle);
  }
  float angle;
  bool bRefused = false;
};

class GameOverlayBlenderSetStarfieldStyleRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit GameOverlayBlenderSetStarfieldStyleRPC(OxaBase* t = nullptr, int32_t s = 0)
      : RPC(true, true, false, t), style(s) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doInt(style);
  }
  void describeArgs(PropertyContainer* c) override { addIntProperty(c, "", &style); }
  void execute() override {
    if (auto* b = blenderTarget(target, "GameOverlayBlender::setStarfieldStyle")) b->local_setStarfieldStyle(style);
  }
  int32_t style;
};

OXA_IMPLEMENT_HIDDEN_CLASS(GameOverlayBlenderSetStarfieldSpeedRPC, RPC,
                           makeRegisteredMessage<GameOverlayBlenderSetStarfieldSpeedRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(GameOverlayBlenderSetStarfieldAngleRPC, RPC,
                           makeRegisteredMessage<GameOverlayBlenderSetStarfieldAngleRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(GameOverlayBlenderSetStarfieldStyleRPC, RPC,
                           makeRegisteredMessage<GameOverlayBlenderSetStarfieldStyleRPC>)

GameOverlayBlender::GameOverlayBlender() {
  backStarfield = new Starfield(false);
  addChild(backStarfield);
  // The hyperspace field is only ever seen on a client that draws at high detail.
  if (onClient() && gameState && gameState->settings.detail >= 1) {
    frontStarfield = new Starfield(true);
    frontStarfield->color &= 0x00FFFFFF;
    addChild(frontStarfield);
  }
}

GameOverlayBlender::~GameOverlayBlender() = default;

void GameOverlayBlender::setStarfieldSpeed(GameOverlayBlender* blender, float speed, bool hyperspace) {
  GameOverlayBlenderSetStarfieldSpeedRPC m(blender, speed, hyperspace);
  RPC::call(m);
}
void GameOverlayBlender::setStarfieldAngle(GameOverlayBlender* blender, float angle) {
  GameOverlayBlenderSetStarfieldAngleRPC m(blender, angle);
  RPC::call(m);
}
void GameOverlayBlender::setStarfieldStyle(GameOverlayBlender* blender, int32_t style) {
  GameOverlayBlenderSetStarfieldStyleRPC m(blender, style);
  RPC::call(m);
}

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
  const uint32_t alpha = uint32_t(std::trunc(frontOpacity.value * 255.0f));
  frontStarfield->color = (frontStarfield->color & 0x00FFFFFF) | (alpha << 24);
}

void GameOverlayBlender::renderContents() {
  const OxaInput* input = oxa ? oxa->pOxaInput : nullptr;
  if (onClient() && oxa && !oxa->bDebugLocked && input && (input->keyState[DIK_F3] & 0x80) && camera) {
    const ViewRect v = camera->getViewRect(0.0f);
    const float rect[4] = {v.left, v.top, v.right, v.bottom};
    drawFilledRect(rect, 0x800000ff);
    return;
  }
  OxaBase::render();
}
