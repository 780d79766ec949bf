#include "engine/net/NetRole.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/ErrorManager.h"
#include "engine/core/FileStream.h"
#include "engine/core/GameRandom.h"
#include "engine/core/LogWarning.h"
#include "engine/core/OneSidedBlock.h"
#include "engine/core/Oxa.h"
#include "engine/core/RPC.h"
#include "engine/core/RootObject.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/core/TextUtils.h"
#include "engine/net/NetConnection.h"
#include "engine/net/NetPlayback.h"
#include "engine/net/OxaNetwork.h"

NetRole::NetRole(OxaNetwork& net, int type, const std::string& ident, const std::string& player, bool server,
                 double ver, double period)
    : NetHost(net, ident, player, type, server, ver), stepPeriod(period) {
  OXA_ASSERT(RuntimeClassManager::getInstance()->classArray.size() < RPCCOUNT);
  nextObjectUID = static_cast<int32_t>(((gameRandom() >> 16) & 0xFF) + 2);
  makeCurrent();
}

NetRole::~NetRole() {
  // The registry does not own its objects, but none of them may outlive the role as
  // "registered": the tree below the role is deleted with it, without NETDELETE.
  // Registered objects outside the tree (taken out with netRemoveChild, or spawned and never
  // placed) belong to the session too: they go with it. Collected first, then deleted, since
  // deleting one also deletes its children.
  std::vector<OxaBase*> orphans;
  for (auto& [uid, object] : objectMap) {
    object->objectUID = -1;
    if (!object->owner) orphans.push_back(object);
  }
  objectMap.clear();
  for (OxaBase* o : spawnedHere)
    if (!o->owner && std::find(orphans.begin(), orphans.end(), o) == orphans.end()) orphans.push_back(o);
  spawnedHere.clear();
  {
    // Held under one parent while they go: an orphan may delete another in its destructor (a
    // dock the satellite it holds), which then leaves the parent's list instead of being
    // deleted twice.
    OxaBase going;
    for (OxaBase* o : orphans) BasicLink::append(o, &going);
  }
  netPlayback.reset();
  recorder.reset();
  if (THEROLE == this) THEROLE = nullptr;
  if (getNetwork().role == this) getNetwork().role = nullptr;
  // The children go now, while the role is still whole and no role is current.
  while (lastChild) delete lastChild;
}

void NetRole::makeCurrent() {
  THEROLE = this;
  getNetwork().role = this;
}

void NetRole::clearCurrent() {
  if (oxa && oxa->pOxaNetwork) oxa->pOxaNetwork->role = nullptr;
  THEROLE = nullptr;
}

// ---- registry ----

void NetRole::registerObject(OxaBase* o, int32_t uid) {
  OXA_ASSERT(!o->isValidUID());
  if (uid > 0) {
    o->objectUID = uid;
    const bool bAdded = objectMap.insert(uid, o);
    OXA_ASSERT(bAdded);
  } else {
    // The counter travels in the session's state (a root's, a savegame's), so damage can make
    // it no id at all (0 and below mean "unregistered", 1 is the root's) or the last one there
    // is. Handing that out would leave an object in the registry that nothing can take back.
    if (nextObjectUID < 2 || nextObjectUID == INT32_MAX) {
      logWarning("NetRole::registerObject", "the next object id %d is not usable; the peers are out of step.",
                 nextObjectUID);
      if (isClient() && quitReason == QUIT_NONE) quitReason = QUIT_DISCONNECTED;
      nextObjectUID = 2;
    }
    // Only a hostile or damaged message (a SPAWNNAMED ahead of our ids) can have taken the
    // next id: the peers are out of step, so the session is given up, but nothing is lost here.
    // One probe for the check and the entry: a spawn registers thousands of objects.
    while (!objectMap.insert(nextObjectUID, o)) {
      logWarning("NetRole::registerObject", "object id %d is already taken; the peers are out of step.", nextObjectUID);
      if (isClient() && quitReason == QUIT_NONE) quitReason = QUIT_DISCONNECTED;
      ++nextObjectUID;
    }
    o->objectUID = nextObjectUID++;
  }
  if (isServer() && !bExecutesOnClient) spawnOnClients(o);
  if (uid == 1) {
    OXA_ASSERT(root == NULL);
    root = o;
    pRootObject = dynamic_cast<RootObject*>(o);
    if (o->owner) BasicLink::remove(o, o->owner);
    addChild(o);
  }
}

void NetRole::unregisterObject(OxaBase* o) {
  if (!o) return;
  OXA_ASSERT(o->isValidUID());
  objectMap.erase(o->objectUID);
  if (o == root) {
    root = nullptr;
    pRootObject = nullptr;
  }
  spawnedHere.erase(o);
  o->objectUID = -1;
}

OxaBase* NetRole::findObject(uint32_t uid) {
  if (uid == 0 || uid > 0x7FFFFFFFu) return nullptr;
  return objectMap.find(static_cast<int32_t>(uid));
}

// ---- writing commands ----

void NetRole::writeCommand(Packet* p, int command) {
  if (!p) p = &outgoing;
  uint8_t code = static_cast<uint8_t>(command);
  p->doBit(code, 0);
  p->doBit(code, 1);
  // The step's own commands are counted when it is sent: a spawn writes tens of thousands,
  // and finding the statistics' bucket reads the clock.
  if (p == &outgoing)
    outgoingCommandCounts[static_cast<size_t>(command & 3)] += 1;
  else if (connection)
    connection->currentStatsBucket()->commandCounts[static_cast<size_t>(command & 3)] += 1;
}

void NetRole::spawnOnClients(OxaBase* o) {
  writeCommand(&outgoing, SPAWNOBJ);
  RuntimeClass* c = o->getRuntimeClass();
  outgoing.doClassID(c);
  uint32_t uid = static_cast<uint32_t>(o->objectUID);
  outgoing.doUInt(uid);
}

void NetRole::queueRPC(RPC* message) {
  writeCommand(&outgoing, RPC_CALL);
  RuntimeClass* c = message->getRuntimeClass();
  outgoing.doClassID(c);
  message->serializeArgs(&outgoing);
  if (c->index >= 0 && c->index < RPCCOUNT) rpcCount[static_cast<size_t>(c->index)] += 1;
}

void NetRole::writeFullState(Packet* p) {
  if (!p) p = &outgoing;
  std::vector<int32_t> ids;
  ids.reserve(objectMap.size());
  for (auto& entry : objectMap) ids.push_back(entry.first);
  std::sort(ids.begin(), ids.end());
  for (int32_t id : ids) {
    writeCommand(p, SPAWNNAMED);
    RuntimeClass* c = objectMap.find(id)->getRuntimeClass();
    p->doClassID(c);
    uint32_t uid = static_cast<uint32_t>(id);
    p->doUInt(uid);
  }
  for (int32_t id : ids) {
    writeCommand(p, COPYOBJ);
    uint32_t uid = static_cast<uint32_t>(id);
    p->doUInt(uid);
    objectMap.find(id)->serializeState(p);
  }
}

void NetRole::postSpawnAll() {
  // A hook may register or unregister objects: walk a copy, in id order (the order the server
  // made them), whatever the registry's slots.
  std::vector<ObjectRegistry::Entry> objects(objectMap.begin(), objectMap.end());
  std::sort(objects.begin(), objects.end());
  for (auto& [id, o] : objects)
    if (o->isValidUID()) o->netPostSpawn();
}

void NetRole::flushOutgoing() {
  sendToAll(&outgoing);
  outgoing.reset();
  if (connection) {
    NetStatsBucket* bucket = connection->currentStatsBucket();
    for (size_t i = 0; i < outgoingCommandCounts.size(); ++i) bucket->commandCounts[i] += outgoingCommandCounts[i];
  }
  outgoingCommandCounts.fill(0);
}

// ---- reading commands ----

void NetRole::processMessage(Packet* message) {
  if (recorder) {
    // The header waits for the first message: by then the host id of the ACCEPT is known,
    // and the generator is in the state the message's commands start from.
    if (bRecorderHeaderPending && !NetPlayback::writeHeader(recorder.get(), hostUID, stepPeriod, random)) {
      logWarning("NetRole::processMessage", "%s", "the recording cannot be written; recording stops.");
      recorder.reset();
    }
    bRecorderHeaderPending = false;
    if (recorder) NetPlayback::record(recorder.get(), message);
  }
  message->objectResolver = this;
  while (message->remaining() > 0) {
    uint8_t code = 0;
    message->doBit(code, 0);
    message->doBit(code, 1);
    if (!message->ok()) return refuseMessage(message, "NetRole::processMessage", message->failure());
    if (!processCommand(message, code & 3)) return;
  }
}

bool NetRole::processCommand(Packet* message, int command) {
  // Clients send remote calls only; what they may call is the calls' business.
  if (isServer() && command != RPC_CALL) {
    refuseMessage(message, "NetRole::processCommand", formatString("command %d from a client", command));
    return false;
  }
  switch (command) {
    case SPAWNOBJ:
      return readSpawn(message, false);
    case SPAWNNAMED:
      return readSpawn(message, true);
    case COPYOBJ:
      return readCopy(message);
    default:
      if (!RPC::receive(message, isServer())) {
        refuseMessage(message, "NetRole::processCommand",
                      message->ok() ? std::string("not a remote call") : message->failure());
        return false;
      }
      return true;
  }
}

bool NetRole::spawnableClass(RuntimeClass* c, Packet* message, const char* function) {
  if (!message->ok()) {
    refuseMessage(message, function, message->failure());
    return false;
  }
  // Replicated classes (the game's and the root object) register under hidden names; the
  // engine's readable-name classes are local services (fonts, devices) a peer must not make.
  if (!c->objectFactory || !c->isKindOf(OxaBase::staticRuntimeClass()) || c->name.empty() || c->name[0] != '_') {
    refuseMessage(message, function, formatString("class '%s' cannot be spawned", c->name.c_str()));
    return false;
  }
  return true;
}

bool NetRole::readSpawn(Packet* message, bool bNamed) {
  const char* function = bNamed ? "NetRole::processCommand(SPAWNNAMED)" : "NetRole::processCommand(SPAWNOBJ)";
  RuntimeClass* c = nullptr;
  message->doClassID(c);
  uint32_t uid = 0;
  message->doUInt(uid);
  if (!spawnableClass(c, message, function)) return false;
  const int32_t id = static_cast<int32_t>(uid);
  if (!bNamed && id != nextObjectUID) {
    refuseMessage(message, function,
                  formatString("Object %s ID should be %d, but is %d.", c->name.c_str(), id, nextObjectUID));
    return false;
  }
  if (id <= 0 || objectMap.count(id) || (id == 1 && root)) {
    refuseMessage(message, function, formatString("object id %d is taken or invalid", id));
    return false;
  }
  OxaBase* o = static_cast<OxaBase*>(c->createObject());
  if (!o) {
    refuseMessage(message, function, formatString("no memory for a '%s'", c->name.c_str()));
    return false;
  }
  spawnedHere.insert(o);
  registerObject(o, bNamed ? id : 0);
  return true;
}

bool NetRole::readCopy(Packet* message) {
  uint32_t uid = 0;
  message->doUInt(uid);
  OxaBase* o = message->ok() ? findObject(uid) : nullptr;
  if (!o) {
    refuseMessage(message, "NetRole::processCommand(COPYOBJ)",
                  message->ok() ? formatString("Could not find object ID %u", uid) : message->failure());
    return false;
  }
  o->serializeState(message);
  if (!message->ok()) {
    refuseMessage(message, "NetRole::processCommand(COPYOBJ)",
                  formatString("state of object %u: %s", uid, message->failure().c_str()));
    return false;
  }
  o->netPostReplicate();
  return true;
}

void NetRole::refuseMessage(Packet* message, const char* function, const std::string& why) {
  ++refusedMessages;
  if (isServer()) {
    Node* from = nullptr;
    for (auto& n : nodes)
      if (n.get() == message->sender) from = n.get();
    logWarning(function, "refused a message from %s: %s; the client is dropped.",
               from ? from->name.c_str() : "an unknown peer", why.c_str());
    if (from) removeNode(from, true);
  } else {
    logWarning(function, "refused a message from the server: %s; the session ends.", why.c_str());
    if (quitReason == QUIT_NONE) quitReason = QUIT_DISCONNECTED;
  }
}

// ---- the frame ----

void NetRole::tick(double, double) {
  makeCurrent();
  dt = oxa ? oxa->getFrameDelta() : 0.0;
  bStepThisFrame = false;
  time += dt;
  if (time >= nextStepTime) {
    ++stepCount;
    bStepThisFrame = true;
    if (nextStepTime + 100.0 * stepPeriod < time) {
      nextStepTime = time + stepPeriod;
    } else {
      while (nextStepTime <= time) nextStepTime += stepPeriod;
    }
  }
  if (bStepThisFrame) {
    if (netPlayback) {
      if (std::unique_ptr<Packet> message = netPlayback->next()) processMessage(message.get());
      if (netPlayback->bFinished && quitReason == QUIT_NONE) quitReason = QUIT_PLAYBACKFINISHED;
    } else {
      service();
    }
  }
  {
    // Each peer ticks its tree by its own frames: what must agree comes from the calls.
    OneSidedBlock frame(isServer() ? OneSidedBlock::SERVER : OneSidedBlock::CLIENT, "the role's tick of its objects");
    OxaBase::tick(time, dt);
  }
  if (bStepThisFrame) {
    flushOutgoing();
    rpcCountLast = rpcCount;
    rpcCount.fill(0);
  }
  clearCurrent();
}

void NetRole::render() {
  makeCurrent();
  OneSidedBlock drawing(isServer() ? OneSidedBlock::SERVER : OneSidedBlock::CLIENT, "drawing");
  OxaBase::render();
  clearCurrent();
}

// ---- quitting ----

std::string NetRole::getQuitText() const {
  struct Reason {
    int32_t reason;
    TextId textId;
  };
  static constexpr Reason reasons[] = {
      {QUIT_DISCONNECTED, tid::QUITDISCONNECTED}, {QUIT_USERQUIT, tid::QUITUSERQUIT},
      {QUIT_GAMEOVER, tid::QUITGAMEOVER},         {QUIT_PLAYBACKFINISHED, tid::QUITPLAYBACKFINISHED},
      {QUIT_EMERGENCY, tid::QUITEMERGENCY},
  };
  TextId chosen = tid::QUITUNKNOWN;
  for (const Reason& r : reasons)
    if (r.reason == quitReason) chosen = r.textId;
  return getText(chosen);
}

// ---- recording and playback ----

void NetRole::startPlayback(const std::string& file) {
  OXA_ASSERT(netPlayback == NULL);
  netPlayback = std::make_unique<NetPlayback>(file, getNetwork().getClock());
  netPlayback->playbackHeader(random, stepPeriod, hostUID);
}

bool NetRole::startRecording(const std::string& file) {
  auto out = std::make_unique<FileStream>(file, FileStream::MODE_WRITE);
  bRecorderHeaderPending = true;
  if (!out->file) {
    logWarning("NetRole::startRecording", "cannot write the recording %s.", file.c_str());
    return false;
  }
  recorder = std::move(out);
  return true;
}
