/*
 * Pins down the byte format of Packet and its behaviour on broken input. The same do... call
 * writes a field or reads it, depending on the direction of the packet, and rewindToRead() turns a
 * written packet into a reading one. Most encoding tests therefore write, compare the exact bytes
 * and read back with the same calls in the same order. The refusal tests start from hand-made
 * bytes and expect a failed packet with cleared values, while mistakes in the program's own data
 * end the process.
 */
#include "engine/net/Packet.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/core/Vector3.h"
#include "engine/net/SharedHalfFloat.h"

namespace {
using Bytes = std::vector<uint8_t>;

// Takes the whole content, whatever has been read of it so far.
Bytes bytesOf(const Packet& p) { return Bytes(p.data(), p.data() + p.size()); }

// A reading packet holding exactly the given bytes.
Packet* readerOf(const Bytes& bytes, uint32_t flags = Packet::FLAG_NETWORK) {
  // The caller owns the returned packet. Its bytes go in unencoded through doRaw, so a test can
  // build input that no writer would produce.
  Packet* p = new Packet(flags, static_cast<int32_t>(bytes.size()) + 1);
  for (uint8_t b : bytes) p->doRaw(b);
  p->rewindToRead();
  return p;
}

std::string hex(const Bytes& b) {
  std::string s;
  for (uint8_t v : b) {
    char buf[4];
    // Two digits, a space and the closing NUL fill the four bytes exactly.
    std::snprintf(buf, sizeof buf, "%02X ", v);
    s += buf;
  }
  return s;
}

// Objects by id, standing in for the role's registry.
struct MapResolver : PacketObjectResolver {
  std::map<uint32_t, OxaBase*> objects;
  OxaBase* findObject(uint32_t uid) override {
    auto it = objects.find(uid);
    // An unknown id gives null, which the reading packet has to cope with.
    return it == objects.end() ? nullptr : it->second;
  }
};

struct NameResolver : PacketResourceResolver {
  std::map<std::string, OxaBase*> byName;
  // Searches by object, since the map is keyed by name. An object without an entry gets the empty
  // name.
  std::string getResourceName(OxaBase* r) override {
    for (auto& [name, o] : byName)
      if (o == r) return name;
    return "";
  }
  OxaBase* findResource(const std::string& name) override {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
  }
};
}  // namespace

TEST(PacketEncodings, UnsignedIntegers) {
  struct Case { uint32_t value; Bytes bytes; };
  // A byte carries seven bits, lowest group first, and its top bit says that another follows. 300
  // is 2 * 128 + 44, so it becomes 0x2C | 0x80 = 0xAC and then 0x02. The largest value needs five
  // bytes, the last holding just four bits.
  for (const Case& c : {Case{0, {0x00}}, Case{127, {0x7F}}, Case{128, {0x80, 0x01}}, Case{300, {0xAC, 0x02}},
                        Case{16384, {0x80, 0x80, 0x01}}, Case{4294967295u, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}}}) {
    Packet w(Packet::FLAG_NETWORK, 16);
    uint32_t v = c.value;
    w.doUInt(v);
    EXPECT_EQ(hex(bytesOf(w)), hex(c.bytes)) << c.value;
    w.rewindToRead();
    // Starts at a value other than 0, so the case of 0 cannot pass by leaving the variable
    // untouched.
    uint32_t back = 1;
    w.doUInt(back);
    EXPECT_EQ(back, c.value);
    EXPECT_TRUE(w.ok());
    EXPECT_EQ(w.remaining(), 0);
  }
}

TEST(PacketEncodings, SignedIntegers) {
  struct Case { int32_t value; Bytes bytes; };
  // The first byte holds the continuation bit, the sign in 0x40 and six bits of magnitude; later
  // bytes hold seven. For -1000 the low six bits are 40, giving 0x28 | 0x40 | 0x80 = 0xE8, and
  // 1000 >> 6 = 15 gives 0x0F. The smallest int has magnitude 2^31, which fits only with the sign
  // set.
  for (const Case& c : {Case{0, {0x00}}, Case{-1, {0x41}}, Case{63, {0x3F}}, Case{-63, {0x7F}}, Case{64, {0x80, 0x01}},
                        Case{-64, {0xC0, 0x01}}, Case{-1000, {0xE8, 0x0F}},
                        Case{2147483647, {0xBF, 0xFF, 0xFF, 0xFF, 0x0F}},
                        Case{-2147483647 - 1, {0xC0, 0x80, 0x80, 0x80, 0x10}}}) {
    Packet w(Packet::FLAG_NETWORK, 16);
    int32_t v = c.value;
    w.doInt(v);
    EXPECT_EQ(hex(bytesOf(w)), hex(c.bytes)) << c.value;
    w.rewindToRead();
    int32_t back = 1;
    w.doInt(back);
    EXPECT_EQ(back, c.value);
    EXPECT_TRUE(w.ok());
  }
  // A sign bit with magnitude 0 is accepted and reads as plain 0.
  std::unique_ptr<Packet> minusZero(readerOf({0x40}));
  int32_t v = 5;
  minusZero->doInt(v);
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(minusZero->ok());
}

TEST(PacketEncodings, HalfFloats) {
  struct Case { float value; uint16_t word; float decoded; };
  // The word has a sign, five exponent bits and ten mantissa bits, but the top exponent is an
  // ordinary one: 0x7E1A is 65536 * (1 + 538/1024) = 99968, not a NaN. Larger values are held at
  // 0x7FEF, 129984. Tiny ones other than zero are held at 0x0010, 2^-15 * (1 + 16/1024), so they
  // keep their sign and do not turn into zero. Negative zero is written as the zero word.
  for (const Case& c : {Case{1.0f, 0x3C00, 1.0f}, Case{-2.5f, 0xC100, -2.5f}, Case{0.1f, 0x2E66, 0.0999755859375f},
                        Case{100000.0f, 0x7E1A, 99968.0f}, Case{200000.0f, 0x7FEF, 129984.0f},
                        Case{130000.0f, 0x7FEF, 129984.0f}, Case{-200000.0f, 0xFFEF, -129984.0f},
                        Case{1e-9f, 0x0010, 3.0994415e-05f}, Case{-1e-9f, 0x8010, -3.0994415e-05f},
                        Case{-0.0f, 0x0000, 0.0f}, Case{0.0f, 0x0000, 0.0f}}) {
    Packet w(Packet::FLAG_NETWORK, 4);
    float v = c.value;
    w.doHalfFloat(v);
    EXPECT_EQ(v, c.value) << "writing leaves the float alone";
    const Bytes b = bytesOf(w);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0] | (b[1] << 8), c.word) << c.value;
    w.rewindToRead();
    float back = 7;
    w.doHalfFloat(back);
    EXPECT_FLOAT_EQ(back, c.decoded) << c.value;
    // Needed because -0 and +0 compare equal, so the check above would not tell them apart.
    EXPECT_FALSE(std::signbit(back) && c.word == 0) << "the zero word reads as +0";
  }
  std::unique_ptr<Packet> r(readerOf({0x00, 0x80}));
  float v = 0;
  r->doHalfFloat(v);
  EXPECT_EQ(v, -std::ldexp(1.0f, -15)) << "0x8000 is -2^-15, not zero: no denormals";
}

// The sender of a shared half float goes on with the number it computes without a packet; the
// readers take theirs from the bytes. Over float bit patterns of every exponent, sign, NaN and
// infinity, both must be the same number, bit for bit.
TEST(PacketEncodings, SharedHalfFloatIsWhatTheReaderGets) {
  std::vector<float> values;
  // The step sets both 16-bit halves to the same number, so the loop meets each upper half once,
  // and with it each sign and exponent. The counter has 64 bits because a 32-bit one would wrap
  // and never pass the limit.
  for (uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 0x10001u) values.push_back(std::bit_cast<float>(static_cast<uint32_t>(bits)));
  for (float f : {0.0f, -0.0f, 1.0f, 0.1f, 3.1e-05f, -3.1e-05f, 130000.0f, -130000.0f, INFINITY, -INFINITY, NAN})
    values.push_back(f);
  Packet w;
  std::vector<float> shared;
  for (float f : values) {
    float v = f;
    // Writing replaces v by the rounded number, unlike doHalfFloat, which leaves the writer's
    // float alone.
    doSharedHalfFloat(&w, v);
    shared.push_back(v);
    // Bits are compared because a NaN is not equal to itself and -0 equals +0.
    EXPECT_EQ(std::bit_cast<uint32_t>(v), std::bit_cast<uint32_t>(halfFloatValue(f))) << f;
  }
  w.rewindToRead();
  for (size_t i = 0; i < values.size(); ++i) {
    float read = 7;
    w.doHalfFloat(read);
    ASSERT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(shared[i])) << values[i];
  }
  EXPECT_TRUE(w.ok());
  EXPECT_EQ(w.remaining(), 0);
}

TEST(PacketEncodings, DoubleAsFloatRoundsTheWriterToo) {
  Packet w;
  double d = 0.1;
  // Writing narrows the double in place, so the writer goes on with the same rounded number as the
  // reader.
  w.doDoubleAsFloat(d);
  EXPECT_EQ(d, static_cast<double>(0.1f));
  EXPECT_NEAR(d, 0.100000001490116, 1e-15);
  w.rewindToRead();
  double back = 0;
  w.doDoubleAsFloat(back);
  EXPECT_EQ(back, d);
}

TEST(PacketEncodings, BitsShareAGroupByteAheadOfOtherFields) {
  Packet w;
  bool a = true, b = true, c = true;
  uint32_t n = 300;
  w.doBool(a);
  w.doUInt(n);
  w.doBool(b);
  w.doBool(c);
  // The first bool opens a group byte, and later bools fill its next bits even after other fields
  // have been written behind it. Three true bits make 0x07, followed by 300 as 0xAC 0x02. A reader
  // must make the calls in the same order to find the bits again.
  EXPECT_EQ(hex(bytesOf(w)), hex({0x07, 0xAC, 0x02}));
  w.rewindToRead();
  bool ra = false, rb = false, rc = false;
  uint32_t rn = 0;
  w.doBool(ra);
  w.doUInt(rn);
  w.doBool(rb);
  w.doBool(rc);
  EXPECT_TRUE(ra && rb && rc);
  EXPECT_EQ(rn, 300u);

  Packet nine;
  for (int i = 0; i < 9; ++i) {
    bool bit = i % 2 == 0;
    nine.doBool(bit);
  }
  // Bits 0, 2, 4 and 6 give 0x55. The group is then full, so the ninth bit opens a new byte.
  EXPECT_EQ(hex(bytesOf(nine)), hex({0x55, 0x01}));

  // A read changes only the addressed bit of the field.
  Packet one;
  // Bit 0 is written and read back into bit 2 of another field: 0xF0 becomes 0xF4, with the other
  // bits kept.
  uint8_t set = 0x01;
  one.doBit(set, 0);
  one.rewindToRead();
  uint8_t field = 0xF0;
  one.doBit(field, 2);
  EXPECT_EQ(field, 0xF4);
}

TEST(PacketEncodings, StringsAreMaskedAndLengthPrefixed) {
  Packet w;
  // The length is passed because the constructor would otherwise stop at the NUL inside the
  // literal.
  std::string empty, ab = "AB", withNul("x\0y", 3);
  w.doUString(empty, -1);
  w.doUString(ab, 2);
  w.doUString(withNul, -1);
  // Only the characters are masked, not the length, so a NUL travels as the mask itself. The
  // length counts the bytes after the NUL too, although reading cuts the text there.
  EXPECT_EQ(hex(bytesOf(w)), hex({0x00, 0x02, 0x41 ^ Packet::STRING_MASK, 0x42 ^ Packet::STRING_MASK, 0x03,
                                  'x' ^ Packet::STRING_MASK, Packet::STRING_MASK, 'y' ^ Packet::STRING_MASK}));
  w.rewindToRead();
  // The old content shows that an empty string clears the target.
  std::string r1 = "junk", r2, r3;
  w.doUString(r1, -1);
  w.doUString(r2, 2);
  w.doUString(r3, -1);
  EXPECT_EQ(r1, "");
  EXPECT_EQ(r2, "AB");
  EXPECT_EQ(r3, "x") << "a text read back ends at its first NUL";
  EXPECT_TRUE(w.ok());

  Packet longest;
  // 1023 bytes is the longest text accepted; with 1024 writing is fatal and reading refuses the
  // packet.
  std::string s1023(1023, 'q');
  longest.doUString(s1023, -1);
  longest.rewindToRead();
  std::string back;
  longest.doUString(back, -1);
  EXPECT_EQ(back, s1023);
  EXPECT_TRUE(longest.ok());
}

TEST(PacketEncodingsDeathTest, OwnDataThatBreaksTheFormatIsFatal) {
  // The threadsafe style runs the test program anew for the statement under test, so threads
  // already running do not disturb it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Packet w;
        std::string s(1024, 'q');
        w.doUString(s, -1);
      },
      testing::ExitedWithCode(255), "Statement: length<BUFFERSIZE");
  // A new object has no network id yet, so it cannot be written as a reference.
  EXPECT_EXIT(
      {
        Packet w;
        OxaBase unregistered;
        OxaBase* o = &unregistered;
        w.doPointer2(o);
      },
      testing::ExitedWithCode(255), "Statement: objectUID>=0");
  // The first call leaves writing mode, and rewinding demands that mode, so a packet can be
  // rewound once per writing.
  EXPECT_EXIT(
      {
        Packet w;
        w.rewindToRead();
        w.rewindToRead();
      },
      testing::ExitedWithCode(255), "Statement: bWriting");
}

TEST(PacketEncodings, Ipv4AddressInReversedNetworkOrder) {
  NetAddress a;
  const uint8_t addr[4] = {192, 168, 1, 2}, port[2] = {0x04, 0xD2};  // 1234, network order
  // The bytes are copied in as they lie in memory, in network order, so the expected output is the
  // mirror image of both arrays.
  std::memcpy(&a.address, addr, 4);
  std::memcpy(&a.port, port, 2);
  Packet w;
  w.doAddress(a);
  EXPECT_EQ(hex(bytesOf(w)), hex({0x02, 0x01, 0xA8, 0xC0, 0xD2, 0x04}));
  w.rewindToRead();
  NetAddress back;
  back.family = 77;
  w.doAddress(back);
  EXPECT_EQ(back.address, a.address);
  EXPECT_EQ(back.port, a.port);
  EXPECT_EQ(back.family, 77) << "the family does not travel";
}

TEST(PacketEncodings, RawFieldsAreLittleEndian) {
  Packet w;
  uint32_t u = 0xFEFDFCFBu;
  uint16_t h = 0x1234;
  float f = 1.0f;
  int32_t i = -2;
  uint8_t b = 9;
  w.doRaw(u);
  w.doRaw(h);
  w.doRaw(f);
  w.doRaw(i);
  w.doRaw(b);
  // The float 1.0 is 0x3F800000 and -2 is 0xFFFFFFFE, both sent lowest byte first. No field is
  // padded or aligned.
  EXPECT_EQ(hex(bytesOf(w)), hex({0xFB, 0xFC, 0xFD, 0xFE, 0x34, 0x12, 0x00, 0x00, 0x80, 0x3F, 0xFE, 0xFF, 0xFF,
                                  0xFF, 0x09}));
}

TEST(PacketEncodings, ObjectReferencesByNetworkId) {
  OxaBase registered, stranger;
  registered.objectUID = 300;
  stranger.objectUID = 77;  // known to the writer only
  MapResolver peer;
  peer.objects[300] = &registered;
  Packet w;
  OxaBase* a = &registered;
  OxaBase* none = nullptr;
  OxaBase* b = &stranger;
  EXPECT_TRUE(w.doPointer2(a));
  EXPECT_FALSE(w.doPointer2(none));
  EXPECT_TRUE(w.doPointer2(b));
  // 300 takes two bytes, null is the id 0, and 77 is 0x4D. The writer needs no resolver, since it
  // takes the id from the object.
  EXPECT_EQ(hex(bytesOf(w)), hex({0xAC, 0x02, 0x00, 0x4D}));
  w.rewindToRead();
  w.objectResolver = &peer;
  OxaBase* r = nullptr;
  EXPECT_TRUE(w.doPointer2(r));
  EXPECT_EQ(r, &registered);
  EXPECT_FALSE(w.doPointer2(r));
  EXPECT_EQ(r, nullptr);
  EXPECT_EQ(w.lastObjectUID, 0u);
  // Starts at a valid pointer, so the check shows that an unknown id overwrites it with null.
  r = &registered;
  EXPECT_FALSE(w.doPointer2(r)) << "an id this peer does not know reads as null";
  EXPECT_EQ(r, nullptr);
  // The id is kept even though no object was found, which lets a caller tell an unknown object, 77
  // here, from a null reference, 0.
  EXPECT_EQ(w.lastObjectUID, 77u);
  EXPECT_TRUE(w.ok()) << "an unknown object is not a broken packet";
}

TEST(PacketEncodings, ResourceReferencesByName) {
  OxaBase texture, unnamed;
  NameResolver names;
  names.byName["gfx/chicken.tga:3"] = &texture;
  // The resolver is set for the class, not for one packet, so it serves w and unknown alike and
  // outlives both.
  Packet::setResourceResolver(&names);
  Packet w;
  OxaBase* t = &texture;
  OxaBase* none = nullptr;
  w.doResourcePointer2(t);
  w.doResourcePointer2(none);
  w.rewindToRead();
  OxaBase* r1 = nullptr;
  OxaBase* r2 = &texture;
  w.doResourcePointer2(r1);
  w.doResourcePointer2(r2);
  EXPECT_EQ(r1, &texture);
  EXPECT_EQ(r2, nullptr);
  EXPECT_TRUE(w.ok());

  Packet unknown;
  std::string name = "gfx/missing.tga";
  // A resource reference travels as a string, so writing a plain name builds a reference to a
  // resource that this side lacks.
  unknown.doUString(name, -1);
  unknown.rewindToRead();
  OxaBase* r3 = &texture;
  unknown.doResourcePointer2(r3);
  EXPECT_EQ(r3, nullptr);
  // This is stricter than for object ids, where an unknown one reads as null and leaves the packet
  // valid.
  EXPECT_FALSE(unknown.ok()) << "a name no resource has is refused";
  EXPECT_NE(unknown.failure().find("gfx/missing.tga"), std::string::npos);
  // Must be undone before names goes out of scope, or later packets would use a dangling pointer.
  // It also restores the lookup through the engine that a later test relies on.
  Packet::setResourceResolver(nullptr);
}

TEST(PacketEncodings, ClassReferencesByIndexOrDebugId) {
  RuntimeClassManager* m = RuntimeClassManager::getInstance();
  // The class table has to be built before an index or id can be looked up.
  m->build();
  RuntimeClass* cls = OxaBase::staticRuntimeClass();
  Packet normal(Packet::FLAG_NETWORK, 8);
  normal.doClassID(cls);
  // Expects a single byte, so this holds while the class has a small index.
  EXPECT_EQ(hex(bytesOf(normal)), hex({static_cast<uint8_t>(cls->index)}));
  normal.rewindToRead();
  RuntimeClass* back = nullptr;
  normal.doClassID(back);
  EXPECT_EQ(back, cls);

  Packet debug(Packet::FLAG_DEBUG, 8);
  debug.doClassID(cls);
  const uint32_t id = cls->id;
  // A debug packet sends the full four-byte id instead of the index, lowest byte first.
  EXPECT_EQ(hex(bytesOf(debug)), hex({static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8),
                                      static_cast<uint8_t>(id >> 16), static_cast<uint8_t>(id >> 24)}));
  debug.rewindToRead();
  back = nullptr;
  debug.doClassID(back);
  EXPECT_EQ(back, cls);
}

TEST(PacketStream, SizesRewindExtractAndAppend) {
  Packet big(Packet::FLAG_NETWORK, -1);
  // A capacity of -1 selects the default size.
  EXPECT_EQ(big.getCapacity(), 262144);
  EXPECT_EQ(big.size(), 0);
  Packet w(Packet::FLAG_NETWORK, 2);  // grows as needed
  for (uint32_t v : {1u, 300u, 70000u, 5u}) w.doUInt(v);
  // The four values take 1, 2, 3 and 1 bytes.
  EXPECT_EQ(w.size(), 7);
  w.sequence = 12;
  w.rewindToRead();
  EXPECT_EQ(w.remaining(), 7);
  uint32_t first = 0;
  w.doUInt(first);
  // After the first byte is read, the next five are exactly 300 and 70000. The part is a packet of
  // its own, ready to read and with the same sequence, and the source moves past those bytes.
  std::unique_ptr<Packet> part(w.extract(5));
  ASSERT_NE(part, nullptr);
  EXPECT_FALSE(part->bWriting);
  EXPECT_EQ(part->size(), 5);
  EXPECT_EQ(part->sequence, 12);
  EXPECT_EQ(w.remaining(), 1);
  uint32_t a = 0, b = 0, c = 0;
  part->doUInt(a);
  part->doUInt(b);
  EXPECT_EQ(a, 300u);
  EXPECT_EQ(b, 70000u);
  EXPECT_EQ(part->remaining(), 0);
  // Asking for more than is left gives null and fails the source packet.
  EXPECT_EQ(w.extract(2), nullptr) << "only one byte is left";
  EXPECT_FALSE(w.ok());

  // A message rebuilt from chunks: append to an empty packet, then read it.
  Packet head(Packet::FLAG_NETWORK, 4), chunk(Packet::FLAG_NETWORK, 4);
  uint32_t x = 1, y = 128;
  head.doUInt(x);
  chunk.doUInt(y);
  std::unique_ptr<Packet> joined(head.cloneAppend(&chunk, 0, chunk.size()));
  EXPECT_EQ(hex(bytesOf(*joined)), hex({0x01, 0x80, 0x01}));
  Packet message(Packet::FLAG_NETWORK, 0);
  message.append(&head);
  message.append(&chunk);
  // Appended bytes join without a seam, so the message reads like one written in a single go.
  message.rewindToRead();
  message.doUInt(a);
  message.doUInt(c);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(c, 128u);

  Packet header;
  header.sequence = 4000;
  header.bMoreFragments = true;
  header.doHeader();
  header.rewindToRead();
  // Both fields are spoiled first, so the values checked below must come from the bytes.
  header.sequence = -1;
  header.bMoreFragments = false;
  header.doHeader();
  EXPECT_EQ(header.sequence, 4000);
  EXPECT_TRUE(header.bMoreFragments);
}

// Bad input from outside: every read refuses it without touching memory beyond the data,
// and the packet stays failed.
TEST(PacketRefusal, BadFieldsFailTheRead) {
  RuntimeClassManager::getInstance()->build();
  struct Case { const char* what; Bytes bytes; std::function<void(Packet&)> read; };
  // The variable is left unset on purpose: a refused read must still store 0 in it.
  auto readUInt = [](Packet& p) { uint32_t v; p.doUInt(v); EXPECT_EQ(v, 0u); };
  auto readInt = [](Packet& p) { int32_t v; p.doInt(v); EXPECT_EQ(v, 0); };
  // The limits follow from the bit counts. In a five-byte unsigned value the last byte starts at
  // bit 28, so 0x10 there is bit 32 and too large. In a signed one it starts at bit 27, so 0x20 is
  // bit 32, while 0x10 is 2^31 and fits only a negative number. The length 0x80 0x08 is 8 * 128 =
  // 1024, one above the longest string.
  const std::vector<Case> cases = {
      {"truncated unsigned", {0x80}, readUInt},
      {"empty unsigned", {}, readUInt},
      {"unsigned over 32 bits", {0xFF, 0xFF, 0xFF, 0xFF, 0x10}, readUInt},
      {"unsigned of six bytes", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, readUInt},
      {"truncated signed", {0xC0, 0x80}, readInt},
      {"signed over 32 bits", {0xC0, 0x80, 0x80, 0x80, 0x20}, readInt},
      {"positive 2^31", {0x80, 0x80, 0x80, 0x80, 0x10}, readInt},
      {"half float of one byte", {0x3C}, [](Packet& p) { float f = 1; p.doHalfFloat(f); EXPECT_EQ(f, 0); }},
      {"raw word of three bytes", {1, 2, 3}, [](Packet& p) { uint32_t v = 1; p.doRaw(v); EXPECT_EQ(v, 0u); }},
      {"bit without a group byte", {}, [](Packet& p) { bool b = true; p.doBool(b); }},
      {"string shorter than its length", {0x05, 0x41, 0x42},
       [](Packet& p) { std::string s = "x"; p.doUString(s, -1); EXPECT_EQ(s, ""); }},
      {"string of 1024 bytes", {0x80, 0x08}, [](Packet& p) { std::string s; p.doUString(s, -1); }},
      {"string over the caller's limit", {0x03, 0x41, 0x42, 0x43},
       [](Packet& p) { std::string s; p.doUString(s, 2); EXPECT_EQ(s, ""); }},
      {"class index out of range", {0xFF, 0xFF, 0x03},
       [](Packet& p) { RuntimeClass* c = OxaBase::staticRuntimeClass(); p.doClassID(c); EXPECT_EQ(c, nullptr); }},
      {"bytes beyond the end", {1, 2}, [](Packet& p) { uint8_t b[3] = {9, 9, 9}; p.doBytes(b, 3); EXPECT_EQ(b[0], 0); }},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Packet> p(readerOf(c.bytes));
    c.read(*p);
    EXPECT_FALSE(p->ok()) << c.what;
    EXPECT_FALSE(p->failure().empty()) << c.what;
    // Nothing more is read from a failed packet.
    uint32_t after = 7;
    // A failed packet gives 0 for later fields as well, so a reader may run through a whole
    // message and check ok() once at the end.
    p->doUInt(after);
    EXPECT_EQ(after, 0u) << c.what;
    EXPECT_FALSE(p->ok()) << c.what;
  }
  std::unique_ptr<Packet> debug(readerOf({1, 2, 3, 4}, Packet::FLAG_DEBUG));
  RuntimeClass* c = nullptr;
  debug->doClassID(c);
  EXPECT_EQ(c, nullptr);
  EXPECT_FALSE(debug->ok()) << "no class has the id 0x04030201";
}

// Every prefix of a valid message is refused; the whole message reads back.
TEST(PacketRefusal, EveryTruncationOfAMessageIsRefused) {
  // One function serves both directions, so the order of the fields cannot differ between writer
  // and reader.
  auto serialize = [](Packet& p, uint32_t& u, int32_t& i, float& h, bool& b, std::string& s, double& d, bool& b2) {
    p.doUInt(u);
    p.doBool(b);
    p.doInt(i);
    p.doHalfFloat(h);
    p.doUString(s, 32);
    p.doDoubleAsFloat(d);
    // This bit goes into the group byte opened by the first bool and adds nothing at the end. The
    // last byte thus belongs to d, and losing it alone is already noticed.
    p.doBool(b2);
  };
  uint32_t u = 123456;
  int32_t i = -98765;
  float h = 2.5f;
  bool b = true, b2 = true;
  std::string s = "Chicken";
  double d = 1.25;
  Packet w;
  serialize(w, u, i, h, b, s, d, b2);
  const Bytes all = bytesOf(w);
  // The upper bound is included, so the last round reads the whole message and shows that the
  // refusals are due to the cut.
  for (size_t cut = 0; cut <= all.size(); ++cut) {
    std::unique_ptr<Packet> r(readerOf(Bytes(all.begin(), all.begin() + cut)));
    uint32_t ru = 0;
    int32_t ri = 0;
    float rh = 0;
    bool rb = false, rb2 = false;
    std::string rs;
    double rd = 0;
    serialize(*r, ru, ri, rh, rb, rs, rd, rb2);
    if (cut < all.size()) {
      EXPECT_FALSE(r->ok()) << "cut at " << cut;
    } else {
      ASSERT_TRUE(r->ok());
      EXPECT_EQ(ru, u);
      EXPECT_EQ(ri, i);
      // Exact comparison works because 2.5 and 1.25 survive the narrower formats without rounding.
      EXPECT_EQ(rh, h);
      EXPECT_TRUE(rb && rb2);
      EXPECT_EQ(rs, s);
      EXPECT_EQ(rd, d);
    }
  }
}

TEST(PacketEncodings, ResourcesComeFromTheEngineByDefault) {
  Oxa engine;
  engine.pResourceManager = new ResourceManager();
  OxaBase sound;
  engine.pResourceManager->addResource("sfx/cluck1", &sound);
  Packet w;
  OxaBase* s = &sound;
  // No resolver is installed here, so the name comes from the engine's resource manager, and so
  // does the object on reading.
  w.doResourcePointer2(s);
  w.rewindToRead();
  OxaBase* back = nullptr;
  w.doResourcePointer2(back);
  EXPECT_EQ(back, &sound);
  EXPECT_TRUE(w.ok());
  // The manager goes while sound, which it refers to, still exists, and the pointer is cleared
  // before the engine is destroyed.
  delete engine.pResourceManager;
  engine.pResourceManager = nullptr;
}

// The receive path reuses one packet for every datagram: a refused datagram must not make
// the next one read as refused too.
TEST(PacketRefusal, ResetStartsAReusedPacketClean) {
  Packet p(Packet::FLAG_NETWORK, 16);
  uint8_t bad[] = {0x05, 0x41};  // a string of five bytes with one present
  p.doBytes(bad, sizeof bad);
  p.rewindToRead();
  std::string s;
  p.doUString(s, -1);
  ASSERT_FALSE(p.ok());

  // The packet is put back into writing mode by hand, so that it can take new data and be rewound
  // again, which is fatal in reading mode.
  p.bWriting = true;
  p.reset();
  EXPECT_TRUE(p.ok());
  EXPECT_EQ(p.failure(), "");
  uint32_t word = 0xCAFE, back = 0;
  // A full write and read shows that the old bytes and read position are gone along with the
  // failure.
  p.doUInt(word);
  p.rewindToRead();
  p.doUInt(back);
  EXPECT_TRUE(p.ok());
  EXPECT_EQ(back, 0xCAFEu);
}
