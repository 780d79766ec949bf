#pragma once
// What the tests of the waves' own messages share: each named message registered under its
// hidden name, running on every peer, never a client's to send and carrying nothing but its
// target; each named wave class making a wave; and a table of forged calls (a client's, or to
// no target or one of another class), each dropped with one warning and running nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RuntimeClassManager.h"
#include "game/HostileCallTest.h"
#include "game/session/Wave.h"

namespace wavetest {

// A class by its name and the id it is registered under: its name's hash unless given.
struct Registered {
  Registered(const char* n) : name(n), id(hashClassName(n)) {}
  Registered(const char* n, uint32_t i) : name(n), id(i) {}
  const char* name;
  uint32_t id;
};

inline void expectOwnLifecycleMessages(std::initializer_list<Registered> messages) {
  RuntimeClassManager* m = RuntimeClassManager::getInstance();
  m->build();
  for (const Registered& r : messages) {
    SCOPED_TRACE(r.name);
    RuntimeClass* rc = m->findById(r.id);
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->cppName, r.name);
    EXPECT_EQ(rc->name, RuntimeClass::hiddenName(r.id));
    EXPECT_EQ(rc->parent, RPC::staticRuntimeClass());
    std::unique_ptr<RPC> message(rc->createMessage());
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->bOnServer);
    EXPECT_TRUE(message->bOnClient);
    EXPECT_FALSE(message->bClientMayCall);
    EXPECT_EQ(message->target, nullptr);
    PropertyContainer view("", 0);
    message->describeArgs(&view);
    EXPECT_EQ(view.firstChild, nullptr);
  }
}

inline void expectWaveClasses(std::initializer_list<Registered> waves) {
  RuntimeClassManager* m = RuntimeClassManager::getInstance();
  m->build();
  for (const Registered& r : waves) {
    SCOPED_TRACE(r.name);
    RuntimeClass* rc = m->findById(r.id);
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->cppName, r.name);
    EXPECT_EQ(rc->name, RuntimeClass::hiddenName(r.id));
    EXPECT_TRUE(rc->isKindOf(Wave::staticRuntimeClass()));
    std::unique_ptr<BasicLink> made(rc->createObject());
    EXPECT_NE(dynamic_cast<Wave*>(made.get()), nullptr);
  }
}

// Waves that keep the base's start: no start message of their own under any id.
inline void expectBaseStart(std::initializer_list<const char*> waves) {
  RuntimeClassManager* m = RuntimeClassManager::getInstance();
  m->build();
  for (const char* wave : waves)
    EXPECT_EQ(m->findByName(std::string(wave) + "StartWaveRPC"), nullptr) << wave << ": the base's start";
}

// The wave W as it is, counting the starts and scripts it is asked to run in place of running
// them; registered under the hidden id Id, below W.
template <class W, uint32_t Id>
class CountingProbe : public W {
 public:
  RuntimeClass* getRuntimeClass() const override { return &runtimeClass; }
  static RuntimeClass* staticRuntimeClass() { return &runtimeClass; }
  void local_startWave() override { ++starts; }
  void local_createWave() override { ++scripts; }
  int starts = 0, scripts = 0;

 private:
  static inline RuntimeClass runtimeClass{RuntimeClass::hiddenName(Id), Id, makeRegisteredObject<CountingProbe>,
                                          W::staticRuntimeClass()};
};

struct ForgedCall {
  const char* message;
  OxaBase* target;
  bool bFromClient;
};

class WaveHostileCallTest : public hostilecall::HostileCallTest {
 protected:
  // What the waves under test were asked for, on the server or the client.
  virtual int calls() = 0;

  void expectDropped(std::initializer_list<ForgedCall> cases) { expectDropped(std::vector<ForgedCall>(cases)); }
  void expectDropped(const std::vector<ForgedCall>& cases) {
    for (const ForgedCall& c : cases) {
      SCOPED_TRACE(std::string(c.message) + (c.bFromClient ? " from a client" : " to a wrong target"));
      const int before = env.countInLog("WARNING: ");
      if (c.bFromClient)
        deliverFromClient(c.message, c.target);
      else
        deliver(c.message, c.target, {});
      EXPECT_EQ(env.countInLog("WARNING: ") - before, 1);
      EXPECT_EQ(calls(), 0);
    }
  }
};

// The forged-call check of a wave probe that counts the runs of its own messages in `starts`,
// `scripts` and `ends` (those it has): each named message from a client, to no target, to an
// object of another class or to a wave of another class is dropped with one warning; the honest
// ones from the server run once each on the client and never on the server.
template <class Probe>
class ProbeHostileCallTest : public WaveHostileCallTest {
 protected:
  void registerTargets() override {
    wave = new Probe();
    server.registerObject(wave);
    otherWave = new Wave();
    server.registerObject(otherWave);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  static std::vector<int> counters(const Probe* p) {
    std::vector<int> runs;
    if constexpr (requires { p->starts; }) runs.push_back(p->starts);
    if constexpr (requires { p->scripts; }) runs.push_back(p->scripts);
    if constexpr (requires { p->ends; }) runs.push_back(p->ends);
    return runs;
  }
  int calls() override {
    int n = 0;
    for (int c : counters(wave)) n += c;
    for (int c : counters(onClient(wave))) n += c;
    return n;
  }
  void expectOnlyTheServersCallsRun(std::initializer_list<const char*> messages) {
    std::vector<ForgedCall> cases;
    for (const char* m : messages)
      for (OxaBase* target : {thing, static_cast<OxaBase*>(nullptr), static_cast<OxaBase*>(otherWave)})
        cases.push_back({m, target, false});
    for (const char* m : messages) cases.push_back({m, wave, true});
    expectDropped(cases);
    const int before = env.countInLog("WARNING: ");
    for (const char* m : messages) deliver(m, wave, {});
    for (int c : counters(onClient(wave))) EXPECT_EQ(c, 1) << "each message runs once on the client";
    EXPECT_EQ(calls(), int(messages.size())) << "the server runs none it did not send";
    EXPECT_EQ(env.countInLog("WARNING: "), before);
  }
  Probe* wave = nullptr;
  Wave* otherWave = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace wavetest
