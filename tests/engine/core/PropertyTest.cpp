/*
 * Checks how property views turn plain variables into text and packet bytes, and back again. A
 * view is bound to the address of a variable, so each test changes either side and looks at the
 * other. The packet tests write through one set of views, compare the raw bytes, rewind the packet
 * and read it into fresh variables. Later tests apply the same to whole objects, to object
 * pointers that need a resolver, and to the sibling list a container keeps.
 */
#include "engine/core/PropertyContainer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/OxaBasePointer.h"
#include "engine/core/PropertyBYTE.h"
#include "engine/core/PropertyBool.h"
#include "engine/core/PropertyDWORD.h"
#include "engine/core/PropertyDouble.h"
#include "engine/core/PropertyFloat.h"
#include "engine/core/PropertyInt.h"
#include "engine/core/PropertyUColor.h"
#include "engine/core/PropertyUString.h"
#include "engine/net/Packet.h"

namespace {
std::vector<uint8_t> written(const Packet& p) { return std::vector<uint8_t>(p.data(), p.data() + p.size()); }

// Maps one object to one name in both directions. An empty name says that the object is no
// resource, and a null result that the name is unknown.
struct OneResource : PacketResourceResolver {
  OxaBase* resource = nullptr;
  std::string getResourceName(OxaBase* r) override { return r == resource ? "skin/ship" : ""; }
  OxaBase* findResource(const std::string& n) override { return n == "skin/ship" ? resource : nullptr; }
};
}  // namespace

TEST(PropertyText, ValueAndDescriptionForms) {
  bool flag = true;
  uint32_t word = 255, colour = 255;
  // The expected texts fit nine decimals with trailing zeros cut down to one: 0.1f prints as
  // 0.100000001, while 4e-10 rounds to 0.0 and its negative keeps the sign.
  float tiny = 4e-10f, negativeTiny = -4e-10f, tenth = 0.1f, quarter = 100.25f, one = 1.0f;
  double half = 0.5;
  int32_t number = 7;
  std::string text = "hello";
  struct Case { std::unique_ptr<Property> p; const char* value; const char* described; };
  std::vector<Case> cases;
  // The value of a bool is a single control byte, 0x0E for true and 0x0D for false. Only the
  // description spells out the word.
  cases.push_back({std::make_unique<PropertyBool>("flag", 0, &flag), "\x0E", "flag:true"});
  cases.push_back({std::make_unique<PropertyDWORD>("w", 0, &word), "000000ff", "w:000000ff"});
  cases.push_back({std::make_unique<PropertyUColor>("color", 0, &colour), "000000ff", "color:000000ff"});
  cases.push_back({std::make_unique<PropertyFloat>("a", 0, &tiny), "0.0", "a:0.0"});
  cases.push_back({std::make_unique<PropertyFloat>("b", 0, &negativeTiny), "-0.0", "b:-0.0"});
  cases.push_back({std::make_unique<PropertyFloat>("c", 0, &tenth), "0.100000001", "c:0.100000001"});
  cases.push_back({std::make_unique<PropertyFloat>("d", 0, &quarter), "100.25", "d:100.25"});
  cases.push_back({std::make_unique<PropertyFloat>("e", 0, &one), "1.0", "e:1.0"});
  cases.push_back({std::make_unique<PropertyDouble>("f", 0, &half), "0.5", "f:0.5"});
  cases.push_back({std::make_unique<PropertyInt>("n", 0, &number), "7", "n:7"});
  cases.push_back({std::make_unique<PropertyUString>("s", 0, &text), "hello", "s:hello"});
  for (Case& c : cases) {
    EXPECT_EQ(c.p->valueString(), c.value) << c.p->name;
    EXPECT_EQ(c.p->toString(), c.described) << c.p->name;
  }
  // The view reads the variable at each call, so the existing property shows the change.
  flag = false;
  EXPECT_EQ(cases[0].p->valueString(), "\x0D");
  EXPECT_EQ(cases[0].p->toString(), "flag:false");
}

TEST(PropertyText, ReadingText) {
  uint8_t byte = 9;
  PropertyBYTE b("b", 0, &byte);
  struct ByteCase { const char* text; uint8_t value; };
  // Numbers wrap to eight bits: 300 - 256 = 44, and -1 becomes 255. The last case expects the 12
  // left by the one before it, so the order of the table matters.
  for (const ByteCase& c : {ByteCase{"300", 44}, ByteCase{"-1", 255}, ByteCase{"12", 12}, ByteCase{"zz", 12}}) {
    b.fromString(c.text);
    EXPECT_EQ(byte, c.value) << c.text;
  }
  int32_t n = 5;
  PropertyInt i("i", 0, &n);
  i.fromString("abc");
  EXPECT_EQ(n, 5) << "text that is no number changes nothing";
  // Leading digits count and the rest is ignored, unlike text that starts with no digit.
  i.fromString("42abc");
  EXPECT_EQ(n, 42);
  uint32_t w = 0;
  PropertyDWORD d("d", 0, &w);
  // The text is read as hexadecimal without a prefix, matching the form valueString() gives.
  d.fromString("ff00");
  EXPECT_EQ(w, 0xff00u);
  double v = 0;
  PropertyDouble dbl("v", 0, &v);
  dbl.fromString("2.25");
  EXPECT_EQ(v, 2.25);
  bool flag = false;
  PropertyBool pb("f", 0, &flag);
  pb.fromString("1");
  EXPECT_FALSE(flag) << "bools are not set from text";
}

TEST(PropertyText, ContainersAndPointers) {
  float xyz[3] = {1.0f, 2.0f, 0.0f};
  PropertyContainer position("position", 0);
  position.add(new PropertyFloat("x", 0, &xyz[0]));
  position.add(new PropertyFloat("y", 0, &xyz[1]));
  position.add(new PropertyFloat("z", 0, &xyz[2]));
  EXPECT_EQ(position.toString(), "position(x:1.0,y:2.0,z:0.0)");
  // The value form never lists members; it only tells a filled container from an empty one.
  EXPECT_EQ(position.valueString(), "...");
  PropertyContainer empty("a", 0);
  EXPECT_EQ(empty.toString(), "a()");
  EXPECT_EQ(empty.valueString(), "(empty)");

  OxaBase* target = nullptr;
  // The property holds the address of the pointer variable, so it can follow and replace what the
  // variable points to.
  PropertyPointer p("p", 0, &target, OxaBase::staticRuntimeClass());
  EXPECT_EQ(p.valueString(), "NULL");
  EXPECT_EQ(p.toString(), "NULL");
  OxaBase object;
  target = &object;
  // The description is the class name followed by the object's id, which is -1 for an object that
  // was never registered.
  EXPECT_EQ(p.toString(), "OxaBase-1");
  // With no resolver set, the value is the object's address in hexadecimal.
  EXPECT_EQ(std::stoul(p.valueString(), nullptr, 16), reinterpret_cast<uintptr_t>(&object));
  OneResource resources;
  resources.resource = &object;
  // The resolver is static and outlives this test unless it is reset, while resources is a local.
  // That is why the last statement sets it back to null.
  Packet::setResourceResolver(&resources);
  EXPECT_EQ(p.valueString(), "skin/ship");
  target = nullptr;
  p.fromString("skin/ship");
  EXPECT_EQ(target, &object);
  // An unknown name leaves the pointer alone, whereas "0" clears it.
  p.fromString("nonsense");
  EXPECT_EQ(target, &object);
  p.fromString("0");
  EXPECT_EQ(target, nullptr);
  Packet::setResourceResolver(nullptr);
}

TEST(PropertyPacket, KindsTravelInTheirOwnEncodings) {
  double d = 0.1;
  int32_t minusFive = -5;
  PropertyDouble pd("d", 0, &d);
  PropertyInt pu("u", PROP_UNSIGNED, &minusFive);
  Packet w;
  pd.serialize(&w);
  pu.serialize(&w);
  EXPECT_EQ(d, static_cast<double>(0.1f)) << "the writer keeps the rounded float";
  // The double travels as a four-byte float, low byte first: 0.1f is 0x3DCCCCCD. The int -5 is
  // taken as 0xFFFFFFFB and sent seven bits at a time, low bits first, with the top bit marking
  // that more follows, which needs five bytes.
  const std::vector<uint8_t> want = {0xCD, 0xCC, 0xCC, 0x3D, 0xFB, 0xFF, 0xFF, 0xFF, 0x0F};
  EXPECT_EQ(written(w), want);
  w.rewindToRead();
  double rd = 0;
  int32_t ru = 0;
  PropertyDouble rpd("d", 0, &rd);
  PropertyInt rpu("u", PROP_UNSIGNED, &ru);
  rpd.serialize(&w);
  rpu.serialize(&w);
  // Exact equality holds only because the writer rounded its own variable to the float it sent.
  EXPECT_EQ(rd, d);
  EXPECT_EQ(ru, -5);

  // A half double: the writer holds the float before halving, the reader the half float.
  double h = 0.1;
  PropertyDouble ph("h", PROP_HALF, &h);
  Packet hw;
  ph.serialize(&hw);
  EXPECT_EQ(h, static_cast<double>(0.1f));
  hw.rewindToRead();
  double rh = 0;
  PropertyDouble rph("h", PROP_HALF, &rh);
  rph.serialize(&hw);
  // In this range a half float moves in steps of 1/16384, and the nearest to 0.1 is 1638/16384.
  // Writer and reader therefore end with different values.
  EXPECT_EQ(rh, 0.0999755859375);
}

TEST(PropertyPacket, ObjectFullFormLeavesOutItsIdAndServerState) {
  OxaBase o;
  // Every field gets a value other than its default, so a field that is not sent shows up as a
  // default in the copy.
  o.objectUID = 12;
  o.state = 3;
  o.timeInState = 1.0;
  o.stateLeft = 2.0;
  o.stateGoto = 4;
  for (uint32_t flags : {0u, Packet::FLAG_NETWORK, Packet::FLAG_SNAPSHOT}) {
    Packet w(flags, 64);
    o.netSerialize(&w);
    // state (varint 3), timeInState (half 1.0), no-children bit.
    EXPECT_EQ(written(w), (std::vector<uint8_t>{0x03, 0x00, 0x3C, 0x00})) << flags;
    w.rewindToRead();
    OxaBase copy;
    copy.netSerialize(&w);
    EXPECT_TRUE(w.ok());
    EXPECT_EQ(copy.state, 3);
    EXPECT_EQ(copy.timeInState, 1.0);
    EXPECT_EQ(copy.objectUID, -1);
    EXPECT_EQ(copy.stateLeft, 0.0);
  }
  // The caller owns the returned tree. Unlike the packet, the description shows the id, stateLeft
  // and stateGoto as well.
  std::unique_ptr<PropertyContainer> tree(o.createPropertyContainer());
  EXPECT_EQ(tree->name.rfind("OxaBase (", 0), 0u);
  EXPECT_NE(tree->toString().find("(objectUID:12,StateBase(state:3,timeInState:1.0,stateLeft:2.0,stateGoto:4))"),
            std::string::npos)
      << tree->toString();
}

TEST(PropertyPacket, DebugLayoutCarriesAndChecksTheMarker) {
  OxaBase o;
  Packet w(Packet::FLAG_DEBUG, 64);
  o.netSerialize(&w);
  // A default object gives state 0 in one byte and a half float 0.0 in two, then the four marker
  // bytes and the no-children bit.
  EXPECT_EQ(written(w), (std::vector<uint8_t>{0x00, 0x00, 0x00, 0xFB, 0xFC, 0xFD, 0xFE, 0x00}));
  std::vector<uint8_t> bad = written(w);
  // Index 3 is the first marker byte, right after the state and the two time bytes.
  bad[3] = 0xFA;
  Packet r(Packet::FLAG_DEBUG, 64);
  for (uint8_t b : bad) r.doRaw(b);
  r.rewindToRead();
  OxaBase copy;
  copy.netSerialize(&r);
  EXPECT_FALSE(r.ok()) << "a wrong marker is refused";
}

TEST(PropertyPacket, ExcludedMembersStayOutOfEveryContainer) {
  int32_t a = 1, b = 2, c = 3;
  PropertyContainer tree("t", 0);
  tree.add(new PropertyInt("a", 0, &a));
  tree.add(new PropertyInt("b", PROP_NONET, &b));
  tree.add(new PropertyInt("c", PROP_NOSAVE, &c));
  // Either exclusion flag keeps its member out of all three kinds of packet, not just the kind its
  // name suggests. Only the 1 of member a is written.
  for (uint32_t flags : {0u, Packet::FLAG_NETWORK, Packet::FLAG_SNAPSHOT}) {
    Packet w(flags, 8);
    tree.serialize(&w);
    EXPECT_EQ(written(w), (std::vector<uint8_t>{0x01})) << flags;
  }
}

TEST(OxaBasePointerTest, StateCopyAndProperties) {
  struct Registry : PacketObjectResolver {
    OxaBase* known = nullptr;
    OxaBase* findObject(uint32_t uid) override { return uid == 9 ? known : nullptr; }
  } registry;
  OxaBase sound;
  sound.objectUID = 9;
  registry.known = &sound;
  OxaBasePointer holder(&sound);
  Packet w;
  holder.serializeState(&w);
  EXPECT_EQ(written(w), (std::vector<uint8_t>{0x00, 0x09}));
  w.rewindToRead();
  // The packet carries the id 9, not an address, so the resolver has to be in place before the
  // state is read.
  w.objectResolver = &registry;
  // Built through the class record, the holder starts without a pointee. made owns it and copy is
  // only a typed view.
  std::unique_ptr<BasicLink> made(OxaBasePointer::staticRuntimeClass()->createObject());
  OxaBasePointer* copy = static_cast<OxaBasePointer*>(made.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->pObject, nullptr);
  copy->serializeState(&w);
  EXPECT_EQ(copy->pObject, &sound);
  // The pointer's description names the pointee, not the property.
  std::unique_ptr<PropertyContainer> tree(holder.createPropertyContainer());
  EXPECT_NE(tree->toString().find(",OxaBase9)"), std::string::npos) << tree->toString();
}

// The describe family appends in call order: the first view has no previous sibling, the last
// no next one, and each is bound to its field and owned by the container.
TEST(PropertyAppend, ViewsKeepTheOrderAddedAndTheirFields) {
  PropertyContainer c("", 0);
  bool first = true, second = false;
  int32_t third = 7;
  addBoolProperty(&c, "a", &first);
  addBoolProperty(&c, "b", &second);
  addIntProperty(&c, "c", &third);
  auto* a = static_cast<Property*>(c.firstChild);
  // Stops the test here, because the next lines follow the links through this pointer.
  ASSERT_NE(a, nullptr);
  auto* b = static_cast<Property*>(a->next);
  ASSERT_NE(b, nullptr);
  auto* d = static_cast<Property*>(b->next);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(a->prev, nullptr);
  EXPECT_EQ(b->prev, a);
  EXPECT_EQ(d->next, nullptr);
  EXPECT_EQ(c.lastChild, d);
  for (Property* p : {a, b, d}) EXPECT_EQ(p->owner, &c);
  EXPECT_EQ(a->toString(), "a:true");
  EXPECT_EQ(b->toString(), "b:false");
  second = true;
  EXPECT_EQ(b->toString(), "b:true") << "bound to the field, not a copy";
  EXPECT_EQ(d->valueString(), "7");
}
