#include "engine/net/SnapshotPacket.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "NetTestSupport.h"
#include "RoleTestObjects.h"
#include "RoleTestSupport.h"
#include "engine/core/RuntimeClassManager.h"

using roletest::BareRole;
using roletest::TestRoot;
using roletest::Thing;

namespace roletest {

// Holds a link from its state and destroys what it names when it dies, as an object does
// with the parts it made for itself, but trusting its state to name one: what a refused
// snapshot's objects may do must reach nothing outside it. Here only, not among the shared
// test objects, since the fuzz targets restore those.
class Keeper : public OxaBase {
  OXA_DECLARE_CLASS()
  ~Keeper() override {
    OxaBase* o = kept.get();
    kept.setTarget(nullptr);
    if (o) o->destroy();
  }
  void serializeState(Packet* p) override {
    OxaBase* o = kept.get();
    p->doPointer2(o);
    OxaBase::serializeState(p);
    if (!p->bWriting) kept.setTarget(o);
  }
  ObjectRef kept{this};
};
RuntimeClass oxaClass_Keeper(RuntimeClass::hiddenName(0x7e570003u), 0x7e570003u, makeRegisteredObject<Keeper>,
                             OxaBase::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(Keeper)

}  // namespace roletest

using roletest::Keeper;

namespace {
class SnapshotPacketTest : public testing::Test {
 protected:
  void SetUp() override {
    RuntimeClassManager::getInstance()->build();
    saving.makeCurrent();
    saving.registerObject(new TestRoot(), 1);
    parent = new Thing();
    parent->value = 10;
    saving.registerObject(parent);
    saving.root->addChild(parent);
    for (int i = 0; i < 2; ++i) {
      Thing* c = new Thing();
      c->value = 11 + i;
      saving.registerObject(c);
      parent->addChild(c);
    }
  }
  void TearDown() override { THEROLE = nullptr; }
  // Written bytes, readable as a stored savegame is.
  static std::unique_ptr<SnapshotPacket> stored(const SnapshotPacket& written) {
    auto p = std::make_unique<SnapshotPacket>(written.size());
    std::vector<uint8_t> bytes(written.data(), written.data() + written.size());
    if (!bytes.empty()) p->doBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    p->rewindToRead();
    return p;
  }

  nettest::NetEngine env;
  BareRole saving{*env.network, true};
  Thing* parent = nullptr;
};
}  // namespace

TEST_F(SnapshotPacketTest, GraphRoundTripsWithLinksAndRegistrationOrder) {
  SnapshotPacket out;
  OxaBase* ref = parent;
  OxaBase* none = nullptr;
  out.doPointer2(ref);
  const int32_t afterFirst = out.size();
  out.doPointer2(ref);
  EXPECT_EQ(out.size(), afterFirst + 1) << "the second reference is the bare id";
  out.doPointer2(none);
  EXPECT_EQ(out.size(), afterFirst + 2) << "a null reference is one byte";
  Thing loose;  // not registered: restored but not registered
  loose.value = 99;
  OxaBase* looseRef = &loose;
  out.doPointer2(looseRef);
  OxaBase* declared = saving.root;
  const int32_t beforeDeclare = out.size();
  out.doObjectID(declared);
  out.doObjectID(declared);
  EXPECT_EQ(out.data()[out.size() - 1], 0) << "declaring twice writes 00";
  EXPECT_EQ(out.size(), beforeDeclare + 2);

  BareRole loading(*env.network, true);
  loading.makeCurrent();
  loading.registerObject(new TestRoot(), 1);
  loading.take();
  auto in = stored(out);
  OxaBase *first = nullptr, *second = nullptr, *null = reinterpret_cast<OxaBase*>(1), *restoredLoose = nullptr;
  EXPECT_TRUE(in->doPointer2(first));
  EXPECT_TRUE(in->doPointer2(second));
  EXPECT_FALSE(in->doPointer2(null));
  EXPECT_TRUE(in->doPointer2(restoredLoose));
  in->doObjectID(loading.root);
  in->doObjectID(loading.root);
  ASSERT_TRUE(in->ok()) << in->failure();
  EXPECT_EQ(in->remaining(), 0);
  EXPECT_EQ(first, second);
  EXPECT_EQ(null, nullptr);

  auto* p = dynamic_cast<Thing*>(first);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->value, 10);
  auto* c1 = dynamic_cast<Thing*>(p->getFirstChild());
  auto* c2 = dynamic_cast<Thing*>(p->getLastChild());
  ASSERT_TRUE(c1 && c2 && c1 != c2);
  EXPECT_EQ(c1->value, 11);
  EXPECT_EQ(c2->value, 12);
  EXPECT_TRUE(p->isValidUID() && c1->isValidUID() && c2->isValidUID());
  EXPECT_LT(c1->objectUID, p->objectUID) << "children are registered before their parent";
  EXPECT_LT(c2->objectUID, p->objectUID);
  EXPECT_EQ(p->postReplicates, 1);
  EXPECT_EQ(p->postSpawns, 1);

  auto* l = dynamic_cast<Thing*>(restoredLoose);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->value, 99);
  EXPECT_FALSE(l->isValidUID());
  EXPECT_EQ(l->postReplicates + l->postSpawns, 0);
  delete l;

  // The server announces each restored object, in the order of registration.
  auto announced = loading.take();
  std::vector<uint32_t> ids;
  while (announced->remaining() > 0) {
    uint8_t code = 0;
    announced->doBit(code, 0);
    announced->doBit(code, 1);
    ASSERT_EQ(code, NetRole::SPAWNOBJ);
    RuntimeClass* c = nullptr;
    uint32_t uid = 0;
    announced->doClassID(c);
    announced->doUInt(uid);
    ids.push_back(uid);
  }
  EXPECT_EQ(ids, (std::vector<uint32_t>{static_cast<uint32_t>(c1->objectUID), static_cast<uint32_t>(c2->objectUID),
                                         static_cast<uint32_t>(p->objectUID)}));
  loading.root->addChild(p);
}

TEST_F(SnapshotPacketTest, DamagedSnapshotsFailAndLeaveNothingBehind) {
  SnapshotPacket out;
  OxaBase* ref = parent;
  out.doPointer2(ref);
  const std::vector<uint8_t> valid(out.data(), out.data() + out.size());
  std::mt19937 gen(4105);
  for (int round = 0; round < 300; ++round) {
    BareRole loading(*env.network, true);
    loading.makeCurrent();
    std::vector<uint8_t> bytes = valid;
    if (round % 2 == 0) bytes.resize(gen() % bytes.size());
    else
      for (int k = 0; k < 3; ++k) bytes[gen() % bytes.size()] = static_cast<uint8_t>(gen());
    SnapshotPacket in(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty()) in.doBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    in.rewindToRead();
    OxaBase* got = nullptr;
    in.doPointer2(got);
    if (in.ok()) {
      // A mutation that still decodes: the caller owns what came back.
      if (got && !got->owner) {
        for (auto& [id, o] : loading.objectMap) o->objectUID = -1;
        loading.objectMap.clear();
        delete got;
      }
    }
  }
  // A truncated snapshot registers nothing once refused.
  BareRole loading(*env.network, true);
  loading.makeCurrent();
  {
    SnapshotPacket in(static_cast<int32_t>(valid.size() - 1));
    std::vector<uint8_t> bytes(valid.begin(), valid.end() - 1);
    in.doBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    in.rewindToRead();
    OxaBase* got = nullptr;
    in.doPointer2(got);
    EXPECT_FALSE(in.ok());
    EXPECT_FALSE(loading.objectMap.empty()) << "the children were complete and registered";
  }
  EXPECT_TRUE(loading.objectMap.empty()) << "the refused snapshot took them back";
}

TEST_F(SnapshotPacketTest, ARefusedSnapshotsObjectsDestroyNothingAsTheyGo) {
  // Objects that destroy what their links name as they die: the refused snapshot's objects
  // must not take the session's root with them (on a client that would even end the
  // program), nor delete one of their own twice, nor themselves in the middle of dying.
  enum Names { ROOT, OTHER_MADE, ITSELF };
  for (bool bServer : {true, false})
    for (Names names : {ROOT, OTHER_MADE, ITSELF}) {
      saving.makeCurrent();
      SnapshotPacket out;
      out.doObjectID(saving.root);
      Keeper outer, inner;
      outer.kept.setTarget(names == ROOT ? saving.root : names == OTHER_MADE ? static_cast<OxaBase*>(&inner) : &outer);
      OxaBase* ref = &outer;
      out.doPointer2(ref);
      outer.kept.setTarget(nullptr);
      BareRole loading(*env.network, bServer);
      loading.makeCurrent();
      loading.registerObject(new TestRoot(), 1);
      OxaBase* root = loading.root;
      {
        // Cut off: the outer keeper's registered flag is missing.
        std::vector<uint8_t> bytes(out.data(), out.data() + out.size() - 1);
        SnapshotPacket in(static_cast<int32_t>(bytes.size()));
        in.doBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
        in.rewindToRead();
        in.doObjectID(root);
        OxaBase* got = nullptr;
        in.doPointer2(got);
        ASSERT_FALSE(in.ok()) << names;
      }
      ASSERT_EQ(loading.objectMap.size(), 1u) << bServer << " " << names;
      EXPECT_EQ(loading.objectMap.begin()->second, root) << "the session's root lives on";
      EXPECT_TRUE(root->isValidUID());
    }
}

TEST_F(SnapshotPacketTest, WhatTheCallerDeletedBeforeARefusedSnapshotEndsIsLeftAlone) {
  // The first object reads whole and the caller places it; the second is cut off, and the
  // caller throws away what it placed before the packet ends.
  SnapshotPacket out;
  OxaBase* first = parent;
  out.doPointer2(first);
  Thing second;
  OxaBase* ref = &second;
  out.doPointer2(ref);
  BareRole loading(*env.network, true);
  loading.makeCurrent();
  std::vector<uint8_t> bytes(out.data(), out.data() + out.size() - 1);
  SnapshotPacket in(static_cast<int32_t>(bytes.size()));
  in.doBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
  in.rewindToRead();
  OxaBase* got = nullptr;
  ASSERT_TRUE(in.doPointer2(got));
  auto* placed = new TestRoot();
  placed->addChild(got);
  OxaBase* cut = nullptr;
  EXPECT_FALSE(in.doPointer2(cut));
  EXPECT_FALSE(in.ok());
  for (auto& [id, o] : loading.objectMap) o->objectUID = -1;
  loading.objectMap.clear();
  delete placed;
  // The packet ends here, after its objects: it must not look at them again.
}

TEST_F(SnapshotPacketTest, AStoredIdCounterThatIsNoIdRegistersNothingItCannotTakeBack) {
  // A loose root whose state carries the role's id counter, with a registered child: the
  // child is registered with whatever id the stored counter names.
  auto* root = new TestRoot();
  Thing* child = new Thing();
  saving.registerObject(child);
  root->addChild(child);
  for (int32_t counter : {-42, 0, 1, INT32_MAX}) {
    saving.makeCurrent();
    saving.nextObjectUID = counter;
    SnapshotPacket out;
    OxaBase* ref = root;
    out.doPointer2(ref);
    for (bool cut : {false, true}) {
      BareRole loading(*env.network, true);
      loading.makeCurrent();
      {
        // Cut off, the last byte (the root's registered flag) is missing and the read fails.
        std::vector<uint8_t> bytes(out.data(), out.data() + out.size() - (cut ? 1 : 0));
        SnapshotPacket in(static_cast<int32_t>(bytes.size()));
        in.doBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
        in.rewindToRead();
        OxaBase* got = nullptr;
        in.doPointer2(got);
        ASSERT_EQ(in.ok(), !cut) << counter;
        for (auto& [id, o] : loading.objectMap) EXPECT_GT(id, 1) << counter << " is no id to hand out";
        if (!cut) {
          EXPECT_EQ(loading.objectMap.size(), 1u) << counter;
          loading.addChild(got);  // the caller places what came back; it goes with the role
        }
      }
      if (cut) {
        EXPECT_TRUE(loading.objectMap.empty()) << counter << ": the refused snapshot took it back";
      }
    }
  }
  saving.unregisterObject(child);
  delete root;
}
