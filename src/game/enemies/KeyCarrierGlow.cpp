#include "game/enemies/KeyCarrierGlow.h"

#include "engine/core/Oxa.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Skin.h"
#include "game/core/GameResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(KeyCarrierGlow, GameObject, makeRegisteredObject<KeyCarrierGlow>)

OXA_REMOTE_CALL(KeyCarrierGlowAttachRPC, &KeyCarrierGlow::local_attach, CallKind::Replicated, arg::SharedHalf<"size">)
// Registered for the state hook's form; the state changes travel as the object's own
// announcement.
OXA_REMOTE_CALL(KeyCarrierGlowOnStateChangeRPC, &KeyCarrierGlow::local_onStateChange, CallKind::Replicated)

KeyCarrierGlow::KeyCarrierGlow() {
  corona.setSkin(findSkin("godcorona2:0"));
  corona.color = 0xffffffa0;
}

void KeyCarrierGlow::attach(KeyCarrierGlow* glow, float size) { KeyCarrierGlowAttachRPC::send(glow, size); }

void KeyCarrierGlow::local_attach(float size) {
  // A skin without width (or none, on a role without data) shows the size as it is.
  const float width = corona.pSkin ? corona.pSkin->width : 0.0f;
  glowSize = width > 0.0f ? size / width : size;
  attachFrame = oxa ? oxa->frameCount : 0;
  OxaBase::netGotoState(this, STATE_GROWING, 0.0);
}

void KeyCarrierGlow::local_onStateChange() {
  switch (state) {
    case STATE_GROWING:
      glowScale.setValue(0.0f);
      glowScale.setTarget(1.0f, 0.0f);
      OxaBase::netGotoState(this, STATE_SHRINKING, 15.0);
      break;
    case STATE_SHRINKING:
      glowScale.setValue(1.0f);
      glowScale.setTarget(0.0f, 0.0f);
      OxaBase::netGotoState(this, STATE_DONE, 1.0);
      break;
    case STATE_DONE: {
      ServerOnlyBlock only;
      if (only.runs()) bDeleted = true;
      break;
    }
    default:
      break;
  }
}

void KeyCarrierGlow::tick(double t, double dt) {
  // The frame of the attachment is the glow's time 0 on every peer, whether the server made
  // it before or after its layer ticked.
  if (oxa && oxa->frameCount == attachFrame) return;
  OxaBase::tick(t, dt);
  // Every peer grows the value alike, so the state copies agree; only clients draw it.
  glowScale.tick(t, dt);
  ClientOnlyBlock only;
  if (!only.runs()) return;
  corona.setScaleXY(glowScale.value * glowSize);
  corona.tick(t, dt);
}

void KeyCarrierGlow::render() {
  corona.position = position;
  corona.updateXform();
  corona.render();
}

void KeyCarrierGlow::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  packet->doInt(state);
  float time = static_cast<float>(timeInState);
  doSharedHalfFloat(packet, time);
  timeInState = time;
  glowScale.serializeState(packet);
  doSharedHalfFloat(packet, glowSize);
}
