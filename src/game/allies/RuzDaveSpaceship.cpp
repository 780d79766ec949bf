#include "game/allies/RuzDaveSpaceship.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameRandom.h"
#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/core/GameMath.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/effects/FlareSprite.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/projectiles/BulletFast.h"
#include "game/session/GameField.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"

OXA_IMPLEMENT_HIDDEN_CLASS(RuzDaveSpaceship, Enemy, makeRegisteredObject<RuzDaveSpaceship>)

OXA_REMOTE_CALL(RuzDaveSpaceshipEnterRPC, &RuzDaveSpaceship::local_enter, CallKind::Replicated,
                arg::Object<PlayerInfo, "owner">)
OXA_REMOTE_CALL(RuzDaveSpaceshipFlyToRPC, &RuzDaveSpaceship::local_flyTo, CallKind::Replicated, arg::Point<"from">,
                arg::Point<"to">)
OXA_REMOTE_CALL(RuzDaveSpaceshipFireRPC, &RuzDaveSpaceship::local_fire, CallKind::Replicated, arg::Point<"at">,
                arg::SharedHalf<"angle">)
// The stage entries travel as the state changes themselves; the call is registered all the same.
OXA_REMOTE_CALL(RuzDaveSpaceshipOnStateChangeRPC, &RuzDaveSpaceship::local_onStateChange, CallKind::Replicated)

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float HALF_PI = PI / 2.0f;
// Below the play field, out of sight, until the ship takes its place.
const Vector3 WAITING_PLACE{0.0f, -5.0f * 600.0f, 0.0f};
// The unlockable that gives the players this ship's look; the wingman then wears theirs.
constexpr int UNLOCKABLE_HENSOLO_SHIP = 12;
// The exhaust: frame 2 of the flames, tinted orange.
constexpr int EXHAUST_FRAME = 2;
constexpr uint32_t EXHAUST_COLOUR = 0xFFFF8000;
// The eased progress (1 - cos(pi t)) / 2 of a hop.
constexpr int32_t HOP_EASING = 5;
// Where a flight's spot may lie, seen from the owner's ship: behind it along the view, up to
// 7 pi / 16 off straight back either way.
constexpr float BACK_FROM = 9.0f * PI / 16.0f;
constexpr float BACK_WIDTH = 7.0f * PI / 8.0f;

GameField* controller() { return GameField::current(); }
// The heading of the view as a half float carries it: a client whose view came by a state copy
// holds the server's heading rounded so, and the places and flights every peer works out from
// it must agree.
float viewAngleNow() {
  const GameField* gc = controller();
  return halfFloatValue(gc ? gc->viewAngle.value : HALF_PI);
}
bool playersWearTheWingmansLook() {
  const GameField* gc = controller();
  return gc && gc->unlockables[UNLOCKABLE_HENSOLO_SHIP];
}
Vector3 inFrame(Vector3 at, Vector3 offset, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return Vector3(at.x + offset.x * c - offset.y * s, at.y + offset.x * s + offset.y * c, 0.0f);
}

}  // namespace

const Stage<RuzDaveSpaceship> RuzDaveSpaceship::STAGES[] = {
    {IDLE, "idle"},
    {TAKE_POSITION, "take position", &RuzDaveSpaceship::takePosition, HOP, FLIGHT_SECONDS},
    {HOP, "hop", &RuzDaveSpaceship::hop},
    {VOLLEY, "volley", &RuzDaveSpaceship::volley},
};

RuzDaveSpaceship::RuzDaveSpaceship() : stages(this, STAGES) {
  bCountsInStatistics = false;
  bPrimary = false;
  model.updateSkin(SpaceshipModel::STYLE_HENSOLO);
  model.owner = this;
  model.colorizeExhaust(EXHAUST_FRAME, EXHAUST_COLOUR);
  model.setTilt(0.0f);
}

void RuzDaveSpaceship::enter(RuzDaveSpaceship* ship, PlayerInfo* owner) { RuzDaveSpaceshipEnterRPC::send(ship, owner); }

void RuzDaveSpaceship::flyTo(RuzDaveSpaceship* ship, Vector3 from, Vector3 to) { RuzDaveSpaceshipFlyToRPC::send(ship, from, to); }

void RuzDaveSpaceship::fire(RuzDaveSpaceship* ship, Vector3 at, float angle) { RuzDaveSpaceshipFireRPC::send(ship, at, angle); }

PlayerInfo* RuzDaveSpaceship::ownerRecord() const { return dynamic_cast<PlayerInfo*>(playerOwner.get()); }

PlayerObject* RuzDaveSpaceship::ownerShipInPlay() const {
  const PlayerInfo* owner = ownerRecord();
  auto* ship = owner ? dynamic_cast<PlayerObject*>(owner->ship.get()) : nullptr;
  return ship && ship->state == PlayerObject::STATE_ALIVE ? ship : nullptr;
}

std::array<Vector3, 4> RuzDaveSpaceship::volleyOffsets(int32_t volleysLeft) {
  const float wider = (volleysLeft & 1) != 0 ? 2.0f : -2.0f;
  const float front = 10.0f + wider, back = 18.0f + wider;
  return {Vector3(10.0f, front, 0.0f), Vector3(10.0f, -front, 0.0f), Vector3(-15.0f, back, 0.0f),
          Vector3(-15.0f, -back, 0.0f)};
}

void RuzDaveSpaceship::local_enter(PlayerInfo* owner) {
  Enemy::local_construct();
  GameObject::setPlayerOwner(this, owner);
  MoverSequence::placeAt(getMoverSequence(), WAITING_PLACE, 0.0f, nullptr);
  stages.go(TAKE_POSITION, ENTRY_DELAY);
}

void RuzDaveSpaceship::local_onStateChange() { stages.enter(); }

void RuzDaveSpaceship::takePosition() {
  const GameField* gc = controller();
  const EdgeRect view = gc ? gc->getPlayfieldBounds() : getPlayfieldBounds();
  const float viewAngle = viewAngleNow();
  // Just outside the edge of the view behind the players, facing up the view.
  const Vector3 edge = projectToRectEdge(&view, 0.0f, 0.0f, 0.0f, viewAngle + PI) * 1.2f;
  MoverSequence::placeAt(getMoverSequence(), edge, viewAngle, nullptr);
}

void RuzDaveSpaceship::hop() {
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      bFireRequested = false;
      // Without its owner's ship in play the ship stays where its last flight ended.
      if (const PlayerObject* ship = ownerShipInPlay()) {
        const Vector3 from = ship->position;
        const float a = viewAngleNow() + BACK_FROM + gameRandomFraction() * BACK_WIDTH;
        const Vector3 to(from.x + HOP_DISTANCE * std::cos(a), from.y + HOP_DISTANCE * std::sin(a), 0.0f);
        flyTo(this, from, to);
      }
    }
  }
  // Drawn on every peer at every hop, flown or not, so the shared generator stays in step.
  shotsLeft = static_cast<int32_t>(netRole()->random.getI(4)) + 2;
  stages.go(VOLLEY, FLIGHT_SECONDS);
}

void RuzDaveSpaceship::volley() {
  {
    ServerOnlyBlock only;
    if (only.runs() && bFireRequested) fire(this, position, rotation.z);
  }
  shotsLeft -= 1;
  if (shotsLeft > 0) stages.goAfresh(VOLLEY, VOLLEY_GAP);
  else stages.go(HOP, REST_SECONDS);
}

void RuzDaveSpaceship::local_flyTo(Vector3 from, Vector3 to) {
  const Vector3 at = position;
  const float dx = to.x - at.x, dy = to.y - at.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  // It leaves away from its owner's ship and arrives moving up the view.
  const float away = std::atan2(from.y - at.y, from.x - at.x) + PI;
  const float forward = viewAngleNow();
  auto* path = spawn<MoverPath>(nullptr, [](MoverPath* p) { MoverProgress::setSpeed(p, 1.0f, true); });
  MoverProgress::setEasing(path, HOP_EASING);
  MoverPath::addPoint(path, at.x, at.y, d * std::cos(away), d * std::sin(away));
  MoverPath::addPoint(path, to.x, to.y, d * std::cos(forward), d * std::sin(forward));
  MoverSequence::addMover(getMoverSequence(), path);
}

void RuzDaveSpaceship::local_fire(Vector3 at, float angle) {
  GameField* gc = controller();
  PlayerInfo* owner = ownerRecord();
  for (const Vector3& offset : volleyOffsets(shotsLeft)) {
    const Vector3 from = inFrame(at, offset, angle);
    spawn<BulletMachineGunAlt>(gc ? gc->playerShotLayer : nullptr, [&](BulletMachineGunAlt* bullet) {
      BulletFast::launch(bullet, owner, from, angle, BULLET_SPEED);
    });
  }
  ClientOnlyBlock only;
  if (!only.runs()) return;
  const bool swapped = playersWearTheWingmansLook();
  if (swapped) GameObject::playSoundRandomPitch(findSound("machinegunSound"), at, -0.25f, -0.25f);
  else GameObject::playSoundRandomPitch(findSound("bulletRuzDaveSound"), at, 0.0f, 0.0f);
  Skin* skin = findSkin("flareMy:0");
  if (!gc || !gc->flareLayer || !skin) return;
  const Vector3 muzzle = inFrame(at, Vector3(10.0f, 0.0f, 0.0f), angle);
  BasicLink::append(new FlareSprite(skin, muzzle.x, muzzle.y, 0.0f, swapped ? 0xFFFFFF80 : 0xFFFF4000,
                                    swapped ? 1.0f : 2.0f, 12.0),
                    gc->flareLayer);
}

void RuzDaveSpaceship::tick(double t, double dt) {
  stages.frame(dt, [&] {
    Enemy::tick(t, dt);
    MoverSequence* sequence = getMoverSequence();
    if (sequence) sequence->tick(t, dt);
    {
      ServerOnlyBlock only;
      // An empty owner link fires nothing.
      const PlayerInfo* owner = ownerRecord();
      if (only.runs() && owner && owner->bFireHeld) bFireRequested = true;
    }
    {
      ClientOnlyBlock only;
      if (only.runs()) {
        if (sequence) tiltTowardFlight(dt);
        model.setTilt(tilt);
        model.tick(t, dt);
      }
    }
    // The ship points up the view, whatever its path does.
    rotation = Vector3(0.0f, 0.0f, viewAngleNow());
    if (sequence) position = sequence->position;
    updateXform();
    model.position = position;
    model.rotation = rotation;
    model.updateXform();
  });
}

void RuzDaveSpaceship::tiltTowardFlight(double dt) {
  const float step = TILT_RATE * static_cast<float>(dt);
  const float c = std::cos(getMoverSequence()->rotation);
  if (c > 0.001f) tilt += step;
  else if (c < -0.001f) tilt -= step;
  else if (tilt > 0.0f) tilt = std::max(0.0f, tilt - step);
  else tilt = std::min(0.0f, tilt + step);
  tilt = std::clamp(tilt, -1.0f, 1.0f);
}

void RuzDaveSpaceship::render() {
  Enemy::render();
  model.render();
}

void RuzDaveSpaceship::serializeState(Packet* packet) {
  Enemy::serializeState(packet);
  const StageTimelineBase::Copy stage = stages.copy(packet);
  int32_t volleys = shotsLeft;
  packet->doInt(volleys);
  if (packet->bWriting || !packet->ok()) return;
  // Checked whole before any of it is taken.
  if (!stages.fits(packet, stage, "RuzDaveSpaceship::serializeState")) return;
  if (volleys < 0 || volleys > MOST_VOLLEYS) {
    logWarning("RuzDaveSpaceship::serializeState", "%d volleys left refused; the copy is not taken.", volleys);
    packet->fail("volleys left out of range");
    return;
  }
  stages.take(stage);
  shotsLeft = volleys;
}

void RuzDaveSpaceship::netPostReplicate() {
  Enemy::netPostReplicate();
  // Never the players' own look.
  model.updateSkin(playersWearTheWingmansLook() ? SpaceshipModel::STYLE_CLASSIC : SpaceshipModel::STYLE_HENSOLO);
  model.updateExhaust(0.5f);
}
