// The program's class table and the wire form of every remote call, against the listings in
// tests/app/golden/. Peers and stored files agree only while class names, ids, indices and the
// bytes of each call stay what they were; a change to either listing must be deliberate (run
// with BVM_WRITE_GOLDEN=1 to write the listings again, then review the difference).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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

std::string goldenPath(const char* name) { return std::string(BVM_SOURCE_DIR) + "/tests/app/golden/" + name; }

std::vector<RuntimeClass*> programRecords() {
  std::vector<RuntimeClass*> records;
  for (RuntimeClass* const* c = programClasses; *c; ++c) records.push_back(*c);
  std::sort(records.begin(), records.end(),
            [](RuntimeClass* a, RuntimeClass* b) { return compareClassNames(a->name.c_str(), b->name.c_str()) < 0; });
  return records;
}

// Compares with the stored listing, or writes it when asked to.
void expectListing(const char* name, const std::string& listing) {
  const std::string path = goldenPath(name);
  if (std::getenv("BVM_WRITE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << listing;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  std::stringstream stored;
  stored << in.rdbuf();
  std::istringstream want(stored.str()), got(listing);
  std::string w, g;
  int line = 0;
  while (true) {
    ++line;
    const bool bWant = static_cast<bool>(std::getline(want, w));
    const bool bGot = static_cast<bool>(std::getline(got, g));
    if (!bWant && !bGot) break;
    ASSERT_EQ(bWant ? w : "(end)", bGot ? g : "(end)") << name << " line " << line;
  }
}

// An object that stands for a call's target: only its network id goes on the wire.
class StandInTarget : public OxaBase {};

// Gives every described argument a value of its kind that depends on its place, so a field
// that moves or changes its encoding changes the bytes.
void fillArguments(Property* p, int& place) {
  for (BasicLink* child = p->firstChild; child; child = child->next) fillArguments(static_cast<Property*>(child), place);
  if (p->firstChild || dynamic_cast<PropertyContainer*>(p)) return;
  const int k = ++place;
  if (auto* i = dynamic_cast<PropertyInt*>(p)) *i->field = 3 * k + 1;
  else if (auto* f = dynamic_cast<PropertyFloat*>(p)) *f->field = 0.25f * static_cast<float>(k) + 0.5f;
  else if (auto* d = dynamic_cast<PropertyDouble*>(p)) *d->field = 0.125 * k + 1.0;
  else if (auto* b = dynamic_cast<PropertyBool*>(p)) *b->field = k % 2 == 1;
  else if (auto* y = dynamic_cast<PropertyBYTE*>(p)) *y->field = static_cast<uint8_t>(k + 1);
  else if (auto* w = dynamic_cast<PropertyDWORD*>(p)) *w->field = 0x01000193u * static_cast<uint32_t>(k);
  else if (auto* c = dynamic_cast<PropertyUColor*>(p)) *c->field = 0xff102030u + static_cast<uint32_t>(k);
  else if (auto* s = dynamic_cast<PropertyUString*>(p)) *s->field = "arg" + std::to_string(k);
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

TEST(ProgramClasses, ListingOfEveryClassWithItsIdIsUnchanged) {
  RuntimeClassManager::getInstance()->build(programClasses);
  ASSERT_FALSE(RuntimeClassManager::getInstance()->bBadClasses);
  std::ostringstream listing;
  int index = 0;
  char id[16];
  for (RuntimeClass* c : programRecords()) {
    std::snprintf(id, sizeof id, "%08x", c->id);
    listing << index++ << ' ' << id << ' ' << c->name << ' ' << (!c->parent || c->parent == c ? std::string("-") : c->parent->name)
            << (c->messageFactory ? " message" : c->objectFactory ? " object" : "") << '\n';
  }
  expectListing("classes.txt", listing.str());
}

TEST(ProgramClasses, EveryRemoteCallKeepsItsKindAndWireForm) {
  RuntimeClassManager::getInstance()->build(programClasses);
  StandInTarget target;
  target.objectUID = 7;
  std::ostringstream listing;
  for (RuntimeClass* c : programRecords()) {
    if (!c->messageFactory) continue;
    RPC* m = c->createMessage();
    ASSERT_NE(m, nullptr) << c->name;
    PropertyContainer args("", 0);
    m->describeArgs(&args);
    int place = 0;
    fillArguments(&args, place);
    m->target = &target;
    Packet p(Packet::FLAG_NETWORK);
    m->serializeArgs(&p);
    EXPECT_TRUE(p.ok()) << c->name;
    listing << c->name << ' ' << int(m->bOnServer) << int(m->bOnClient) << int(m->bClientMayCall) << ' ' << place
            << ' ' << hex(p) << '\n';
    delete m;
  }
  expectListing("messages.txt", listing.str());
}
