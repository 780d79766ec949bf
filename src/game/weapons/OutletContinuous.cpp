/*
 * The server chooses what a beam touches, and the clients draw it from the state that choice
 * leaves behind. server_onFire picks a sphere, applies the impact and sends setTarget when the
 * choice changes; the local_ methods then store target and bOn and start the matching sound. tick
 * reads that state every frame to lay out the beam and flares. Each kind's constructor calls
 * dress, which finds the sounds and, where there is something to draw on, creates the visuals the
 * other methods use.
 */
#include "game/weapons/OutletContinuous.h"

#include <cmath>

#include "engine/core/ChildIterator.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/GameRandom.h"
#include "engine/core/ObjectRefNode.h"
#include "engine/core/Oxa.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/SoundChannel.h"
#include "engine/net/Packet.h"
#include "game/core/GameMath.h"
#include "game/app/GameState.h"
#include "game/beams/BeamVisual.h"
#include "game/beams/CrazyBeamVisual.h"
#include "game/beams/LightningBeamVisual.h"
#include "game/effects/ParticleBurst.h"
#include "game/beams/PlasmaBeamVisual.h"
#include "game/projectiles/ImpactCall.h"
#include "game/projectiles/LaunchArguments.h"
#include "game/quads/ScaledQuad.h"
#include "game/session/GameField.h"
#include "game/core/GameRules.h"
#include "game/core/HitSphere.h"
#include "game/core/SphereList.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/core/GameResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(OutletContinuous, Outlet, makeRegisteredObject<OutletContinuous>)
OXA_IMPLEMENT_HIDDEN_CLASS(OutletPlasma, OutletContinuous, makeRegisteredObject<OutletPlasma>)
OXA_IMPLEMENT_HIDDEN_CLASS(OutletLightning, OutletContinuous, makeRegisteredObject<OutletLightning>)
OXA_IMPLEMENT_HIDDEN_CLASS(OutletCrazyBeam, OutletContinuous, makeRegisteredObject<OutletCrazyBeam>)

namespace {

// Starting value for the nearest-distance search: a sphere has to be closer than this to be found
// at all.
constexpr float NO_HIT = 99999.0f;
constexpr float TWO_PI = 6.2831853f;

// Left and top edges count as inside, right and bottom as outside. With left -400 and right 400, x
// = -400 is in the field and x = 400 is not.
bool inField(const EdgeRect& r, Vector3 p) { return r.left <= p.x && p.x < r.right && r.bottom < p.y && p.y <= r.top; }

}  // namespace

OXA_REMOTE_CALL(OutletContinuousLaunchRPC, &OutletContinuous::local_launch, CallKind::Replicated, launch_arg::Owner,
                launch_arg::At, arg::SharedHalf<"angle offset">, arg::SharedHalf<"width">, arg::Int<"damage">,
                arg::SharedHalf<"strength">)
OXA_REMOTE_CALL(OutletContinuousSetTargetRPC, &OutletContinuous::local_setTarget, CallKind::Replicated,
                arg::Object<HitSphere, "sphere">)
OXA_REMOTE_CALL(OutletContinuousSetFiringRPC, &OutletContinuous::local_setFiring, CallKind::Replicated, arg::Bool<"on">)

// Each beam's copy of the hit call, for its glints; hits are sent as the base's.
OXA_IMPACT_CALL(OutletPlasmaImpactRPC, OutletPlasma)
OXA_IMPACT_CALL(OutletLightningImpactRPC, OutletLightning)
OXA_IMPACT_CALL(OutletCrazyBeamImpactRPC, OutletCrazyBeam)

OutletContinuous::OutletContinuous() = default;

OutletContinuous::~OutletContinuous() { target.setTarget(nullptr); }

void OutletContinuous::launch(OutletContinuous* outlet, PlayerInfo* owner, Vector3 at, float angleOffset, float width,
                              int32_t damage, float strength) {
  OutletContinuousLaunchRPC::send(outlet, owner, at, angleOffset, width, damage, strength);
}

void OutletContinuous::setTarget(OutletContinuous* outlet, HitSphere* sphere) {
  OutletContinuousSetTargetRPC::send(outlet, sphere);
}

void OutletContinuous::setFiring(OutletContinuous* outlet, bool on) { OutletContinuousSetFiringRPC::send(outlet, on); }

// Null both when there is no target and when the referenced object is not a HitSphere.
HitSphere* OutletContinuous::targetSphere() const { return dynamic_cast<HitSphere*>(target.get()); }

float OutletContinuous::aimAngle() const {
  PlayerObject* ship = ownerShip();
  return (ship ? ship->angle : 0.0f) + angleOffset;
}

// With u = 0.25 the results are -0.75 for a positive lateral, 0.25 for a negative one and -0.5 for
// zero, so the ranges are [-1, 0), [0, 1) and [-1, 1).
float OutletContinuous::swayTargetFor(float lateral, float u) {
  if (lateral > 0) return u - 1;
  if (lateral < 0) return u;
  return 2 * u - 1;
}

// Takes over the beam passed in: it becomes a child here, or is deleted at once where nothing is
// drawn. A null beam is fine in that second case. The sounds are looked up before that exit, so
// both paths set them.
void OutletContinuous::dress(int32_t kind, const char* missSound, const char* hitSound, BeamVisual* beam,
                             const char* flareSprite, uint32_t flareColour) {
  damageKind = kind;
  pMissSound = findSound(missSound);
  pHitSound = findSound(hitSound);
  ClientOnlyBlock only;
  if (!only.runs() || !hasGraphicsDevice()) {
    delete beam;
    return;
  }
  pBeam = beam;
  addChild(pBeam);
  Skin* flare = findSkin(flareSprite);
  // The flares are made only together with the beam, which is why tick tests pBeam alone before
  // using all three. Everything starts hidden until tick decides what to show.
  for (Renderable** r : {&pMuzzleFlare, &pHitFlare}) {
    *r = new Renderable();
    (*r)->pSkin = flare;
    (*r)->color = flareColour;
    (*r)->bDontRender = true;
    addChild(*r);
  }
  pBeam->bDontRender = true;
}

void OutletContinuous::local_launch(PlayerInfo* owner, Vector3 at, float newAngleOffset, float newWidth,
                                    int32_t newDamage, float newStrength) {
  setShooter(owner);
  position = at;
  updateXform();
  angleOffset = newAngleOffset;
  damage = newDamage;
  width = newWidth;
  strength = newStrength;
}

// The loop starts at the ship, or at the outlet when there is no ship. The strength term gives
// 0.85 at strength 0 and 1.15 at strength 1.
void OutletContinuous::startSound(Sound* sound) {
  ClientOnlyBlock only;
  if (!only.runs() || !sound) return;
  PlayerObject* ship = ownerShip();
  const Vector3 at = ship ? ship->position : position;
  beamSound.start(sound, at.x, at.y, at.z, 0.3f * strength + 0.85f, 0.0);
}

void OutletContinuous::local_setTarget(HitSphere* sphere) {
  target.setTarget(sphere);
  // Any target message also switches the beam on, even one carrying a null sphere, which means the
  // beam is firing but touching nothing.
  bOn = true;
  startSound(sphere ? pHitSound : pMissSound);
}

void OutletContinuous::local_setFiring(bool on) {
  bOn = on;
  // Every peer forgets the target here without a separate setTarget call. On the server this also
  // makes the next search see a found sphere as a change, so it is sent again after the beam
  // restarts.
  if (!on) target.setTarget(nullptr);
  if (on) {
    startSound(pMissSound);
    return;
  }
  ClientOnlyBlock only;
  if (only.runs() && beamSound.channel) beamSound.stop(0.25);
}

void OutletContinuous::server_onFire(bool fire) {
  if (!THEROLE->isServer()) ::fatalAssertion("THEROLE->isServer()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  GameRules* rules = GameRules::current();
  GameField* gc = GameField::current();
  const Vector3 start = muzzle();
  const float aim = aimAngle();
  float best = NO_HIT;
  HitSphere* found = nullptr;
  if (rules) {
    // A cone has no bounds.
    forEachSphereNear(rules->getEnemySpheres(), SphereArea::everywhere(), [&](HitSphere* s) {
      // Owners already deleted are passed over, so the repeat search at the end cannot pick the
      // sphere this shot has just destroyed.
      if (s->owner && s->owner->bDeleted) return false;
      if (!s->testHelper(start, aim, width, false)) return false;
      const Vector3 d = s->position - start;
      // Distance is measured to the surface, not the centre. A sphere 110 away with radius 40
      // scores 70 and beats one 100 away with radius 20, which scores 80.
      const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) - s->radius;
      if (dist < best) {
        best = dist;
        found = s;
      }
      return false;
    });
  }
  if (found) {
    const Vector3 d = found->position - start;
    const float theta = std::atan2(d.y, d.x);
    // The contact point lies on the line towards the sphere's centre, not on the aim line. From
    // (0, 0) to a sphere at (30, 40) with radius 10, best is 40 and the point is (24, 32).
    const Vector3 p = start + Vector3(std::cos(theta), std::sin(theta), 0.0f) * best;
    // found can be set only when rules exists, so the fallback uses rules without another check.
    const EdgeRect field = gc ? gc->playfieldBounds : rules->getPlayfieldRect();
    // Only the nearest sphere is considered: if its contact point is outside the field, the beam
    // counts as touching nothing and no damage is dealt.
    if (!inField(field, p))
      found = nullptr;
    else if (fire)
      impact(this, found, p);
  }
  // Sent only on a change, because each setTarget call restarts the looping sound and would
  // otherwise go out every firing period.
  if (found != targetSphere()) setTarget(this, found);
  if (!fire) return;
  if (gc) gc->waveStats.shotsFired += 1;
  // If the impact deleted the owner, search again at once so the beam moves on to another sphere
  // or to a miss. Passing false prevents a second hit or a second counted shot, and also ends the
  // recursion after one step.
  if (found && found->owner && found->owner->bDeleted) server_onFire(false);
}

void OutletContinuous::tick(double t, double dt) {
  // Runs on the server too, so the outlet's own angle follows the ship on every peer.
  setAngle(aimAngle());
  {
    ClientOnlyBlock only;
    if (only.runs() && pBeam) {
      sway.tick(t, dt);
      // One random value per frame drives both flares, so they flicker together. With strength 1
      // and flareSize 1 the scale runs from 0.75 up to just under 3.
      const float flare = strength * 3.0f * flareSize * (0.25f + 0.75f * gameRandomFraction());
      pBeam->bDontRender = pMuzzleFlare->bDontRender = !bOn;
      // Hidden by default each frame; only the branch with a target shows it again.
      pHitFlare->bDontRender = true;
      const Vector3 start = muzzle();
      pMuzzleFlare->position = start;
      pMuzzleFlare->scale = Vector3(flare, flare, 1);
      pMuzzleFlare->updateXform();
      // strengthThickness is only a switch: any value other than 0 selects the strength itself as
      // the thickness.
      const float thickness = strengthThickness == 0.0f ? 1.0f : strength;
      PlayerObject* ship = ownerShip();
      const Vector3 shipAt = ship ? ship->position : start;
      if (HitSphere* s = targetSphere()) {
        const Vector3 d = s->position - start;
        const float dist = std::sqrt(d.x * d.x + d.y * d.y) - s->radius;
        const float theta = std::atan2(d.y, d.x);
        // A new sway target is drawn only once the previous movement has finished. position.y
        // serves as the sideways offset from the ship's centre line.
        if (sway.progress >= 1.0f) sway.setTarget(swayTargetFor(position.y, gameRandomFraction()), 0.0f);
        pBeam->setLength(dist, sway.value, true);
        pBeam->position = start;
        pBeam->rotation = Vector3(0, 0, theta);
        pBeam->scale = Vector3(1, thickness, 1);
        pBeam->updateXform();
        pHitFlare->bDontRender = false;
        pHitFlare->position = start + Vector3(std::cos(theta), std::sin(theta), 0) * dist;
        pHitFlare->scale = Vector3(flare, flare, 1);
        pHitFlare->updateXform();
        beamSound.updatePan(s->position.x, s->position.y, s->position.z);
      } else {
        GameField* gc = GameField::current();
        const float aim = aimAngle();
        // Without a game field the beam still needs an edge to end on, so a fixed box 880 wide and
        // 660 high stands in.
        const EdgeRect outer = gc ? gc->outerBounds : EdgeRect{-440, 330, 440, -330};
        const Vector3 end = projectToRectEdge(&outer, start.x, start.y, start.z, aim);
        const Vector3 d = end - start;
        pBeam->setLength(std::sqrt(d.x * d.x + d.y * d.y), 0.0f, false);
        pBeam->position = start;
        pBeam->rotation = Vector3(0, 0, aim);
        pBeam->scale = Vector3(1, thickness, 1);
        pBeam->updateXform();
        beamSound.updatePan(shipAt.x, shipAt.y, shipAt.z);
        // Covers a target that is gone while the hit sound still plays. Once the miss sound has
        // taken over the channel the test fails, so the sound is not restarted every frame.
        if (beamSound.channel && beamSound.channel->pSound == pHitSound && pMissSound)
          beamSound.start(pMissSound, shipAt.x, shipAt.y, shipAt.z, 0.3f * strength + 0.85f, 0.0);
      }
    }
  }
  OxaBase::tick(t, dt);
}

void OutletContinuous::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  // The same calls read and write, so their order is the wire format and has to be the same on
  // both peers.
  packet->doHalfFloat(angleOffset);
  packet->doHalfFloat(width);
  packet->doBool(bOn);
  packet->doInt(damage);
  packet->doHalfFloat(strength);
}

void OutletContinuous::glintAt(Vector3 at, uint32_t colour) {
  ClientOnlyBlock only;
  GameField* gc = GameField::current();
  if (!only.runs() || !gc || !gc->topEffectLayer || (gameState && gameState->settings.detail < 1)) return;
  // Without this sprite no burst is built at all.
  if (!findOptionalSkin("glint:0")) return;
  BasicLink::append(ParticleBurst::ParticleBurstGlint(2, at.x, at.y, at.z, 50, 75, 0, TWO_PI, colour, 2.0),
                    gc->topEffectLayer);
}

// ---- the kinds ---------------------------------------------------------------------------

OutletPlasma::OutletPlasma() {
  ClientOnlyBlock only;
  // The visual is constructed only where it can be drawn; elsewhere dress receives null.
  const bool bDraws = only.runs() && hasGraphicsDevice();
  dress(8, "plasmaMiss", "plasmaHit", bDraws ? new PlasmaBeamVisual() : nullptr, "flareSmall:0", 0xFFFF80FF);
}

void OutletPlasma::local_impact(HitSphere* sphere, Vector3 at) {
  Bullet::local_impact(sphere, at);
  glintAt(at, 0xFFFF00FF);
}

OutletLightning::OutletLightning() {
  ClientOnlyBlock only;
  const bool bDraws = only.runs() && hasGraphicsDevice();
  dress(4, "lightningMiss", "lightningHit", bDraws ? new LightningBeamVisual() : nullptr, "flareSmall:1", 0xFFFFFFFF);
}

void OutletLightning::local_impact(HitSphere* sphere, Vector3 at) {
  Bullet::local_impact(sphere, at);
  glintAt(at, 0xFFFFFFFF);
}

OutletCrazyBeam::OutletCrazyBeam() {
  // Doubles both flares: at strength 1 they range from 1.5 to just under 6.
  flareSize = 2.0f;
  strengthThickness = 0.0f;
  ClientOnlyBlock only;
  const bool bDraws = only.runs() && hasGraphicsDevice();
  dress(16, "crazyBeamMiss", "crazyBeamHit", bDraws ? new CrazyBeamVisual() : nullptr, "flare4:1", 0xFFFFFFFF);
}

void OutletCrazyBeam::local_impact(HitSphere* sphere, Vector3 at) {
  Bullet::local_impact(sphere, at);
  glintAt(at, 0xFF8000FF);
}

void OutletCrazyBeam::netPostReplicate() {
  ClientOnlyBlock only;
  // strength is still 0 when the constructor builds the beam, so the strip's width is set here
  // instead. The cast holds because this class's constructor passes dress a CrazyBeamVisual.
  if (only.runs() && pBeam) static_cast<CrazyBeamVisual*>(pBeam)->strip->widthScale = strength;
}
