// Every declared remote call of the program, as a hostile peer would send it. Each call is taken
// from its declaration: its honest form reads cleanly; sent to an object of another class than
// its body's, from the side that may not send it, with any argument at a value the declaration
// refuses (past either end of its range, a huge count, a float that is no number, an object of
// no class the call names) or to an object the receiver does not know, it is refused with its
// one "WARNING: " line, and neither peer's registry nor generator changes. A new call needs no
// test of its own for these. What each call runs on and takes stays as tests/app/calls/declared.txt
// lists it: a widened range, a body moved to a base class, must be deliberate (run with
// BVM_WRITE_GOLDEN=1 to write the listing again, then review the difference).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GoldenListing.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RuntimeClass.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/net/NetTestSupport.h"
#include "engine/net/Packet.h"
#include "engine/net/RoleTestObjects.h"
#include "engine/net/RoleTestSupport.h"

namespace {

// The objects the written calls name, found by their ids as a peer's role would find them.
class Objects : public PacketObjectResolver {
 public:
  OxaBase* findObject(uint32_t uid) override {
    auto found = byId.find(uid);
    return found == byId.end() ? nullptr : found->second;
  }
  std::map<uint32_t, OxaBase*> byId;
};

// A server and a client holding the same objects: one of each class a call runs on (where the
// class or one below it can be made), and a thing of no class any call names but the root's.
class ProgramCallsTest : public testing::Test {
 protected:
  static constexpr int32_t STRANGER = 2;
  static constexpr int32_t ABSENT = 4242;

  void SetUp() override {
    RuntimeClassManager* m = RuntimeClassManager::getInstance();
    m->build();
    for (roletest::BareRole* peer : {&server, &client}) {
      peer->registerObject(new roletest::TestRoot(), 1);
      peer->registerObject(new roletest::Thing(), STRANGER);
      peer->random.seed(20260101);
    }
    int32_t uid = 10;
    for (RuntimeClass* c : m->classArray) {
      std::unique_ptr<RPC> probe(c->messageFactory && c->bListed ? c->createMessage() : nullptr);
      auto* call = dynamic_cast<DeclaredCallBase*>(probe.get());
      if (!call) continue;
      calls.push_back(c);
      RuntimeClass* target = call->targetClass();
      if (targetIds.count(target)) continue;
      targetIds[target] = 0;
      RuntimeClass* made = makeableKindOf(target);
      if (!made) continue;
      targetIds[target] = uid;
      for (roletest::BareRole* peer : {&server, &client})
        peer->registerObject(static_cast<OxaBase*>(made->createObject()), uid);
      ++uid;
    }
    logRead = env.log().size();
  }
  void TearDown() override {
    for (roletest::BareRole* peer : {&server, &client}) {
      std::vector<OxaBase*> objects;
      for (auto& entry : peer->objectMap) objects.push_back(entry.second);
      for (OxaBase* o : objects) {
        peer->unregisterObject(o);
        delete o;
      }
    }
    THEROLE = nullptr;
  }

  // The class itself when it can be made, else the first class below it that can.
  static RuntimeClass* makeableKindOf(RuntimeClass* target) {
    if (target->objectFactory) return target;
    for (RuntimeClass* c : RuntimeClassManager::getInstance()->classArray)
      if (c->objectFactory && c->isKindOf(target)) return c;
    return nullptr;
  }

  // A peer's registry (each object's id, class, parent and state) and its generator.
  static std::string snapshot(roletest::BareRole& peer) {
    peer.makeCurrent();
    std::vector<ObjectRegistry::Entry> objects(peer.objectMap.begin(), peer.objectMap.end());
    std::sort(objects.begin(), objects.end());
    std::string s;
    char b[4];
    Packet state(Packet::FLAG_NETWORK);
    for (auto& [id, o] : objects) {
      OxaBase* parent = o->getParent();
      s += std::to_string(id) + " " + o->getRuntimeClass()->name + " in " +
           std::to_string(parent ? parent->objectUID : 0) + ":";
      state.reset();
      o->serializeState(&state);
      for (int32_t i = 0; i < state.size(); ++i) {
        std::snprintf(b, sizeof b, "%02x", state.data()[i]);
        s += b;
      }
      s += "\n";
    }
    NetRandom generator = peer.random;
    for (int i = 0; i < 4; ++i) s += std::to_string(generator.next()) + " ";
    return s + "next " + std::to_string(peer.nextObjectUID);
  }

  // The log's lines written since the last look (read from there on: the log grows by a few
  // thousand lines).
  std::string newLog() {
    std::ifstream in(env.logger->getLogPath(), std::ios::binary);
    in.seekg(static_cast<std::streamoff>(logRead));
    std::stringstream fresh;
    fresh << in.rdbuf();
    logRead += fresh.str().size();
    return fresh.str();
  }

  // The call of class c as `write` writes it (false when it writes nothing), sent by one peer
  // and read by the other: whether the reading took the packet.
  bool send(roletest::BareRole& from, roletest::BareRole& to, RuntimeClass* c,
            const std::function<bool(Packet&, DeclaredCallBase&)>& write, bool* bWritten = nullptr) {
    from.makeCurrent();
    Packet p(Packet::FLAG_NETWORK, 256);
    p.doClassID(c);
    std::unique_ptr<RPC> message(c->createMessage());
    const bool bAny = write(p, *static_cast<DeclaredCallBase*>(message.get()));
    if (bWritten) *bWritten = bAny;
    if (!bAny) return false;
    p.rewindToRead();
    to.makeCurrent();
    const bool bRead = RPC::receive(&p, to.isServer());
    return bRead && p.ok();
  }

  // The one line the case must leave in the log, and nothing else warned of.
  void expectOnlyWarning(const std::string& line, const std::string& what) {
    const std::string fresh = newLog();
    int warnings = 0;
    for (size_t at = fresh.find("WARNING: "); at != std::string::npos; at = fresh.find("WARNING: ", at + 1)) ++warnings;
    EXPECT_EQ(warnings, 1) << what << ":\n" << fresh;
    EXPECT_NE(fresh.find(line), std::string::npos) << what << ": no \"" << line << "\" in:\n" << fresh;
  }

  nettest::NetEngine env;
  roletest::BareRole server{*env.network, true};
  roletest::BareRole client{*env.network, false};
  std::vector<RuntimeClass*> calls;
  // The id of the object of each target class on both peers; 0 where none can be made.
  std::map<RuntimeClass*, int32_t> targetIds;
  size_t logRead = 0;
};

}  // namespace

TEST_F(ProgramCallsTest, EveryDeclaredCallRefusesWhatAHostilePeerSends) {
  const std::string serverBefore = snapshot(server), clientBefore = snapshot(client);
  int refusals = 0, wrongClass = 0, withTarget = 0;
  for (RuntimeClass* c : calls) {
    SCOPED_TRACE(c->cppName);
    std::unique_ptr<RPC> probe(c->createMessage());
    auto* call = static_cast<DeclaredCallBase*>(probe.get());
    RuntimeClass* targetClass = call->targetClass();
    const int32_t targetId = targetIds[targetClass];
    withTarget += targetId != 0;
    // The side the call honestly comes from and the one that reads it.
    const bool bRequest = call->bClientMayCall;
    roletest::BareRole& sender = bRequest ? client : server;
    roletest::BareRole& reader = bRequest ? server : client;
    roletest::BareRole& wrongSender = bRequest ? server : client;
    roletest::BareRole& wrongReader = bRequest ? client : server;
    // The target as the sender holds it: the object of the body's class, else the stranger.
    auto target = [&](roletest::BareRole& peer) { return peer.findObject(uint32_t(targetId ? targetId : STRANGER)); };

    {
      // The honest form of the call reads back whole, its target found.
      Objects objects;
      objects.byId = {{uint32_t(STRANGER), server.findObject(STRANGER)}};
      Packet honest(Packet::FLAG_NETWORK);
      call->target = server.findObject(STRANGER);
      call->serializeArgs(&honest);
      honest.rewindToRead();
      honest.objectResolver = &objects;
      std::unique_ptr<RPC> readBack(c->createMessage());
      readBack->serializeArgs(&honest);
      EXPECT_TRUE(honest.ok()) << "refuses its own honest form: " << honest.failure();
      EXPECT_EQ(readBack->target, server.findObject(STRANGER));
    }
    if (!server.findObject(STRANGER)->getRuntimeClass()->isKindOf(targetClass)) {
      ++wrongClass;
      EXPECT_TRUE(send(sender, reader, c, [&](Packet& p, DeclaredCallBase& m) {
        m.target = sender.findObject(STRANGER);
        m.serializeArgs(&p);
        return true;
      }));
      expectOnlyWarning("WARNING: " + c->cppName + "::execute(): the target is not of the call's class; call dropped.",
                        "to an object of another class");
    }
    EXPECT_TRUE(send(wrongSender, wrongReader, c, [&](Packet& p, DeclaredCallBase& m) {
      m.target = target(wrongSender);
      m.serializeArgs(&p);
      return true;
    }));
    expectOnlyWarning(bRequest ? "WARNING: RPC::receive(): dropped '" + c->name + "' from the server, which only the server runs."
                               : "WARNING: RPC::receive(): dropped '" + c->name + "' from a client that may not call it.",
                      "from the wrong side");
    for (int field = 0; field < call->fieldCount(); ++field) {
      for (int k = 0;; ++k) {
        bool bWritten = false;
        const bool bTaken = send(
            sender, reader, c,
            [&](Packet& p, DeclaredCallBase& m) {
              m.target = target(sender);
              return m.writeRefusedArgument(&p, field, k, sender.findObject(STRANGER));
            },
            &bWritten);
        if (!bWritten) break;
        ++refusals;
        EXPECT_FALSE(bTaken) << "took refused value " << k << " of " << call->fieldName(field);
        expectOnlyWarning("WARNING: " + c->cppName + "::serializeArgs(): " + call->fieldName(field) + " ",
                          std::string("refused value ") + std::to_string(k) + " of " + call->fieldName(field));
      }
    }
    EXPECT_TRUE(send(sender, reader, c, [&](Packet& p, DeclaredCallBase& m) {
      roletest::Thing gone;
      gone.objectUID = ABSENT;
      m.target = &gone;
      m.serializeArgs(&p);
      gone.objectUID = 0;
      return true;
    }));
    expectOnlyWarning("WARNING: RPC::receive(): skipped '" + c->name + "' for object " + std::to_string(ABSENT) +
                          ", which is not here.",
                      "to an object not there");
    EXPECT_EQ(snapshot(server), serverBefore);
    EXPECT_EQ(snapshot(client), clientBefore);
    if (HasFailure()) break;
  }
  // The program declares its calls this way; they have limits to test and bodies of classes
  // that can be made here.
  EXPECT_GT(calls.size(), 400u);
  EXPECT_GT(refusals, 500);
  EXPECT_GT(wrongClass, 400);
  EXPECT_GT(withTarget, 400);
}

TEST(ProgramCalls, EachCallKeepsItsKindTargetAndLimits) {
  RuntimeClassManager* m = RuntimeClassManager::getInstance();
  m->build();
  std::vector<std::string> lines;
  for (RuntimeClass* c : m->classArray) {
    std::unique_ptr<RPC> probe(c->messageFactory && c->bListed ? c->createMessage() : nullptr);
    auto* call = dynamic_cast<DeclaredCallBase*>(probe.get());
    if (!call) continue;
    std::string line = c->cppName + (call->bClientMayCall ? " request" : !call->bOnServer ? " effect" : " replicated") +
                       " on " + call->targetClass()->cppName;
    for (int field = 0; field < call->fieldCount(); ++field)
      line += std::string("; ") + call->fieldName(field) + ": " + call->fieldLimits(field);
    lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  std::string listing;
  for (const std::string& line : lines) listing += line + "\n";
  expectGoldenListing(std::string(BVM_SOURCE_DIR) + "/tests/app/calls/declared.txt", listing);
}
