#include "engine/net/SnapshotPacket.h"

#include "engine/core/RuntimeClass.h"
#include "engine/core/TextUtils.h"
#include "engine/net/NetRole.h"

SnapshotPacket::SnapshotPacket(int32_t size) : Packet(FLAG_SNAPSHOT, size) {}

SnapshotPacket::~SnapshotPacket() {
  if (!ok()) {
    // A refused snapshot leaves nothing behind: what it registered leaves the registry, and
    // what hangs nowhere is deleted (with the children it holds).
    if (auto* role = dynamic_cast<NetRole*>(THEROLE))
      for (OxaBase* o : registered)
        if (o->isValidUID()) role->unregisterObject(o);
    std::vector<OxaBase*> orphans;
    for (OxaBase* o : created)
      if (!o->owner) orphans.push_back(o);
    for (OxaBase* o : orphans) delete o;
  }
  objectToId.clear();
  idToObject.clear();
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
    object = found->second;
    return true;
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
  created.push_back(o);
  // Entered before its state is read: references back to it from inside resolve to it.
  idToObject[id] = o;
  ++depth;
  o->serializeState(this);
  --depth;
  bool bRegistered = false;
  doBool(bRegistered);
  if (!ok()) return false;
  if (bRegistered) {
    o->netPostReplicate();
    o->netPostSpawn();
    if (auto* role = dynamic_cast<NetRole*>(THEROLE)) {
      role->registerObject(o);
      registered.push_back(o);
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
  if (ok() && !idToObject.count(id)) idToObject[id] = o;
}
