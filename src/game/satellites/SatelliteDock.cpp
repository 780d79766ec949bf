/*
 * Keeps a mount point beside its ship and manages the one satellite it may hold. Each tick places
 * the dock first and then ticks the satellite, which glides toward the dock's position. Installing
 * moves a satellite out of the satellite layer into the dock's own reference, and a release moves
 * it back. Loading a savegame goes through the same path by creating a free satellite and
 * installing it.
 */
#include "game/satellites/SatelliteDock.h"

#include <cmath>
#include <string>

#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "engine/net/SnapshotPacket.h"
#include "game/app/StoredRange.h"
#include "game/session/GameController.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/core/CallTarget.h"
#include "game/satellites/Satellite.h"

OXA_IMPLEMENT_HIDDEN_CLASS(SatelliteDock, Renderable, makeRegisteredObject<SatelliteDock>)

namespace {

constexpr int32_t BONUS_SATELLITE = 13;
constexpr float SPIN_RATE = 2.0f;  // radians per second while selected
// Written to a savegame for an empty dock; it must stay outside the type numbers, which start at
// 0.
constexpr int32_t NO_SATELLITE = -1;

}  // namespace

OXA_REMOTE_CALL(SatelliteDockConstructRPC, &SatelliteDock::local_construct, CallKind::Replicated, arg::Int<"kind">,
                arg::Object<PlayerInfo, "owner">, arg::Object<ShipDock, "prerequisite">, arg::Point<"offset">)
OXA_REMOTE_CALL(SatelliteDockSetLockedRPC, &SatelliteDock::local_setLocked, CallKind::Replicated, arg::Bit<"locked">)
OXA_REMOTE_CALL(SatelliteDockInstallSatelliteRPC, &SatelliteDock::local_installSatellite, CallKind::Replicated,
                arg::Object<Satellite, "satellite">)

SatelliteDock::SatelliteDock() = default;

// A held satellite is in no container: the dock takes it along.
SatelliteDock::~SatelliteDock() {
  OxaBase* s = satellite.get();
  // The reference is cleared before the destroy, so the dock no longer points at the satellite
  // while it goes.
  satellite.setTarget(nullptr);
  if (s) s->destroy();
}

void SatelliteDock::construct(SatelliteDock* dock, int32_t acceptedKind, PlayerInfo* owner, ShipDock* before,
                              Vector3 dockOffset) {
  SatelliteDockConstructRPC::send(dock, acceptedKind, owner, before, dockOffset);
}

void SatelliteDock::setLocked(SatelliteDock* dock, bool bLock) { SatelliteDockSetLockedRPC::send(dock, bLock); }

void SatelliteDock::installSatellite(SatelliteDock* dock, Satellite* s) {
  SatelliteDockInstallSatelliteRPC::send(dock, s);
}

// An object that is no Satellite becomes null in the cast, and a null install only empties the
// dock.
void SatelliteDock::sendInstallSatellite(OxaBase* s) { installSatellite(this, dynamic_cast<Satellite*>(s)); }

Satellite* SatelliteDock::held() const { return dynamic_cast<Satellite*>(satellite.get()); }

bool SatelliteDock::acceptsKindOf(OxaBase* candidate) const {
  auto* s = dynamic_cast<Satellite*>(candidate);
  return s && s->dockKind == kind;
}

void SatelliteDock::local_construct(int32_t acceptedKind, PlayerInfo* owner, ShipDock* before, Vector3 dockOffset) {
  kind = acceptedKind;
  player.setTarget(owner);
  prerequisite.setTarget(before);
  offset = Vector3(dockOffset.x, dockOffset.y, 0.0f);
}

void SatelliteDock::local_installSatellite(Satellite* s) {
  GameController* gc = GameController::current();
  OxaBase* layer = gc ? gc->satelliteLayer : nullptr;
  // The old satellite is released and back in the layer before the reference is overwritten; after
  // that the dock could no longer reach it.
  if (Satellite* old = held()) {
    Satellite::install(old, nullptr);
    if (layer) netAddChild(layer, old);
  }
  satellite.setTarget(s);
  if (!s) return;
  // Taken out of the layer so that the dock alone ticks and draws it. A satellite with another
  // parent, or none, is left as it is.
  if (layer && s->getParent() == layer) netRemoveChild(layer, s);
  Satellite::install(s, this);
  if (auto* record = dynamic_cast<PlayerInfo*>(player.get())) PlayerInfo::giveBonus(record, BONUS_SATELLITE, s->type);
}

void SatelliteDock::follow() {
  auto* record = dynamic_cast<PlayerInfo*>(player.get());
  auto* ship = record ? dynamic_cast<PlayerObject*>(record->ship.get()) : nullptr;
  if (!ship) return;
  const float a = PlayerObject::currentViewAngle();
  const float c = std::cos(a), s = std::sin(a);
  const Vector3 base = ship->basePosition;
  // A plain rotation of the offset by the view angle: offset (10, 0) at a quarter turn gives (0,
  // 10) from the ship's base position.
  position = Vector3(base.x + offset.x * c - offset.y * s, base.y + offset.x * s + offset.y * c, 0.0f);
  updateXform();
}

void SatelliteDock::tick(double t, double dt) {
  OxaBase::tick(t, dt);
  // Before the satellite's tick below, which reads this position; the other way round the
  // satellite would trail the dock by a frame.
  follow();
  if (dockState == DISPLAY_SELECTED) {
    rotation.z += SPIN_RATE * static_cast<float>(dt);
    updateXform();
  }
  Satellite* s = held();
  if (!s) return;
  s->tick(t, dt);
  // Tested right after its tick, so a satellite that ends there is neither drawn nor ticked again
  // by this dock.
  if (!s->bDeleted) return;
  // Used up: it goes on every peer through the network's deletion.
  satellite.setTarget(nullptr);
  s->destroy();
}

void SatelliteDock::render() {
  Renderable::render();
  if (Satellite* s = held()) s->render();
}

// The order of the fields is the format for both directions. The references pass through untyped
// locals, so that a reader can check their class before the members take them.
void SatelliteDock::serializeState(Packet* packet) {
  OxaBase::serializeState(packet);
  packet->doInt(kind);
  OxaBase* owner = player.get();
  OxaBase* before = prerequisite.get();
  packet->doPointer2(owner);
  packet->doPointer2(before);
  packet->doHalfFloat(offset.x);
  packet->doHalfFloat(offset.y);
  OxaBase* s = satellite.get();
  packet->doPointer2(s);
  packet->doInt(dockState);
  packet->doBool(bLocked);
  if (packet->bWriting) return;
  offset.z = 0.0f;
  // References of another class than their field's are refused, as in the calls.
  PlayerInfo* record = nullptr;
  ShipDock* prior = nullptr;
  // From here on this local hides the method held().
  Satellite* held = nullptr;
  // Each reference is checked by itself: one of the wrong class becomes null and the others still
  // stand.
  player.setTarget(callArgument<PlayerInfo>(owner, &record, "SatelliteDock::serializeState") ? record : nullptr);
  prerequisite.setTarget(callArgument<ShipDock>(before, &prior, "SatelliteDock::serializeState") ? prior : nullptr);
  satellite.setTarget(callArgument<Satellite>(s, &held, "SatelliteDock::serializeState") ? held : nullptr);
  if (dockState < DISPLAY_IDLE || dockState > DISPLAY_SELECTED) {
    logWarning("SatelliteDock::serializeState", "display state %d is outside 1-3; the dock is shown idle.", dockState);
    dockState = DISPLAY_IDLE;
  }
}

void SatelliteDock::serializeSavegame(int32_t, SnapshotPacket* packet) {
  packet->doObjectID(this);
  Satellite* s = held();
  // When reading, this is just a starting value that doInt replaces.
  int32_t satelliteType = s ? s->type : NO_SATELLITE;
  packet->doInt(satelliteType);
  // A failed read stops here too, before the type is used. An empty entry makes no satellite and
  // leaves the dock as it was.
  if (packet->bWriting || !packet->ok() || satelliteType == NO_SATELLITE) return;
  // A savegame is the user's file: a type it should not hold is left out, not fatal.
  static_assert(storedTop(StoredNumber::SATELLITE_TYPE) == Satellite::TYPE_COUNT - 1);
  // Checked before releaseAt, because createByType treats an unknown number as a program error.
  // The assertion above ties the range's top to the type table, so 3 is the highest number that
  // passes.
  if (const std::string problem = storedRangeProblem(StoredNumber::SATELLITE_TYPE, satelliteType); !problem.empty()) {
    logWarning("SatelliteDock::serializeSavegame", "%s; it is left out.", problem.c_str());
    return;
  }
  // The satellite starts free in the layer at the dock's position, and the install then moves it
  // from there into the dock.
  installSatellite(this, Satellite::releaseAt(satelliteType, position));
}
