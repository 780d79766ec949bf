/*
 * Flies a rocket that sets off a large blast on its first hit. Every peer moves it; the server
 * then tests for a hit and for leaving the view, while clients advance the animation and exhaust.
 * The impact call runs the blast, whose parts are split by role: the shockwave on the server, the
 * rings, shake and sound on clients.
 */
#include "game/projectiles/BulletRocket.h"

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

OXA_IMPLEMENT_HIDDEN_CLASS(BulletRocket, Bullet, makeRegisteredObject<BulletRocket>)

namespace {
constexpr float PI_F = 3.14159265f;
constexpr double ANIMATION_RATE = 4.0;  // cycles per second
// The blast's rings, outermost colour first: each grows to the wave's reach and fades from
// half its life on.
const struct {
  uint32_t colour;
  double rate;
} BLAST_RINGS[] = {{0xFFFFFF00, 0.5}, {0xFFFF8000, 0.375}, {0xFFFF0000, 0.25}};
}  // namespace

OXA_REMOTE_CALL(BulletRocketLaunchRPC, &BulletRocket::local_launch, CallKind::Replicated, launch_arg::Owner,
                launch_arg::At, launch_arg::Heading, launch_arg::Speed)

BulletRocket::BulletRocket() : animSprite(findFrames("satelliteRocket")), animPhase(gameRandomFraction()) {
  damageKind = 2;
  damage = 5000;
  exhaust.colour = 0xFFFF4000;
  exhaust.width = 16.0f;
  exhaust.speed = 256.0f;
  // A missing or empty sheet leaves the skin alone; animate allows for the same case.
  if (animSprite && !animSprite->skins.empty()) setSkin(animSprite->skins[0]);
}

BulletRocket::~BulletRocket() = default;

void BulletRocket::launch(BulletRocket* rocket, PlayerInfo* owner, Vector3 at, float heading, float speed) {
  BulletRocketLaunchRPC::send(rocket, owner, at, heading, speed);
}

void BulletRocket::local_launch(PlayerInfo* owner, Vector3 at, float newHeading, float newSpeed) {
  startAt(owner, at, newHeading);
  speed = newSpeed;
}

void BulletRocket::tick(double t, double dt) {
  position = position + heading * static_cast<float>(speed * dt);
  updateXform();
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      if (!THEROLE->isServer()) ::fatalAssertion("THEROLE->isServer()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
      hitFirstEnemySphere(this, position, HIT_RADIUS);
      // The hit test comes first, so a rocket can still explode in the frame in which it leaves
      // the view.
      if (removeWhenOutOfView()) return;
    }
  }
  ClientOnlyBlock only;
  if (only.runs()) animate(t, dt);
}

void BulletRocket::animate(double t, double dt) {
  const int n = animSprite ? static_cast<int>(animSprite->skins.size()) : 0;
  // The phase counts cycles and wraps into 0 to 1: at 4 cycles per second a frame of 0.1 s adds
  // 0.4, so 0.8 becomes 1.2 and then 0.2.
  animPhase += static_cast<float>(ANIMATION_RATE * dt);
  while (animPhase >= 1.0f) animPhase -= 1.0f;
  while (animPhase < 0.0f) animPhase += 1.0f;
  if (n > 0) {
    Skin* frame = animSprite->skins[static_cast<size_t>(frameOfPhase(animPhase, n))];
    if (frame != pSkin) setSkin(frame);
  }
  // The exhaust starts 20 units behind the rocket's origin in its own axes. It is mapped to the
  // world after this frame's move, so the trail stays attached to the rocket.
  const Vector3 nozzle(-20.0f, 0.0f, 0.0f);
  local2world(&exhaust.position, &nozzle);
  // Half a turn from the flight angle, so the exhaust blows backwards.
  exhaust.angle = angle + PI_F;
  exhaust.tick(t, dt);
}

void BulletRocket::render() {
  // Drawn before the rocket, which therefore covers the near end of its exhaust.
  exhaust.render();
  GameObject::render();
}

void BulletRocket::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  packet->doHalfFloat(speed);
}

void BulletRocket::local_impact(HitSphere* sphere, Vector3 at) {
  Bullet::local_impact(sphere, at);
  GameField* gc = GameField::current();
  // The wave, rings and sound are centred on the rocket itself, not on the contact point passed
  // in.
  const Vector3 p = position;
  // The enemies' shot layer by name: the other layers hold pick-ups and local effects.
  if (gc && gc->enemyShotLayer) OxaBase::netDestroyChildren(gc->enemyShotLayer);
  {
    ServerOnlyBlock only;
    // Without a shooter there is no wave; the sphere's damage and the cleared shots do not depend
    // on one.
    if (only.runs() && shooter())
      Shockwave::spawn(shooter(), p, WAVE_RADIUS, WAVE_DAMAGE_START, WAVE_DAMAGE_END, WAVE_KIND, WAVE_RATE);
  }
  ClientOnlyBlock only;
  if (!only.runs() || !gc) return;
  // At any detail.
  if (gc->topEffectLayer) blastRings(p, WAVE_RADIUS, gc->topEffectLayer);
  gc->shakeView(0.1f, 3.0f);
  if (Sound* bang = findSound("explosionMissile")) GameObject::playSoundRandomPitch(bang, p, 0.0f, 0.25f);
}

void BulletRocket::blastRings(Vector3 at, float size, OxaBase* into) {
  if (!hasGraphicsDevice()) return;
  // All rings share one size and differ in colour and rate; the container they are appended to
  // holds them from then on.
  for (const auto& ring : BLAST_RINGS)
    BasicLink::append(Effects::spawnRing(findSkin("ringC:0"), at.x, at.y, at.z, ring.colour, size, 0.5, ring.rate), into);
}
