/*
 * Runs a satellite through its two states, told apart by whether host() finds a dock. Free, it
 * steps along its velocity while the server bounces it, counts its lifetime down and ends it;
 * docked, its position is the glide toward the dock plus the recoil kick. The static methods only
 * send remote calls, and the local_ methods do the work on the peers. local_setMotion and tick
 * share frame stamps with local_install, so that a course change or a docking leaves the satellite
 * at the same place on every peer.
 */
#include "game/satellites/Satellite.h"

#include <cmath>

#include "engine/core/ErrorManager.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/effects/Effects.h"
#include "game/effects/ExplosionRing.h"
#include "game/effects/ExhaustSpaceship.h"
#include "game/effects/FlareSprite.h"
#include "game/session/GameField.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/session/ShipDock.h"
#include "game/core/CallTarget.h"
#include "game/core/GameResources.h"
#include "game/satellites/SatelliteFlamethrower.h"
#include "game/satellites/SatelliteFlugun.h"
#include "game/satellites/SatelliteMicrogun.h"
#include "game/satellites/SatelliteRocket.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Satellite, GameObject, makeRegisteredObject<Satellite>)

namespace {

constexpr float PI_F = 3.14159265f;
constexpr uint32_t GLOW_COLOUR = 0xFFFF4000;
constexpr float CORONA_SCALE = 0.4f;
constexpr double CORONA_FRAMES_PER_SECOND = 2.0;

// The satellite types by number.
struct SatelliteTypeRow {
  const char* name;
  Satellite* (*make)();
};

template <class T>
Satellite* makeSatellite() {
  return new T();
}

// Indexed by type number, so the rows must stay in the order of the TYPE_ constants: row 1 is
// TYPE_FLAMETHROWER. Raising TYPE_COUNT without adding a row would leave null pointers in the last
// one.
constexpr SatelliteTypeRow SATELLITE_TYPES[Satellite::TYPE_COUNT] = {
    {"SatelliteMicrogun", makeSatellite<SatelliteMicrogun>},
    {"SatelliteFlamethrower", makeSatellite<SatelliteFlamethrower>},
    {"SatelliteFlugun", makeSatellite<SatelliteFlugun>},
    {"SatelliteRocket", makeSatellite<SatelliteRocket>},
};

}  // namespace

OXA_REMOTE_CALL(SatelliteSpawnRPC, &Satellite::local_spawn, CallKind::Replicated, arg::Point<"at">)
OXA_REMOTE_CALL(SatelliteInstallRPC, &Satellite::local_install, CallKind::Replicated, arg::Object<ShipDock, "host">)
OXA_REMOTE_CALL(SatelliteRecoilRPC, &Satellite::local_recoil, CallKind::Replicated, arg::SharedHalf<"amount">,
                arg::SharedHalf<"rate">)

// The server flies on from the rounded values its clients read.
OXA_REMOTE_CALL(SatelliteSetMotionRPC, &Satellite::local_setMotion, CallKind::Replicated, arg::Point<"at">,
                arg::Point<"velocity">)
OXA_REMOTE_CALL(SatelliteVanishRPC, &Satellite::local_vanish, CallKind::Replicated)

Satellite::Satellite() : pHost(this) {
  coronaFrames = findOptionalFrames("godcorona1");
  corona.setSkin(findSkin("godcorona1:0"));
  corona.color = GLOW_COLOUR;
  corona.setScaleXY(CORONA_SCALE);
}

Satellite::~Satellite() = default;

// Null for a number outside the table: -1 and 4 both give nullptr.
const char* Satellite::typeName(int32_t t) { return t >= 0 && t < TYPE_COUNT ? SATELLITE_TYPES[t].name : nullptr; }

bool Satellite::isValidType(int32_t t) { return t >= 0 && t < TYPE_COUNT; }

Satellite* Satellite::createByType(int32_t t) {
  if (!isValidType(t)) OXA_ERROR("Unknown Satellite type.");
  return SATELLITE_TYPES[t].make();
}

Satellite* Satellite::releaseAt(int32_t t, Vector3 at) {
  GameField* gc = GameField::current();
  // The leading :: is needed, as Satellite::spawn would hide the global function here. The
  // callback sends the spawn call that gives the new satellite its place and drift.
  return ::spawn(createByType(t), gc ? gc->satelliteLayer : nullptr, [&](Satellite* s) { Satellite::spawn(s, at); });
}

void Satellite::spawn(Satellite* satellite, Vector3 at) { SatelliteSpawnRPC::send(satellite, at); }

void Satellite::install(Satellite* satellite, ShipDock* newHost) { SatelliteInstallRPC::send(satellite, newHost); }

void Satellite::recoil(Satellite* satellite, float amount, float rate) {
  SatelliteRecoilRPC::send(satellite, amount, rate);
}

void Satellite::setMotion(Satellite* satellite, Vector3 at, Vector3 newVelocity) {
  SatelliteSetMotionRPC::send(satellite, at, newVelocity);
}

void Satellite::vanish(Satellite* satellite) { SatelliteVanishRPC::send(satellite); }

ShipDock* Satellite::host() const { return dynamic_cast<ShipDock*>(pHost.get()); }

// Goes from the owner's record to its ship; a missing link at either step gives null.
PlayerObject* Satellite::ownerShip() const {
  auto* record = dynamic_cast<PlayerInfo*>(playerOwner.get());
  return record ? dynamic_cast<PlayerObject*>(record->ship.get()) : nullptr;
}

void Satellite::local_spawn(Vector3 at) {
  position = Vector3(at.x, at.y, 0.0f);
  updateXform();
  NetRandom& random = netRole()->random;
  // Angle first, then speed: peers that share the generator's state must make the same draws in
  // the same order, or their courses part.
  const float driftAngle = random.getF(2.0f * PI_F);
  const float speed = random.getF(100.0f) + 100.0f;
  velocity = Vector3(speed * std::cos(driftAngle), speed * std::sin(driftAngle), 0.0f);
}

void Satellite::local_install(ShipDock* newHost) {
  pHost.setTarget(newHost);
  if (newHost) {
    GameObject::setPlayerOwner(this, newHost->player.get());
    // Undoes a free step already made in this frame: if frame 50 moved it from x 10 to 12 and the
    // dock takes it in frame 50, the glide starts from 10.
    if (oxa && stepFrame == oxa->frameCount) position = stepFrom;
    updateXform();
    glide.setValue(position);
    // The zero target is only a placeholder: tick writes the dock's position into glide.to before
    // each glide step.
    glide.setTarget(Vector3(0, 0, 0));
    if (Sound* click = findSound("satelliteInstall")) playSoundRandomPitch(click, position, 0.0f, 0.0f);
    return;
  }
  {
    ServerOnlyBlock only;
    // The owner is still needed here to find the ship, which is why it is cleared only at the end
    // of the release.
    PlayerObject* ship = ownerShip();
    if (only.runs() && ship) {
      const Vector3 d = position - ship->position;
      // Drawn on the server alone and passed on through setMotion. Drawing from the shared
      // generator of local_spawn here would put the server's copy of it out of step with the
      // clients'.
      const float r1 = gameRandomFraction();
      const float r2 = gameRandomFraction();
      // The direction from ship to satellite, spread over a sixteenth of pi to either side: r1 0
      // gives -pi/16, 0.5 gives straight away, and r2 0.5 gives speed 150.
      const float away = std::atan2(d.y, d.x) + r1 * PI_F / 8.0f - PI_F / 16.0f;
      const float speed = r2 * 100.0f + 100.0f;
      setMotion(this, position, Vector3(speed * std::cos(away), speed * std::sin(away), 0.0f));
    }
  }
  lifetime = FREE_SECONDS;
  GameObject::setPlayerOwner(this, nullptr);
}

// The sign sets the direction: an amount of -2 puts a docked satellite 2 units behind its place
// along the ship's heading, from where it eases back.
void Satellite::local_recoil(float amount, float rate) {
  kick.rate = rate;
  kick.setValue(amount);
  kick.setTarget(0.0f, 0.0f);
}

void Satellite::local_setMotion(Vector3 at, Vector3 newVelocity) {
  // Makes tick skip the free step of this frame: a course set in frame 80 is first flown in frame
  // 81.
  motionFrame = oxa ? oxa->frameCount : -1;
  position = Vector3(at.x, at.y, 0.0f);
  updateXform();
  velocity = Vector3(newVelocity.x, newVelocity.y, 0.0f);
}

void Satellite::local_vanish() {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  GameField* gc = GameField::current();
  const Vector3 p = position;
  // The ring and flare need the layer and high detail; the beep below needs neither.
  if (gc && gc->topEffectLayer && detailIsHigh()) {
    if (hasGraphicsDevice())
      BasicLink::append(Effects::spawnRing(findSkin("ringC:0"), p.x, p.y, p.z, GLOW_COLOUR, 100.0f, 0.5, 2.0),
                        gc->topEffectLayer);
    if (findOptionalSkin("flareSmall:0"))
      BasicLink::append(FlareSprite::createBySize(p.x, p.y, p.z, GLOW_COLOUR, 2.0f, 2.0), gc->topEffectLayer);
  }
  if (Sound* beep = findSound("negativeBeep")) playSoundRandomPitch(beep, p, 0.0f, 0.0f);
}

void Satellite::bounce() {
  GameField* gc = GameField::current();
  if (!gc) return;
  const EdgeRect& r = gc->playfieldBounds;
  bool bTurned = false;
  // Testing the velocity as well keeps a satellite that is still outside from being turned again:
  // at -120 past the left edge it becomes +120, and the next frame finds nothing to do and sends
  // no call.
  if (position.x < r.left && velocity.x < 0.0f) velocity.x = std::fabs(velocity.x), bTurned = true;
  if (position.x > r.right && velocity.x > 0.0f) velocity.x = -std::fabs(velocity.x), bTurned = true;
  if (position.y > r.top && velocity.y > 0.0f) velocity.y = -std::fabs(velocity.y), bTurned = true;
  if (position.y < r.bottom && velocity.y < 0.0f) velocity.y = std::fabs(velocity.y), bTurned = true;
  // One call covers both axes, so a corner hit that turns x and y is sent once.
  if (bTurned) setMotion(this, position, velocity);
}

void Satellite::tick(double t, double dt) {
  const int32_t frame = oxa ? oxa->frameCount : -1;
  if (!host()) {
    {
      ServerOnlyBlock only;
      if (only.runs()) {
        bounce();
        lifetime -= dt;
        if (lifetime < 0.0) {
          // Sent before the satellite is marked deleted, so the call still refers to a live
          // object.
          vanish(this);
          bDeleted = true;
        }
      }
    }
    // A course set in this frame is where the server's copy stands at the end of it: a client
    // hears of it before its own tick of the frame, so no peer moves it on in this frame.
    if (oxa && motionFrame == frame) return;
  }
  // Once a frame, whichever container ticks it: the server's copy that a dock takes in the
  // docking pass has had its tick in the satellite layer already.
  if (!oxa || tickFrame != frame) {
    tickFrame = frame;
    OxaBase::tick(t, dt);
  }
  setAngle(PlayerObject::currentViewAngle());
  rotation.z = angle;
  updateXform();
  if (ShipDock* dock = host()) {
    kick.tick(t, dt);
    // The dock moves with the ship, so the end of the glide is renewed each frame; otherwise it
    // would end where the dock once was.
    glide.to = dock->position;
    glide.tick(t, dt);
    PlayerObject* ship = ownerShip();
    const Vector3 along = ship ? ship->heading : Vector3(0, 0, 0);
    // Without an owner ship the heading is zero and the kick moves nothing.
    position = glide.value + along * kick.value;
    position.z = 0.0f;
    updateXform();
    return;
  }
  // Must be noted before the move below: local_install uses it to take this step back.
  stepFrame = frame;
  stepFrom = position;
  position = position + velocity * static_cast<float>(dt);
  position.z = 0.0f;
  updateXform();
  ClientOnlyBlock only;
  if (only.runs() && coronaFrames && !coronaFrames->skins.empty()) {
    // Two frames a second: after 1.7 s the phase is 3.4, which with three skins shows index 3 % 3
    // = 0. The check for an empty list also keeps the modulo from dividing by zero.
    coronaPhase += dt * CORONA_FRAMES_PER_SECOND;
    const size_t frames = coronaFrames->skins.size();
    corona.setSkin(coronaFrames->skins[static_cast<size_t>(coronaPhase) % frames]);
  }
}

// The corona is drawn first, so the body lies over it; a docked satellite has none.
void Satellite::render() {
  if (!host()) {
    corona.position = position;
    corona.updateXform();
    corona.render();
  }
  GameObject::render();
}

void Satellite::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  int32_t stateNumber = state;
  packet->doInt(stateNumber);
  float inState = static_cast<float>(timeInState);
  packet->doHalfFloat(inState);
  OxaBase* dock = pHost.get();
  packet->doPointer2(dock);
  glide.serializeState(packet);
  packet->doHalfFloat(velocity.x);
  packet->doHalfFloat(velocity.y);
  // Everything below applies values that were read; a writer leaves before its own state is
  // touched.
  if (packet->bWriting) return;
  state = stateNumber;
  timeInState = inState;
  // A host of another class would be taken for a dock; it is refused.
  ShipDock* typed = nullptr;
  // A refused reference becomes null, so the satellite then counts as free.
  if (!callArgument<ShipDock>(dock, &typed, "Satellite::serializeState")) typed = nullptr;
  pHost.setTarget(typed);
  velocity.z = 0.0f;
}
