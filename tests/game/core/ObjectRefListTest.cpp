#include "game/core/ObjectRefList.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/net/Packet.h"
#include "engine/core/ObjectRefNode.h"

namespace {
struct Registry : PacketObjectResolver {
  std::map<uint32_t, OxaBase*> objects;
  OxaBase* findObject(uint32_t id) override {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : it->second;
  }
};

std::vector<OxaBase*> entries(const ObjectRefList& list) {
  std::vector<OxaBase*> v;
  for (OxaBase* c = list.getFirstChild(); c; c = static_cast<OxaBase*>(c->next))
    v.push_back(static_cast<ObjectRefNode*>(c)->get());
  return v;
}
}  // namespace

// No entries: one 0 bit. Three entries whose second object is unregistered: the bit, two
// references and the null. A reader appends what it reads to the entries it has.
TEST(ObjectRefListTest, TheCopyCarriesTheRegisteredEntries) {
  ObjectRefList empty;
  Packet none;
  empty.serializeState(&none);
  EXPECT_EQ(none.size(), 1);
  none.rewindToRead();
  uint8_t bit = 1;
  none.doBit(bit, 0);
  EXPECT_EQ(bit, 0);

  OxaBase a, b, c, kept;
  a.objectUID = 7, c.objectUID = 300;
  ObjectRefList list;
  for (OxaBase* o : {&a, &b, &c}) list.add(o);
  Packet p;
  list.serializeState(&p);
  p.rewindToRead();
  p.doBit(bit, 0);
  EXPECT_EQ(bit, 1);
  Registry reg;
  reg.objects = {{7, &a}, {300, &c}};
  p.objectResolver = &reg;
  std::vector<uint32_t> ids;
  for (OxaBase* o = nullptr; p.ok();) {
    p.doPointer2(o);
    ids.push_back(p.lastObjectUID);
    if (p.lastObjectUID == 0) break;
  }
  EXPECT_EQ(ids, (std::vector<uint32_t>{7, 300, 0}));
  EXPECT_EQ(p.remaining(), 0);

  Packet again;
  list.serializeState(&again);
  again.rewindToRead();
  again.objectResolver = &reg;
  ObjectRefList copy;
  copy.add(&kept);
  copy.serializeState(&again);
  EXPECT_EQ(entries(copy), (std::vector<OxaBase*>{&kept, &a, &c}));
  a.objectUID = c.objectUID = -1;
}

// A peer's list may name objects this peer does not know (no entry) or end without its null
// (the packet runs out): the reader stops there and keeps what it read.
TEST(ObjectRefListTest, AReaderTakesOnlyWhatItKnowsAndStopsAtTheEnd) {
  OxaBase a;
  a.objectUID = 5;
  Packet p;
  uint8_t bit = 1;
  p.doBit(bit, 0);
  for (uint32_t id : {5u, 99u, 5u}) p.doUInt(id);  // no terminating null
  p.rewindToRead();
  Registry reg;
  reg.objects = {{5, &a}};
  p.objectResolver = &reg;
  ObjectRefList copy;
  copy.serializeState(&p);
  EXPECT_EQ(entries(copy), (std::vector<OxaBase*>{&a, &a}));
  a.objectUID = -1;  // leaves no registration behind for the destructor
}
