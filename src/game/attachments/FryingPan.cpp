/*
 * Adds an animated picture and a hit sphere to the common orbit. A set-up call passes the checks
 * in OrbitingAttachment::local_setupOrbit and arrives in local_setup; each tick first moves the
 * pan and then, on clients, picks a frame from animPhase through pingPongFrame. The phase is not
 * sent, so peers may show different frames.
 */
#include "game/attachments/FryingPan.h"

#include <cmath>

#include "engine/core/GameRandom.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "game/core/HitSphere.h"
#include "game/session/PlayerInfo.h"
#include "game/core/GameResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(FryingPan, ShipAttachment, makeRegisteredObject<FryingPan>)

OXA_REMOTE_CALL(FryingPanSetupRPC, &OrbitingAttachment::local_setupOrbit, CallKind::Replicated,
                arg::Object<PlayerInfo, "owner">, arg::Half<"radius">, arg::Half<"angular speed">,
                arg::Half<"angle offset">)
OXA_REMOTE_CALL(FryingPanSyncAngleRPC, &OrbitingAttachment::local_syncAngle, CallKind::ClientEffect, arg::Half<"angle">)

// The phase is local: it only staggers the pictures of several pans.
FryingPan::FryingPan() : animPhase(gameRandomFraction()) {
  animSprite = findOptionalFrames("fryingPan");
  // The frame belongs to the texture, so the pan does not mark its skin as owned.
  if (animSprite && !animSprite->skins.empty()) setSkin(animSprite->skins[0]);
}

void FryingPan::setup(FryingPan* pan, PlayerInfo* owner, float radius, float angularSpeed, float angleOffset) {
  FryingPanSetupRPC::send(pan, owner, radius, angularSpeed, angleOffset);
}

void FryingPan::syncAngle(FryingPan* pan, float angle) { FryingPanSyncAngleRPC::send(pan, angle); }

void FryingPan::local_setup(PlayerInfo* owner, float radius, float angularSpeed, float angleOffset) {
  OrbitingAttachment::local_setup(owner, radius, angularSpeed, angleOffset);
  // The sphere spans -36 to 8 along the pan's local x axis.
  HitSphere::create(this, SPHERE_OFFSET_X, 0.0f, SPHERE_RADIUS);
}

int FryingPan::pingPongFrame(float phase, int frames) {
  if (frames <= 1) return 0;
  // The second half of the phase is mirrored onto the first. With 9 frames, phases 0.25 and 0.75
  // both give frame 4, and 0.5 gives 8, the last index, so the result stays inside the list.
  const float u = phase < 0.5f ? phase : 1.0f - phase;
  return static_cast<int>(2.0f * u * static_cast<float>(frames - 1));
}

void FryingPan::tick(double t, double dt) {
  OrbitingAttachment::tick(t, dt);
  ClientOnlyBlock only;
  if (!only.runs() || !animSprite || animSprite->skins.empty()) return;
  // The remainder by 1 keeps the fraction, which makes one full run forth and back last a second
  // whatever the frame count.
  animPhase = static_cast<float>(std::fmod(animPhase + dt, 1.0));
  const int frames = static_cast<int>(animSprite->skins.size());
  Skin* frame = animSprite->skins[static_cast<size_t>(pingPongFrame(animPhase, frames))];
  if (pSkin != frame) setSkin(frame);
}
