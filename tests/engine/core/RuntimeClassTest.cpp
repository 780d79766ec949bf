/*
 * Checks the class registry: how names become ids, how records link up as they register, and how
 * build sorts them and gives them their numbers. Most tests fill a private registry, so the
 * program's own classes do not interfere. Constructing a record registers it with the manager it
 * is given, and look-up by id works from then on. Look-up by index needs build first.
 */
#include "engine/core/RuntimeClass.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ErrorManager.h"
#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/RuntimeClassManager.h"

namespace {
// A registry of its own, filled with records in the order given.
struct PrivateRegistry {
  // Declared before the records, so it is destroyed after them and their pointer to it stays good
  // for their whole life.
  RuntimeClassManager manager;
  // The records are owned here, the manager holds plain pointers. Each has its own allocation
  // because the parent and next links would break if a growing vector moved the records
  // themselves.
  std::vector<std::unique_ptr<RuntimeClass>> records;

  // The id is the hash of the name and there is no factory. The returned pointer stays owned by
  // the registry and can serve as the parent of later records.
  RuntimeClass* add(const std::string& name, RuntimeClass* parent = nullptr) {
    records.push_back(std::make_unique<RuntimeClass>(name, hashClassName(name.c_str()), nullptr, parent, &manager));
    return records.back().get();
  }
  // Here the id is given and the name is made from it, the reverse of add.
  RuntimeClass* addHidden(uint32_t id, RuntimeClass* parent = nullptr) {
    records.push_back(std::make_unique<RuntimeClass>(RuntimeClass::hiddenName(id), id, nullptr, parent, &manager));
    return records.back().get();
  }
  // Follows classArray, so after build the position of a name in the result is its class number.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (RuntimeClass* r : manager.classArray) out.push_back(r->name);
    return out;
  }
};
}  // namespace

TEST(RuntimeClass, NameHashes) {
  struct Case { const char* name; uint32_t hash; };
  // The values fit a hash that starts at 0 and, for each byte, multiplies by 33 and adds the byte
  // as signed: "a" gives 97, then 97 * 33 - 23 = 3178, which is 0xC6A. Treating bytes as unsigned
  // would change the ids of names beyond ASCII.
  for (const Case& c : {Case{"RPC", 0x00016765u}, Case{"Quad", 0x002E694Bu}, Case{"", 0u},
                        Case{"a\xE9", 0x00000C6Au} /* the byte 0xE9 counts as -23 */})
    EXPECT_EQ(hashClassName(c.name), c.hash) << c.name;
  // Eight lower-case digits with the leading zero kept, so hidden names have equal length and sort
  // in the order of their ids.
  EXPECT_EQ(RuntimeClass::hiddenName(0x04790976u), "_04790976");
  EXPECT_EQ(RuntimeClass::hiddenName(0xCFAD751Bu), "_cfad751b");
}

// Byte order: a prefix first, capitals before lower case, every readable name before "_".
TEST(RuntimeClassManager, BuildSortsByBytesAndNumbersTheClasses) {
  PrivateRegistry reg;
  for (const char* n : {"Renderable", "ContextManager", "PropertyDouble", "Context", "RPC", "PropertyBool",
                        "ContextBlender", "PropertyDWORD", "ContextAutoConfigure", "PropertyBYTE"})
    reg.add(n);
  reg.addHidden(0x04790976u);
  reg.addHidden(0x02468b57u);
  // Needs a compare of unsigned bytes; as a signed char 0xC3 is negative and would come first.
  reg.add("\xC3\x89toile");  // a byte above 0x7F sorts after "_"
  for (auto& r : reg.records) EXPECT_EQ(r->index, -1);
  EXPECT_EQ(reg.manager.findByIndex(0), nullptr) << "nothing is found before build";

  reg.manager.build();
  EXPECT_FALSE(reg.manager.bBadClasses);
  // "PropertyDWORD" precedes "PropertyDouble" because W is below o in byte order, and "RPC"
  // precedes "Renderable" because P is below e.
  const std::vector<std::string> want = {"Context",      "ContextAutoConfigure", "ContextBlender", "ContextManager",
                                         "PropertyBYTE", "PropertyBool",         "PropertyDWORD",  "PropertyDouble",
                                         "RPC",          "Renderable",           "_02468b57",      "_04790976",
                                         "\xC3\x89toile"};
  EXPECT_EQ(reg.names(), want);
  for (size_t i = 0; i < reg.manager.classArray.size(); ++i) {
    EXPECT_EQ(reg.manager.classArray[i]->index, static_cast<int32_t>(i));
    EXPECT_EQ(reg.manager.findByIndex(static_cast<uint32_t>(i)), reg.manager.classArray[i]);
  }
  EXPECT_EQ(reg.manager.findByIndex(static_cast<uint32_t>(want.size())), nullptr);
  // The same bits as the -1 a record carries before build; it must not be taken for a valid index.
  EXPECT_EQ(reg.manager.findByIndex(0xFFFFFFFFu), nullptr);
  EXPECT_EQ(reg.manager.findById(0x04790976u)->name, "_04790976");
  EXPECT_EQ(reg.manager.findById(hashClassName("RPC"))->name, "RPC");
  EXPECT_EQ(reg.manager.findById(0x12345678u), nullptr);
}

TEST(RuntimeClassManager, DuplicateNamesAreRefused) {
  // Wherever the twins sit in the registration order, build must notice them.
  for (int place = 0; place < 3; ++place) {
    PrivateRegistry reg;
    std::vector<std::string> order = {"Camera", "Quad", "Skin"};
    // Place 0 keeps the twins apart, as Quad, Camera, Quad, Skin; place 1 makes them neighbours
    // from the start.
    order.insert(order.begin() + place, "Quad");
    for (const std::string& n : order) reg.add(n);
    reg.manager.build();
    EXPECT_TRUE(reg.manager.bBadClasses) << "twin at " << place;
  }
  PrivateRegistry unique;
  // "QuadX" sorts right after "Quad" and shares its first four letters, so only a compare of whole
  // names keeps the two distinct.
  for (const char* n : {"Camera", "Quad", "QuadX", "Skin"}) unique.add(n);
  unique.manager.build();
  EXPECT_FALSE(unique.manager.bBadClasses);

  PrivateRegistry empty;
  empty.manager.build();
  EXPECT_FALSE(empty.manager.bBadClasses);
  EXPECT_TRUE(empty.manager.classArray.empty());
}

TEST(RuntimeClassManager, IdLookupFindsTheLatestRegistration) {
  PrivateRegistry reg;
  RuntimeClass* first = reg.add("Alpha");
  // Borrows the id of the first record under another name, which add cannot do since it derives
  // the id from the name.
  RuntimeClass* second = reg.records.emplace_back(std::make_unique<RuntimeClass>("Beta", first->id, nullptr,
                                                                                 nullptr, &reg.manager)).get();
  // A new record becomes the head and links to the previous one, so the later of two equal ids is
  // met first. No build is needed for this.
  EXPECT_EQ(reg.manager.findById(first->id), second);
  EXPECT_EQ(reg.manager.head, second);
  EXPECT_EQ(second->next, first);
  EXPECT_EQ(first->next, nullptr);
}

TEST(RuntimeClass, KindTestsFollowParents) {
  PrivateRegistry reg;
  RuntimeClass* link = reg.records.emplace_back(std::make_unique<RuntimeClass>(
      "BasicLink", hashClassName("BasicLink"), nullptr, nullptr, &reg.manager)).get();
  // TimeKeeper derives from OxaBase but registers as a root.
  RuntimeClass* self = reg.records.emplace_back(std::make_unique<RuntimeClass>(
      "TimeKeeper", hashClassName("TimeKeeper"), nullptr, nullptr, &reg.manager)).get();
  RuntimeClass* base = reg.add("OxaBase", link);
  RuntimeClass* context = reg.add("Context", base);
  RuntimeClass* blender = reg.add("ContextBlender", context);
  // A root registers with itself as parent and ends up without one.
  RuntimeClass rootedInItself("Rooted", 3, nullptr, &rootedInItself, &reg.manager);
  // The chain of parents has to end in null; a record that stayed its own parent would give a walk
  // up the chain no end.
  EXPECT_EQ(rootedInItself.parent, nullptr);
  EXPECT_TRUE(rootedInItself.isKindOf(&rootedInItself));
  EXPECT_TRUE(blender->isKindOf(context));
  EXPECT_TRUE(blender->isKindOf(link));
  EXPECT_TRUE(context->isKindOf(context));
  EXPECT_FALSE(context->isKindOf(blender));
  // Only the registered parent counts, not the C++ base class.
  EXPECT_FALSE(self->isKindOf(base));
  // The chain ends in null, yet null must not count as an ancestor.
  EXPECT_FALSE(blender->isKindOf(nullptr));
  EXPECT_EQ(blender->createObject(), nullptr) << "no factory, no object";
  EXPECT_EQ(blender->createMessage(), nullptr);
}

// Peers link their object files in whatever order; the class numbers must not depend on it.
TEST(RuntimeClassManager, IndicesDoNotDependOnRegistrationOrder) {
  const std::vector<std::string> names = {"OxaBase", "Camera", "_cfad751b", "RPC", "BasicLink", "_04790976",
                                          "Quad", "Context", "Renderable"};
  std::vector<std::string> reference;
  for (int rotation = 0; rotation < static_cast<int>(names.size()); ++rotation) {
    PrivateRegistry reg;
    // Rotation 1 registers Camera first and OxaBase last; the rotations together put every name
    // first once.
    for (size_t i = 0; i < names.size(); ++i) reg.add(names[(i + rotation) % names.size()]);
    reg.manager.build();
    reg.manager.build();  // building again changes nothing
    // Rotation 0 supplies the reference, so this test proves only that the orders agree; which
    // order is right is checked by the sorting test above.
    if (rotation == 0) reference = reg.names();
    EXPECT_EQ(reg.names(), reference) << "rotation " << rotation;
  }
}
