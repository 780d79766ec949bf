#pragma once
// The fixture of the tests that hand a client calls no honest server would write: a bare
// server and client over the emulated link, the client holding the server's objects, and a
// writer of any registered call with any arguments.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "engine/core/RPC.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/net/NetTestSupport.h"
#include "engine/net/Packet.h"
#include "engine/net/RoleTestObjects.h"
#include "engine/net/RoleTestSupport.h"

namespace hostilecall {

// One argument as it goes on the wire.
struct Field {
  enum Kind { INT, HALF, POINTER, BIT };
  static Field integer(int32_t v) { return {INT, v, 0.0f, nullptr}; }
  static Field half(float v) { return {HALF, 0, v, nullptr}; }
  static Field pointer(OxaBase* o) { return {POINTER, 0, 0.0f, o}; }
  static Field bit(bool b) { return {BIT, b ? 1 : 0, 0.0f, nullptr}; }
  Kind kind;
  int32_t i;
  float f;
  OxaBase* object;
};

class HostileCallTest : public testing::Test {
 protected:
  // Registers on the server the objects the calls go to; the client then takes the full state.
  virtual void registerTargets() = 0;

  void SetUp() override {
    RuntimeClassManager::getInstance()->build();
    server.makeCurrent();
    server.registerObject(new roletest::TestRoot(), 1);
    registerTargets();
    server.take();
    Packet full;
    server.writeFullState(&full);
    full.rewindToRead();
    client.receive(&full);
  }
  void TearDown() override { THEROLE = nullptr; }

  // A call of the named class to the target, as a hostile server would write it.
  void deliver(const char* className, OxaBase* target, std::initializer_list<Field> fields) {
    deliverWritten(className, target, [&](Packet& p) {
      for (Field f : fields) {
        if (f.kind == Field::INT) p.doInt(f.i);
        if (f.kind == Field::HALF) p.doHalfFloat(f.f);
        if (f.kind == Field::POINTER) p.doPointer2(f.object);
        if (f.kind == Field::BIT) {
          uint8_t b = static_cast<uint8_t>(f.i);
          p.doBit(b, 0);
        }
      }
    });
  }
  // The same with arguments of any form, as `arguments` writes them; the class by its C++ name.
  void deliverWritten(const char* className, OxaBase* target, const std::function<void(Packet&)>& arguments) {
    server.makeCurrent();
    Packet p;
    server.writeCommand(&p, NetRole::RPC_CALL);
    RuntimeClass* c = RuntimeClassManager::getInstance()->findByName(className);
    if (!c) c = RuntimeClassManager::getInstance()->findById(hashClassName(className));
    ASSERT_NE(c, nullptr) << className;
    p.doClassID(c);
    p.doPointer2(target);
    arguments(p);
    p.rewindToRead();
    client.receive(&p);
  }
  // A call of the named class to the target, as a hostile client writes it, to the server; the
  // class by its C++ name, as above.
  void deliverFromClient(const char* className, OxaBase* target) {
    client.makeCurrent();
    Packet p;
    client.writeCommand(&p, NetRole::RPC_CALL);
    RuntimeClass* c = RuntimeClassManager::getInstance()->findByName(className);
    if (!c) c = RuntimeClassManager::getInstance()->findById(hashClassName(className));
    ASSERT_NE(c, nullptr) << className;
    p.doClassID(c);
    p.doPointer2(target);
    p.rewindToRead();
    server.receive(&p);
  }
  // How many calls the sending dropped as sent to an object of another class than theirs.
  int wrongClassDrops(const std::function<void()>& send) {
    const int before = env.countInLog(WRONG_CLASS);
    send();
    return env.countInLog(WRONG_CLASS) - before;
  }
  static constexpr const char* WRONG_CLASS = "the target is not of the call's class; call dropped.";

  template <class T>
  T* onClient(T* o) {
    return static_cast<T*>(client.findObject(static_cast<uint32_t>(o->objectUID)));
  }

  // The server object's state as a state copy carries it, read by the client's copy: whether
  // the client took it.
  bool copyStateToClient(OxaBase* o) {
    server.makeCurrent();
    Packet p;
    o->serializeState(&p);
    p.rewindToRead();
    client.makeCurrent();
    onClient(o)->serializeState(&p);
    return p.ok();
  }
  // Each case (with its `what`), put on the server's object by set(object, case), makes a state
  // copy the client's copy refuses with one warning; expectKept(copy) then checks that the copy
  // kept what it had.
  template <class T, class Case, size_t N, class Set, class Kept>
  void expectStateCopiesRefused(T* o, const Case (&cases)[N], Set set, Kept expectKept) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      server.makeCurrent();
      set(*o, c);
      const int warnings = env.countInLog("WARNING: ");
      EXPECT_FALSE(copyStateToClient(o));
      EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1);
      expectKept(*onClient(o));
    }
  }

  nettest::NetEngine env;
  roletest::BareRole server{*env.network, true};
  roletest::BareRole client{*env.network, false};
};

}  // namespace hostilecall
