/*
 * Carries an egg from its launch, which fixes velocity and picture, to its end. Each peer advances
 * the position by the same velocity, and past that point tick is server code. There the egg is
 * removed when out of sight, broken at its own line, or tested against the players' spheres.
 */
#include "game/enemies/Egg.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/GameRandom.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/session/EnemyServices.h"
#include "game/effects/EggBreak.h"
#include "game/core/GameRules.h"
#include "game/projectiles/EnemyShotHits.h"
#include "game/core/GameResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Egg, Bullet, makeRegisteredObject<Egg>)

OXA_REMOTE_CALL(EggLaunchRPC, &Egg::local_launch, CallKind::Replicated, arg::Point<"at">, arg::SharedHalf<"heading">,
                arg::SharedHalf<"speed">, arg::Bit<"skin a">, arg::Bit<"skin b">)
OXA_REMOTE_CALL(EggBreakEggRPC, &Egg::local_breakEgg, CallKind::ClientEffect)

Egg::Egg() : breakOffset(-16.0f + 16.0f * gameRandomFraction()) { setSkin(findSkin("egg:0")); }

void Egg::launch(Egg* egg, Vector3 at, float heading, float speed, bool skinA, bool skinB) {
  EggLaunchRPC::send(egg, at, heading, speed, skinA, skinB);
}

void Egg::breakEgg(Egg* egg) { EggBreakEggRPC::send(egg); }

void Egg::local_launch(Vector3 at, float newHeading, float speed, bool skinA, bool skinB) {
  // Must come before the velocity, which is built from the heading vector that this angle sets.
  setAngle(newHeading);
  position = at;
  updateXform();
  velocity = heading * speed;
  rotation.z = newHeading;
  updateXform();
  Texture* frames = findFrames("egg");
  const auto frame = static_cast<size_t>(frameOf(skinA, skinB));
  // A missing texture or frame keeps the picture set by the constructor. For example, skinA off
  // and skinB on ask for frame 3.
  if (frames && frame < frames->skins.size() && frames->skins[frame] != pSkin) {
    setSkin(frames->skins[frame]);
    updateXform();
  }
}

// With the bottom at 0 and a pixel size of 1 the line lies at 25 plus the offset, so between 9 and
// 25.
float Egg::breakLine(float bottom, float pixelSize) const { return bottom + 12.5f * (1.0f + pixelSize) + breakOffset; }

void Egg::tick(double, double dt) {
  position = position + velocity * static_cast<float>(dt);
  updateXform();
  ServerOnlyBlock only;
  if (!only.runs()) return;
  if (!THEROLE->isServer()) ::fatalAssertion("THEROLE->isServer()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  // Refreshed after the move, so the removal below judges the new position.
  refreshVisibility();
  if (!bVisible) bDeleted = true;
  GameRules* rules = GameRules::current();
  if (!rules) return;
  if (position.y < breakLine(rules->getPlayfieldRect().bottom, enemy_services::pixelSize())) {
    // Sent before the egg is marked deleted, because the clients place the splat at the egg's own
    // position.
    breakEgg(this);
    bDeleted = true;
  }
  hitFirstPlayerSphere(this, position, 0.0f);
}

void Egg::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  packet->doHalfFloat(velocity.x);
  packet->doHalfFloat(velocity.y);
  // Only x and y travel; the flight is flat, so z is set to 0 on both sides.
  velocity.z = 0.0f;
}

void Egg::local_breakEgg() {
  // Without a layer the splat is left out, but the sound still plays.
  if (OxaBase* layer = enemy_services::warningLayer())
    BasicLink::append(new EggBreak(position.x, position.y, position.z), layer);
  GameObject::playSoundRandomPitch(findSound("eggBreakSound"), position, -0.25f, 0.0f);
}
