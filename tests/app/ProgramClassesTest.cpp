// The program's class table: it matches the classes that register, both ways; its hidden ids
// are their names' hashes unless fixed otherwise; and the listing of every class and the wire
// form of every remote call stay as stored in tests/app/golden/. Peers and stored files agree
// only while class names, ids, their order (a class's place in it is its index) and the bytes
// of each call stay what they were; a change
// to either listing must be deliberate (run with BVM_WRITE_GOLDEN=1 to write the listings
// again, then review the difference).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GoldenListing.h"
#include "app/ProgramClasses.h"
#include "engine/core/Property.h"
#include "engine/core/PropertyBYTE.h"
#include "engine/core/PropertyBool.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/PropertyDWORD.h"
#include "engine/core/PropertyDouble.h"
#include "engine/core/PropertyFloat.h"
#include "engine/core/PropertyInt.h"
#include "engine/core/PropertyPointer.h"
#include "engine/core/PropertyUColor.h"
#include "engine/core/PropertyUString.h"
#include "engine/core/RPC.h"
#include "engine/core/RuntimeClass.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/net/Packet.h"

namespace {

std::string goldenPath(const char* name) { return std::string(BVM_SOURCE_DIR "/tests/app/golden/").append(name); }

// The program's classes by name order, as the program numbers them (the test binary registers
// classes of its own besides).
std::vector<RuntimeClass*> programRecords() {
  RuntimeClassManager* m = RuntimeClassManager::getInstance();
  m->build();
  std::vector<RuntimeClass*> records;
  for (const ClassRow& row : programClassTable())
    if (RuntimeClass* c = m->findByName(row.cppName)) records.push_back(c);
  std::sort(records.begin(), records.end(),
            [](RuntimeClass* a, RuntimeClass* b) { return compareClassNames(a->name.c_str(), b->name.c_str()) < 0; });
  return records;
}

void expectListing(const char* name, const std::string& listing) { expectGoldenListing(goldenPath(name), listing); }

// An object that stands for a call's target: only its network id goes on the wire.
class StandInTarget : public OxaBase {};

// Gives every described argument a value of its kind that depends on its place, so a field
// that moves or changes its encoding changes the bytes; or, with bZero, the zero of its kind,
// which a field that was not described before holds as well.
void fillArguments(Property* p, int& place, bool bZero) {
  for (BasicLink* child = p->firstChild; child; child = child->next)
    fillArguments(static_cast<Property*>(child), place, bZero);
  if (p->firstChild || dynamic_cast<PropertyContainer*>(p)) return;
  const int k = bZero ? 0 : place + 1;
  ++place;
  if (auto* i = dynamic_cast<PropertyInt*>(p)) *i->field = 3 * k + 1;
  else if (auto* f = dynamic_cast<PropertyFloat*>(p)) *f->field = 0.25f * static_cast<float>(k) + 0.5f;
  else if (auto* d = dynamic_cast<PropertyDouble*>(p)) *d->field = 0.125 * k + 1.0;
  else if (auto* b = dynamic_cast<PropertyBool*>(p)) *b->field = k % 2 == 1;
  else if (auto* y = dynamic_cast<PropertyBYTE*>(p)) *y->field = static_cast<uint8_t>(bZero ? 0 : k + 1);
  else if (auto* w = dynamic_cast<PropertyDWORD*>(p)) *w->field = 0x01000193u * static_cast<uint32_t>(k);
  else if (auto* c = dynamic_cast<PropertyUColor*>(p)) *c->field = 0xff102030u + static_cast<uint32_t>(k);
  else if (auto* s = dynamic_cast<PropertyUString*>(p)) *s->field = bZero ? "" : "arg" + std::to_string(k);
  else if (dynamic_cast<PropertyPointer*>(p)) {
    // Object arguments stay null: their place on the wire still shows.
  } else {
    ADD_FAILURE() << "an argument of a kind this listing does not fill: " << p->getRuntimeClass()->name;
  }
}

std::string hex(const Packet& p) {
  std::string s;
  char b[3];
  for (int32_t i = 0; i < p.size(); ++i) {
    std::snprintf(b, sizeof b, "%02x", p.data()[i]);
    s += b;
  }
  return s;
}

}  // namespace

// A line per class in the registry's order, which is its class index on the wire, with its id
// (the debug layout's class number), name, parent and kind: a class added or taken away
// changes the listing by its own line.
TEST(ProgramClasses, ListingOfEveryClassWithItsIdIsUnchanged) {
  std::ostringstream listing;
  char id[16];
  const RuntimeClass* previous = nullptr;
  for (RuntimeClass* c : programRecords()) {
    // The registry numbers in the listing's order (the test's own classes fall in between).
    if (previous) {
      EXPECT_LT(previous->index, c->index) << c->name;
    }
    previous = c;
    std::snprintf(id, sizeof id, "%08x", c->id);
    listing << id << ' ' << c->name << ' ' << (!c->parent || c->parent == c ? std::string("-") : c->parent->name)
            << (c->messageFactory ? " message" : c->objectFactory ? " object" : "") << '\n';
  }
  expectListing("classes.txt", listing.str());
}

TEST(ProgramClasses, EveryRemoteCallKeepsItsKindAndWireForm) {
  StandInTarget target;
  target.objectUID = 7;
  std::ostringstream listing;
  for (RuntimeClass* c : programRecords()) {
    if (!c->messageFactory) continue;
    // Each call twice: its described arguments all zero, then each with a value of its own.
    listing << c->name;
    for (bool bZero : {true, false}) {
      RPC* m = c->createMessage();
      ASSERT_NE(m, nullptr) << c->name;
      PropertyContainer args("", 0);
      m->describeArgs(&args);
      int place = 0;
      fillArguments(&args, place, bZero);
      m->target = &target;
      Packet p(Packet::FLAG_NETWORK);
      m->serializeArgs(&p);
      EXPECT_TRUE(p.ok()) << c->name;
      if (bZero) listing << ' ' << int(m->bOnServer) << int(m->bOnClient) << int(m->bClientMayCall) << ' ' << place;
      listing << ' ' << hex(p);
      delete m;
    }
    listing << '\n';
  }
  expectListing("messages.txt", listing.str());
}

// Every row names a class of its kind, every class of the program has its row, and the hidden
// names spell the table's ids.
TEST(ProgramClasses, TableAndRegistryMatchBothWays) {
  RuntimeClassManager* m = RuntimeClassManager::getInstance();
  m->build();
  EXPECT_FALSE(m->bBadClasses);
  std::set<std::string> names;
  std::set<uint32_t> ids;
  for (const ClassRow& row : programClassTable()) {
    EXPECT_TRUE(names.insert(row.cppName).second) << row.cppName << " has two rows";
    const RuntimeClass* c = m->findByName(row.cppName);
    ASSERT_NE(c, nullptr) << row.cppName;
    EXPECT_TRUE(c->bListed) << row.cppName;
    EXPECT_EQ(c->bHidden, row.hiddenId != 0) << row.cppName;
    EXPECT_EQ(c->name, row.hiddenId ? RuntimeClass::hiddenName(row.hiddenId) : std::string(row.cppName));
    EXPECT_EQ(c->id, row.hiddenId ? row.hiddenId : hashClassName(row.cppName)) << row.cppName;
    EXPECT_TRUE(ids.insert(c->id).second) << row.cppName << " shares its id";
    EXPECT_EQ(m->findByIndex(static_cast<uint32_t>(c->index)), c);
  }
  for (RuntimeClass* r = m->head; r; r = r->next) {
    if (r->bListed) {
      EXPECT_EQ(names.count(r->cppName), 1u) << r->cppName << " has no row";
    }
  }
  // Roots without a registered base.
  for (const char* root : {"Logger", "ErrorManager", "Oxa"}) EXPECT_EQ(m->findByName(root)->parent, nullptr) << root;
}

// A new hidden class takes the hash of its C++ name; a row that fixed its id otherwise (the
// messages of several bosses and waves, and classes that took their names later, keep the ids
// they have on the wire) says so, and says so only when the id is not the hash.
TEST(ProgramClasses, HiddenIdsAreTheirNamesHashUnlessTheRowFixesThem) {
  RuntimeClassManager* m = RuntimeClassManager::getInstance();
  m->build();
  int fixed = 0;
  for (const ClassRow& row : programClassTable()) {
    char hash[16];
    std::snprintf(hash, sizeof hash, "0x%08x", hashClassName(row.cppName));
    if (!row.hiddenId) {
      EXPECT_FALSE(row.bFixedId) << row.cppName << " fixes an id it does not have";
      const RuntimeClass* c = m->findByName(row.cppName);
      EXPECT_FALSE(c && c->bHidden) << row.cppName << " is hidden and its row has no id: its name's hash is " << hash;
      continue;
    }
    EXPECT_EQ(row.bFixedId, row.hiddenId != hashClassName(row.cppName)) << row.cppName << ": its name's hash is " << hash;
    fixed += row.bFixedId;
  }
  EXPECT_GT(fixed, 0);
}

// The start-up check: each way the table and the classes can disagree stops the build.
TEST(ProgramClasses, EveryMismatchOfTableAndClassesIsRefused) {
  struct Case {
    const char* what;
    std::vector<ClassRow> table;
    bool bBad;
  };
  const uint32_t id = 0x0badc0deu;
  for (const Case& c : {Case{"rows for both", {{"Alpha"}, {"Hidden", id}}, false},
                        Case{"a hidden class without its row", {{"Alpha"}}, true},
                        Case{"a readable class without its row", {{"Hidden", id}}, true},
                        Case{"a row without its class", {{"Alpha"}, {"Hidden", id}, {"Gone", 0x12345678u}}, true},
                        Case{"an id for a readable class", {{"Alpha", 0x12345678u}, {"Hidden", id}}, true},
                        Case{"no id for a hidden class", {{"Alpha"}, {"Hidden"}}, true}}) {
    RuntimeClassManager m;
    RuntimeClass alpha(RuntimeClass::Listed{"Alpha", false}, nullptr, nullptr, &m);
    RuntimeClass hidden(RuntimeClass::Listed{"Hidden", true}, nullptr, &alpha, &m);
    RuntimeClass unlisted("Probe", hashClassName("Probe"), nullptr, nullptr, &m);
    m.classTable = c.table;
    m.build();
    EXPECT_EQ(m.bBadClasses, c.bBad) << c.what;
    if (!c.bBad) {
      EXPECT_EQ(hidden.name, "_0badc0de");
      EXPECT_EQ(hidden.id, id);
      EXPECT_EQ(m.findByName("Hidden"), &hidden);
      EXPECT_EQ(m.findById(hashClassName("Alpha")), &alpha);
    }
  }
  RuntimeClassManager bare;
  RuntimeClass hidden(RuntimeClass::Listed{"Hidden", true}, nullptr, nullptr, &bare);
  bare.build();
  EXPECT_TRUE(bare.bBadClasses) << "a hidden class gets no id without a table";
}

// The readable classes, row for row as the design lists them: a class index travels in packets
// and savegames, so one row too many or too few shifts every index after it.
TEST(ProgramClasses, ReadableClassesAreTheDesignsList) {
  const std::vector<std::pair<const char*, const char*>> rows = {
      {"BasicLink", nullptr},        {"Camera", "OxaBase"},          {"Console", "OxaBase"},
      {"Context", "OxaBase"},        {"ContextAutoConfigure", "Context"}, {"ContextBlender", "Context"},
      {"ContextManager", "Context"}, {"ErrorManager", nullptr},      {"FileManager", nullptr},
      {"FontGDI", "OxaBase"},        {"FontQuad", "OxaBase"},        {"FontQuadCacheEntry", "OxaBase"},
      {"Logger", nullptr},           {"Oxa", nullptr},               {"OxaAudio", nullptr},
      {"OxaBase", "BasicLink"},      {"OxaBasePointer", "OxaBase"},  {"OxaGraphics", nullptr},
      {"OxaInput", nullptr},         {"OxaNetwork", nullptr},        {"Property", "OxaBase"},
      {"PropertyBYTE", "Property"},  {"PropertyBool", "Property"},   {"PropertyContainer", "Property"},
      {"PropertyDWORD", "Property"}, {"PropertyDouble", "Property"}, {"PropertyFloat", "Property"},
      {"PropertyInt", "Property"},   {"PropertyPointer", "Property"}, {"PropertyUColor", "Property"},
      {"PropertyUString", "Property"}, {"Quad", "Skin"},             {"RPC", nullptr},
      {"Renderable", "OxaBase"},     {"ResourceManager", nullptr},   {"Skin", "OxaBase"},
      {"Sound", "OxaBase"},          {"SoundChannel", "OxaBase"},    {"Texture", "OxaBase"},
      {"TimeKeeper", nullptr},       {"VertexBuffer", "OxaBase"},
  };
  const std::vector<RuntimeClass*> program = programRecords();
  ASSERT_GT(program.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(program[i]->name, rows[i].first) << "index " << i;
    EXPECT_EQ(program[i]->parent ? program[i]->parent->name : std::string("(root)"),
              rows[i].second ? rows[i].second : "(root)")
        << rows[i].first;
  }
  // Nothing readable beyond the list: the next name is a hidden one.
  EXPECT_EQ(program[rows.size()]->name[0], '_') << program[rows.size()]->name;
}
