/*
 * Flies a pulsing glob and turns its hit into a burst. Tick moves it on every peer, the server
 * tests for a hit and for leaving the view, and the client steps the pulse through the sprite's
 * frames. The impact runs the base's part first, then the server adds the shockwave and the client
 * the ring and the sound, both wave and ring using the same centre and radius.
 */
#include "game/projectiles/BulletFluGlop.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/GameRandom.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/effects/Effects.h"
#include "game/effects/ExplosionRing.h"
#include "game/session/GameField.h"
#include "game/session/PlayerInfo.h"
#include "game/core/GameResources.h"
#include "game/projectiles/LaunchArguments.h"
#include "game/projectiles/PlayerShotHits.h"
#include "game/projectiles/Shockwave.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BulletFluGlop, Bullet, makeRegisteredObject<BulletFluGlop>)

namespace {
constexpr uint32_t RING_COLOUR = 0xFF80FF00;
}  // namespace

OXA_REMOTE_CALL(BulletFluGlopLaunchRPC, &BulletFluGlop::local_launch, CallKind::Replicated, launch_arg::Owner,
                launch_arg::At, launch_arg::Heading, launch_arg::Speed)

BulletFluGlop::BulletFluGlop() : frames(findFrames("bulletFluGlop")), pulsePhase(gameRandomFraction()) {
  damageKind = 128;
  damage = 1000;
  // Without frames the glob gets no skin here and pulse does nothing, but it still flies and hits.
  if (frames && !frames->skins.empty()) setSkin(frames->skins[0]);
}

void BulletFluGlop::launch(BulletFluGlop* glop, PlayerInfo* owner, Vector3 at, float heading, float speed) {
  BulletFluGlopLaunchRPC::send(glop, owner, at, heading, speed);
}

void BulletFluGlop::local_launch(PlayerInfo* owner, Vector3 at, float newHeading, float newSpeed) {
  startAt(owner, at, newHeading);
  speed = newSpeed;
}

int BulletFluGlop::pulseFrame(float phase, int frameCount) {
  // Folds the second half of the cycle back onto the first. Phases 0.25 and 0.75 both become 0.5
  // and show the same frame; phase 0.5 becomes 1.0, the top of the pulse.
  const float p = phase >= 0.5f ? 1.0f - phase : phase;
  return frameOfPhase(2.0f * p, frameCount);
}

void BulletFluGlop::tick(double, double dt) {
  position = position + heading * static_cast<float>(speed * dt);
  updateXform();
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      if (!THEROLE->isServer()) ::fatalAssertion("THEROLE->isServer()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
      hitFirstEnemySphere(this, position, HIT_RADIUS);
      // Once the glob is removed there is no look left to update, so the pulse is skipped.
      if (removeWhenOutOfView()) return;
    }
  }
  ClientOnlyBlock only;
  if (only.runs()) pulse(dt);
}

void BulletFluGlop::pulse(double dt) {
  if (!frames || frames->skins.empty()) return;
  // The phase moves by one a second, so a full pulse takes a second. It is then wrapped back into
  // the range pulseFrame expects: 1.25 becomes 0.25.
  pulsePhase += static_cast<float>(dt);
  while (pulsePhase >= 1.0f) pulsePhase -= 1.0f;
  while (pulsePhase < 0.0f) pulsePhase += 1.0f;
  Skin* frame = frames->skins[static_cast<size_t>(pulseFrame(pulsePhase, static_cast<int>(frames->skins.size())))];
  // Several ticks in a row usually land on the same frame, and the skin is set only when it
  // changes.
  if (frame != pSkin) setSkin(frame);
}

void BulletFluGlop::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  // The pulse phase is left out: each peer starts at a random one, and it affects nothing but the
  // look.
  packet->doHalfFloat(speed);
}

void BulletFluGlop::local_impact(HitSphere* sphere, Vector3 at) {
  Bullet::local_impact(sphere, at);
  // The burst is centred on the glob itself, not on the point of impact passed in.
  const Vector3 p = position;
  {
    ServerOnlyBlock only;
    // An enemy's glob, or one whose player has left, bursts without a wave.
    if (only.runs() && shooter())
      Shockwave::spawn(shooter(), p, WAVE_RADIUS, WAVE_DAMAGE_START, WAVE_DAMAGE_END, WAVE_KIND, WAVE_RATE);
  }
  ClientOnlyBlock only;
  if (!only.runs()) return;
  GameField* gc = GameField::current();
  if (gc && gc->topEffectLayer)
    if (ExplosionRing* ring = burstRing(p, WAVE_RADIUS)) BasicLink::append(ring, gc->topEffectLayer);
  if (Sound* splash = findSound("bulletFluGlopSound")) GameObject::playSoundRandomPitch(splash, p, 0.0f, 0.0f);
}

// Callers have to check for null before adding the ring to a layer, as local_impact does.
ExplosionRing* BulletFluGlop::burstRing(Vector3 at, float size) {
  if (!hasGraphicsDevice()) return nullptr;
  return Effects::spawnRing(findSkin("ringC:0"), at.x, at.y, at.z, RING_COLOUR, size, 0.5, 1.0);
}
