/*
 * Starts, counts down, places and draws a ship's glow on every peer. sendStart goes through
 * trigger and the remote call to local_trigger, which gives each peer the owner and timeLeft. From
 * then on tick counts the time down, follows the ship and, on clients, turns the sprite's frames
 * and calls layOut. Size, width and fade are all worked out from timeLeft, so they need no
 * messages of their own. The player's ring frame and colour are set in netPostReplicate.
 */
#include "game/attachments/CoronaEffect.h"

#include <cmath>

#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Quad.h"
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/effects/ExhaustSpaceship.h"
#include "game/quads/RingQuad.h"
#include "game/session/PlayerInfo.h"
#include "game/core/GameResources.h"
#include "game/core/Spawn.h"

OXA_IMPLEMENT_HIDDEN_CLASS(CoronaEffect, ShipAttachment, makeRegisteredObject<CoronaEffect>)

namespace {
constexpr float CORONA_TURN = 0.6981317f;  // 40 degrees
constexpr double CORONA_FRAMES_PER_SECOND = 4.0;
constexpr float RING_REPEAT = 6.0f;
}  // namespace

// The ship's respawn corona, as the ship starts it inside its spawn on every peer.
void CoronaEffect::sendStart(PlayerInfo* owner, double seconds) { trigger(this, owner, seconds); }

OXA_REMOTE_CALL(CoronaEffectTriggerRPC, &CoronaEffect::local_trigger, CallKind::Replicated,
                arg::Object<PlayerInfo, "owner">, arg::Half<"duration">)

CoronaEffect::CoronaEffect() {
  bDrawnBehind = true;
  bProtectsShip = true;
  segments = detailIsHigh() ? SEGMENTS_HIGH : SEGMENTS_LOW;
  if (hasGraphicsDevice()) {
    // Without a graphics device ring stays null, so each later use of it tests the pointer first.
    ring = new RingQuad(segments);
    if (auto* look = dynamic_cast<Quad*>(findOptionalSkin("ringB:0"))) ring->setSkin(*look, RING_REPEAT);
    pSkin = ring;
    bOwnsSkin = true;
  }
  coronaFrames = findOptionalFrames("godcorona2");
  coronaSprite.setSkin(findOptionalSkin("godcorona2:0"));
  coronaSprite.rotation.z = CORONA_TURN;
  coronaSprite.updateXform();
}

CoronaEffect::~CoronaEffect() = default;

void CoronaEffect::trigger(CoronaEffect* corona, PlayerInfo* owner, double duration) {
  CoronaEffectTriggerRPC::send(corona, owner, static_cast<float>(duration));
}

void CoronaEffect::local_trigger(PlayerInfo* owner, double duration) {
  playerOwner.setTarget(owner);
  timeLeft = duration;
  ServerOnlyBlock only;
  if (only.runs()) bDontRender = true;
}

void CoronaEffect::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  // The value passes through a local float, so the writing side keeps timeLeft at its full double
  // precision and just the reading side takes over the rounded one.
  float left = static_cast<float>(timeLeft);
  packet->doHalfFloat(left);
  if (!packet->bWriting) timeLeft = left;
}

void CoronaEffect::netPostReplicate() {
  auto* player = dynamic_cast<PlayerInfo*>(playerOwner.get());
  // With no player, id 0 stands in for both the ring frame and the colour. Id 5 gives 5 & 3 = 1,
  // and the remainder keeps the index valid when there are fewer than four frames.
  const int32_t id = player ? player->playerID : 0;
  // The ring frame of the player's id; ids beyond the four colours take one of them, as the
  // colour look-up does.
  if (Texture* frames = findOptionalFrames("ringA"); ring && frames && !frames->skins.empty())
    if (auto* look = dynamic_cast<Quad*>(frames->skins[static_cast<size_t>(id & 3) % frames->skins.size()]))
      ring->setSkin(*look, RING_REPEAT);
  color = (color & 0x00FFFFFFu) | (128u << 24);
  coronaSprite.color = player ? player->playerID2color() : PlayerInfo::colorOfPlayerID(0);
}

void CoronaEffect::tick(double t, double dt) {
  timeLeft -= dt;
  // A client's copy can reach zero before the server's removal arrives. Held at zero it stays
  // fully faded; a negative time would give layOut a negative alpha to convert to unsigned.
  if (timeLeft < 0.0) timeLeft = 0.0;
  {
    ServerOnlyBlock only;
    if (only.runs() && timeLeft <= 0.0) bDeleted = true;
  }
  // Must come before layOut, which copies the position to the corona sprite.
  followShip();
  {
    ClientOnlyBlock only;
    if (only.runs()) {
      if (detailIsHigh() && coronaFrames && !coronaFrames->skins.empty()) {
        // The phase is the fraction of one whole loop, so the step is divided by the frame count:
        // 8 frames at 4 a second take 2 seconds to go round.
        coronaPhase = std::fmod(coronaPhase + CORONA_FRAMES_PER_SECOND * dt / coronaFrames->skins.size(), 1.0);
        coronaSprite.setSkin(
            coronaFrames->skins[frameOfPhase(static_cast<float>(coronaPhase), static_cast<int>(coronaFrames->skins.size()))]);
      }
      layOut();
    }
  }
  OxaBase::tick(t, dt);
}

// The pulse, then in the last pi/8 s the burst: the ring grows from 50 to 850 while it fades.
void CoronaEffect::layOut() {
  // k swings between 0 and 1 about every 0.785 s. At pi/8 s left the cosine is -1 and k is 0, so
  // pulse and burst both give size 50 and width 0 and the change of formula makes no jump in size.
  const float k = 0.5f + 0.5f * static_cast<float>(std::cos(8.0 * timeLeft));
  float size = 50.0f + 50.0f * k;
  float width = 25.0f * k;
  if (timeLeft <= BURST_SECONDS) {
    size = 50.0f + 800.0f * k;
    width = 400.0f * k;
    // Halfway through the burst, at 0.19635 s, k is 0.5: size 450, width 200, radii 225 and 325,
    // alpha 127. At zero the alpha is 0.
    const auto alpha = static_cast<uint32_t>(timeLeft / BURST_SECONDS * 255.0);
    color = (color & 0x00FFFFFFu) | (alpha << 24);
    coronaSprite.color = (coronaSprite.color & 0x00FFFFFFu) | (alpha << 24);
  }
  ringSize = size;
  ringWidth = width;
  if (ring) ring->setRadii(size / 2.0f, size / 2.0f + width / 2.0f);
  coronaSprite.setScaleXY(size / 100.0f);
  coronaSprite.position = position;
  coronaSprite.updateXform();
}

// Every peer, so that all copies stand where their ship is drawn.
void CoronaEffect::followShip() {
  auto* player = dynamic_cast<PlayerInfo*>(playerOwner.get());
  // With no owner or ship the corona keeps its last position.
  if (OxaBase* ship = player ? player->ship.get() : nullptr)
    if (auto* shipDrawn = dynamic_cast<Renderable*>(ship)) position = shipDrawn->position;
  updateXform();
}

void CoronaEffect::render() {
  if (bDontRender) return;
  GameObject::render();
  if (detailIsHigh()) coronaSprite.render();
}
