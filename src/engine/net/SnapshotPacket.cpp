#include "engine/net/SnapshotPacket.h"

#include <unordered_set>

#include "engine/core/RuntimeClass.h"
#include "engine/core/TextUtils.h"
#include "engine/net/NetRole.h"

SnapshotPacket::SnapshotPacket(int32_t size) : Packet(FLAG_SNAPSHOT, size) {}

SnapshotPacket::~SnapshotPacket() {
  if (ok()) return;
  // A refused snapshot leaves nothing behind: what it registered leaves the registry, and
  // what hangs nowhere is deleted (with the children it holds).
  NetRole* role = NetRole::current();
  std::unordered_set<OxaBase*> made;
  for (auto& m : met) {
    OxaBase* o = m->ref.get();
    if (!o || !m->bMade) continue;
    made.insert(o);
    if (m->bRegistered && role && o->isValidUID()) role->unregisterObject(o);
  }
  // Their links are cut first, quietly: a destructor that destroys what its links name must
  // reach neither an object the session already had nor one deleted here already.
  auto madeHere = [&](OxaBase* holder) { return made.count(holder) != 0; };
  for (auto& m : met)
    if (OxaBase* o = m->ref.get()) o->referrers.forgetHeldBy(madeHere);
  for (auto& m : met) {
    OxaBase* o = m->ref.get();
    if (o && m->bMade && !o->owner) delete o;
  }
}

SnapshotPacket::Met* SnapshotPacket::meet(uint32_t id, OxaBase* o, bool made) {
  met.push_back(std::make_unique<Met>(o, made));
  idToObject[id] = met.back().get();
  return met.back().get();
}

bool SnapshotPacket::doPointer2(OxaBase*& object) {
  if (bWriting) {
    uint32_t id = 0;
    if (!object) {
      doUInt(id);
      return false;
    }
    auto found = objectToId.find(object);
    if (found != objectToId.end()) {
      id = found->second;
      doUInt(id);
      return true;
    }
    id = nextId++;
    objectToId[object] = id;
    doUInt(id);
    RuntimeClass* c = object->getRuntimeClass();
    doClassID(c);
    object->serializeState(this);
    bool bRegistered = object->isValidUID();
    doBool(bRegistered);
    return true;
  }
  uint32_t id = 0;
  doUInt(id);
  object = nullptr;
  if (id == 0 || !ok()) return false;
  auto found = idToObject.find(id);
  if (found != idToObject.end()) {
    // One that reading has let go again is no object any more.
    object = found->second->ref.get();
    return object != nullptr;
  }
  return readObject(id, object);
}

bool SnapshotPacket::readObject(uint32_t id, OxaBase*& object) {
  RuntimeClass* c = nullptr;
  doClassID(c);
  if (!ok()) return false;
  // As for spawns: only replicated (hidden-name) object classes, never an engine service.
  if (!c->objectFactory || !c->isKindOf(OxaBase::staticRuntimeClass()) || c->name.empty() || c->name[0] != '_') {
    fail(formatString("class '%s' cannot be restored", c->name.c_str()));
    return false;
  }
  if (depth >= MAX_DEPTH) {
    fail("objects nested too deeply");
    return false;
  }
  OxaBase* o = static_cast<OxaBase*>(c->createObject());
  if (!o) {
    fail("out of memory");
    return false;
  }
  // Met before its state is read: references back to it from inside resolve to it.
  Met* m = meet(id, o, true);
  ++depth;
  o->serializeState(this);
  --depth;
  bool bRegistered = false;
  doBool(bRegistered);
  if (!ok()) return false;
  if (!m->ref.get()) return false;  // its own state let it go
  if (bRegistered) {
    o->netPostReplicate();
    o->netPostSpawn();
    if (NetRole* role = NetRole::current()) {
      role->registerObject(o);
      m->bRegistered = true;
    }
  }
  object = o;
  return true;
}

void SnapshotPacket::doObjectID(OxaBase* o) {
  uint32_t id = 0;
  if (bWriting) {
    if (!objectToId.count(o)) {
      id = nextId++;
      objectToId[o] = id;
    }
    doUInt(id);
    return;
  }
  doUInt(id);
  if (ok() && !idToObject.count(id)) meet(id, o, false);
}
