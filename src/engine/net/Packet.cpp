/*
 * Turns values into bytes and back through one set of methods that run both ways: bWriting decides
 * whether a call stores its argument or fills it, so one sequence of calls describes a format for
 * sender and receiver. Writing goes through reserve, which grows the buffer; reading goes through
 * take, which refuses to pass the end. A bad read sets a failure that sticks and later reads take
 * nothing, so a caller can check once after many fields; a bad value on the writing side is a
 * fatal assertion. rewindToRead turns a written packet into a readable one.
 */
#include "engine/net/Packet.h"

#include <cstring>

#include "engine/core/ErrorManager.h"
#include "engine/core/Oxa.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/RuntimeClass.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/core/Vector3.h"

PacketResourceResolver* Packet::resourceResolver = nullptr;

namespace {
// The engine's own registry of named media, reached through the engine object.
class EngineResources : public PacketResourceResolver {
 public:
  std::string getResourceName(OxaBase* resource) override { return oxa->pResourceManager->getName(resource); }
  OxaBase* findResource(const std::string& name) override { return oxa->pResourceManager->find(name, false); }
};

uint32_t netToHost32(uint32_t v) {
  if constexpr (std::endian::native == std::endian::little) return __builtin_bswap32(v);
  return v;
}
uint16_t netToHost16(uint16_t v) {
  if constexpr (std::endian::native == std::endian::little) return __builtin_bswap16(v);
  return v;
}

// The 7-bit groups of v from the lowest, each but the last with its top bit set; returns the
// byte after them (at most five).
uint8_t* putGroups(uint8_t* at, uint32_t v) {
  // 300 becomes 0xAC 0x02: the low seven bits 0x2C with the top bit set, then 300 >> 7 = 2.
  for (; v >= 0x80; v >>= 7) *at++ = static_cast<uint8_t>(v | 0x80);
  *at++ = static_cast<uint8_t>(v);
  return at;
}

// Writing a value the program itself got wrong: the same report as OXA_ASSERT, with the
// statement text of the format's own checks.
#define PACKET_ASSERT(condition, statement) \
  do {                                      \
    if (!(condition)) ::fatalAssertion(statement, __PRETTY_FUNCTION__, __FILE__, __LINE__); \
  } while (0)
}  // namespace

PacketResourceResolver* Packet::getResourceResolver() {
  if (resourceResolver) return resourceResolver;
  static EngineResources engineResources;
  return oxa && oxa->pResourceManager ? &engineResources : nullptr;
}

Packet::Packet(uint32_t aFlags, int32_t size) : flags(aFlags) {
  capacity = size < 0 ? DEFAULT_CAPACITY : size;
  if (capacity > 0) start = new uint8_t[capacity];
  length = capacity;
}

Packet::~Packet() { delete[] start; }

void Packet::fail(const std::string& why) {
  if (bFailed) return;  // the first cause is the one worth reporting
  bFailed = true;
  failureText = why;
}

// The pointer returned holds only until the next reserve, which may move the buffer; anything kept
// longer must be an offset, as bitByte is.
uint8_t* Packet::reserve(int32_t n) {
  if (position + n > capacity) {
    // The program's own data never fails for room: the buffer grows.
    int32_t grown = capacity > 0 ? capacity : 64;
    while (grown < position + n) grown *= 2;
    uint8_t* bigger = new uint8_t[grown];
    if (position > 0) std::memcpy(bigger, start, position);
    delete[] start;
    start = bigger;
    capacity = grown;
    length = capacity;
  }
  uint8_t* at = start + position;
  position += n;
  return at;
}

const uint8_t* Packet::take(int32_t n) {
  if (bFailed) return nullptr;
  // n is compared with what is left instead of being added to position, so a huge length read from
  // the data cannot overflow the sum.
  if (n < 0 || n > remaining()) {
    fail("the data ends inside a field");
    return nullptr;
  }
  const uint8_t* at = start + position;
  position += n;
  return at;
}

uint8_t Packet::readByte() {
  const uint8_t* in = take(1);
  return in ? *in : 0;
}

// A zero mask makes the next doBit begin a new byte instead of continuing an earlier one.
void Packet::clearBits() {
  bitByte = -1;
  bitMask = 0;
  bitPosition = 0;
}

void Packet::doBytes(uint8_t* bytes, int32_t n) {
  if (n <= 0) return;
  if (bWriting) {
    std::memcpy(reserve(n), bytes, n);
  } else if (const uint8_t* in = take(n)) {
    std::memcpy(bytes, in, n);
  } else {
    std::memset(bytes, 0, n);
  }
}

void Packet::doUInt(uint32_t& value) {
  if (bWriting) {
    // Written in place into room for the longest, the rest given back: a spawn writes
    // hundreds of thousands of these.
    uint8_t* const at = reserve(5);
    position -= static_cast<int32_t>(5 - (putGroups(at, value) - at));
    return;
  }
  uint32_t v = 0;
  for (int i = 0;; ++i) {
    const uint8_t byte = readByte();
    if (bFailed) break;
    // The fifth group holds the top four bits; anything beyond is not a 32-bit number.
    if (i == 4 && byte > 0x0F) {
      // A fifth byte with its continuation bit set also exceeds 0x0F, so the loop ends here at the
      // latest.
      fail("an unsigned integer is longer than 32 bits");
      break;
    }
    v |= static_cast<uint32_t>(byte & 0x7F) << (7 * i);
    if (!(byte & 0x80)) break;
  }
  value = bFailed ? 0 : v;
}

void Packet::doInt(int32_t& value) {
  if (bWriting) {
    const bool negative = value < 0;
    // Negating in unsigned arithmetic gives 0x80000000 for the lowest int32, where negating the
    // signed value would overflow.
    const uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    // -300 has magnitude 300 = 4 * 64 + 44: the first byte is 44 | 0x40 | 0x80 = 0xEC, and the
    // rest, 4, makes the second.
    const uint32_t rest = magnitude >> 6;
    uint8_t* const at = reserve(5);
    // Six bits, the sign and the continuation in the first byte; the rest as the unsigned form.
    *at = static_cast<uint8_t>((magnitude & 0x3F) | (negative ? 0x40 : 0) | (rest ? 0x80 : 0));
    uint8_t* const end = rest ? putGroups(at + 1, rest) : at + 1;
    position -= static_cast<int32_t>(5 - (end - at));
    return;
  }
  const uint8_t first = readByte();
  uint32_t magnitude = first & 0x3F;
  bool more = (first & 0x80) != 0;
  for (int i = 0; more && !bFailed; ++i) {
    const uint8_t byte = readByte();
    // Six bits in the first byte and seven in each of three more leave five for the last.
    if (i == 3 && byte > 0x1F) {
      fail("a signed integer is longer than 32 bits");
      break;
    }
    magnitude |= static_cast<uint32_t>(byte & 0x7F) << (6 + 7 * i);
    more = (byte & 0x80) != 0;
  }
  const bool negative = (first & 0x40) != 0;
  if (!bFailed && magnitude > (negative ? 0x80000000u : 0x7FFFFFFFu))
    fail("a signed integer is out of range");
  if (bFailed) {
    value = 0;
    return;
  }
  value = negative ? static_cast<int32_t>(0u - magnitude) : static_cast<int32_t>(magnitude);
}

// Packs the sign, five exponent bits and the top ten mantissa bits, cut off rather than rounded.
// 1.0f has exponent 127, so 127 - 112 = 15 gives 0x3C00. Exponent 31 is an ordinary one here, not
// infinity, which carries the range to 130000.
uint16_t Packet::halfFloatBits(float value) {
  float f = value;
  const double d = f;
  if (d > 0.0) {
    // 3.1e-05 lies just above 2^-15, the lowest exponent, and has mantissa bits set, so a tiny
    // value does not become the word 0, which means zero. The upper limit keeps the exponent from
    // wrapping round in its five bits.
    if (d < 3.1e-05) f = 3.1e-05f;
    else if (d > 130000.0) f = 130000.0f;
  } else if (d < 0.0) {
    if (d < -130000.0) f = -130000.0f;
    else if (d > -3.1e-05) f = -3.1e-05f;
  }
  const uint32_t bits = std::bit_cast<uint32_t>(f);
  uint16_t word = 0;
  if ((bits & 0x7FFFFFFFu) != 0) {
    const uint32_t exponent = (bits >> 23) & 0xFF;
    word = static_cast<uint16_t>(((bits >> 16) & 0x8000u) | (((exponent - 112u) & 0x1Fu) << 10) |
                                 ((bits >> 13) & 0x3FFu));
  }
  return word;
}

float Packet::halfFloatOf(uint16_t word) {
  if (word == 0) return 0.0f;
  const uint32_t bits = (static_cast<uint32_t>(word & 0x8000u) << 16) |
                        ((static_cast<uint32_t>((word >> 10) & 0x1Fu) + 112u) << 23) |
                        (static_cast<uint32_t>(word & 0x3FFu) << 13);
  return std::bit_cast<float>(bits);
}

void Packet::doHalfFloat(float& value) {
  if (bWriting) {
    uint16_t word = halfFloatBits(value);
    doRaw(word);
    return;
  }
  uint16_t word = 0;
  doRaw(word);
  value = halfFloatOf(word);
}

void Packet::doVector3Half(Vector3& v) {
  doHalfFloat(v.x);
  doHalfFloat(v.y);
  doHalfFloat(v.z);
}

void Packet::doDoubleAsFloat(double& value) {
  float f = static_cast<float>(value);
  doRaw(f);
  // The writer continues with the rounded number, exactly as its readers do.
  value = f;
}

// Up to eight bits share one byte, claimed by the first of them; fields done in between go after
// it. Writing true, the unsigned 5 and true gives 0x03 0x05. The reader must therefore make the
// same calls in the same order. A failed read leaves the field as it was.
void Packet::doBit(uint8_t& field, int32_t bitIndex) {
  bitMask = static_cast<uint8_t>(bitMask << 1);
  ++bitPosition;
  if (bitMask == 0) {
    if (bWriting) {
      bitByte = static_cast<int32_t>(reserve(1) - start);
      start[bitByte] = 0;
    } else {
      if (!take(1)) {
        clearBits();
        return;
      }
      bitByte = position - 1;
    }
    bitMask = 1;
    bitPosition = 0;
  }
  if (bitByte < 0) return;
  if (bWriting) {
    start[bitByte] |= static_cast<uint8_t>(((field >> bitIndex) & 1) << bitPosition);
  } else if (!bFailed) {
    const uint8_t bit = (start[bitByte] >> bitPosition) & 1;
    field = static_cast<uint8_t>((field & ~(1u << bitIndex)) | (bit << bitIndex));
  }
}

void Packet::doBool(bool& value) {
  uint8_t b = value ? 1 : 0;
  doBit(b, 0);
  if (!bWriting) value = (b & 1) != 0;
}

void Packet::doUString(std::string& s, int32_t maxLength) {
  if (bWriting) {
    PACKET_ASSERT(s.size() < static_cast<size_t>(BUFFERSIZE), "length<BUFFERSIZE");
    uint32_t n = static_cast<uint32_t>(s.size());
    doUInt(n);
    uint8_t* out = reserve(static_cast<int32_t>(n));
    for (uint32_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(s[i]) ^ STRING_MASK;
    return;
  }
  uint32_t n = 0;
  doUInt(n);
  // Both limits are tested before take, where n becomes signed. maxLength binds only the reader; a
  // negative one leaves just the general limit.
  if (!bFailed && n >= static_cast<uint32_t>(BUFFERSIZE)) fail("a string is 1024 bytes or longer");
  if (!bFailed && maxLength >= 0 && n > static_cast<uint32_t>(maxLength)) fail("a string is longer than allowed");
  const uint8_t* in = bFailed ? nullptr : take(static_cast<int32_t>(n));
  s.clear();
  // take has already passed all n bytes, so a text cut short at a NUL still leaves position at the
  // next field.
  if (!in) return;
  for (uint32_t i = 0; i < n; ++i) {
    const char c = static_cast<char>(in[i] ^ STRING_MASK);
    if (c == '\0') break;  // a text read back ends at its first NUL
    s.push_back(c);
  }
}

void Packet::doAddress(NetAddress& a) {
  uint32_t host = netToHost32(a.address);
  uint16_t port = netToHost16(a.port);
  doRaw(host);
  doRaw(port);
  if (!bWriting) {
    a.address = netToHost32(host);
    a.port = netToHost16(port);
  }
}

// Objects travel as their UID, with 0 for null. An id that resolves to nothing does not fail the
// packet: the reader returns false, and lastObjectUID tells an unknown object from a written null.
bool Packet::doPointer2(OxaBase*& object) {
  if (bWriting) {
    uint32_t uid = 0;
    if (object) {
      PACKET_ASSERT(object->objectUID >= 0, "objectUID>=0");
      uid = static_cast<uint32_t>(object->objectUID);
    }
    doUInt(uid);
    return object != nullptr;
  }
  uint32_t uid = 0;
  doUInt(uid);
  lastObjectUID = uid;
  object = nullptr;
  if (uid != 0 && !bFailed) {
    PacketObjectResolver* resolver = objectResolver ? objectResolver : THEROLE;
    if (resolver) object = resolver->findObject(uid);
  }
  return object != nullptr;
}

void Packet::doResourcePointer2(OxaBase*& resource) {
  if (bWriting) {
    std::string s;
    if (resource) {
      if (PacketResourceResolver* resources = getResourceResolver()) s = resources->getResourceName(resource);
      PACKET_ASSERT(s != "", "s!=\"\"");
    }
    doUString(s, -1);
    return;
  }
  std::string s;
  doUString(s, -1);
  resource = nullptr;
  if (bFailed || s.empty()) return;
  if (PacketResourceResolver* resources = getResourceResolver()) resource = resources->findResource(s);
  // Unlike an object, a name that is not found, or that there is no resolver to ask about, refuses
  // the whole packet.
  if (!resource) fail("unknown resource '" + s + "'");
}

void Packet::doClassID(RuntimeClass*& runtimeClass) {
  RuntimeClassManager* registry = RuntimeClassManager::getInstance();
  if (bWriting) {
    PACKET_ASSERT(runtimeClass != nullptr, "*_class!=NULL");
    // Nothing in the data tells a raw id from an index, so both ends need the same FLAG_DEBUG, and
    // for an index registries that number classes alike.
    if (flags & FLAG_DEBUG) {
      uint32_t id = runtimeClass->id;
      doRaw(id);
    } else {
      // An index exists only once the registry is built.
      PACKET_ASSERT(runtimeClass->index >= 0, "(*_class)->index>=0");
      uint32_t index = static_cast<uint32_t>(runtimeClass->index);
      doUInt(index);
    }
    return;
  }
  runtimeClass = nullptr;
  if (flags & FLAG_DEBUG) {
    uint32_t id = 0;
    doRaw(id);
    if (!bFailed) runtimeClass = registry->findById(id);
  } else {
    uint32_t index = 0;
    doUInt(index);
    if (!bFailed) runtimeClass = registry->findByIndex(index);
  }
  if (!runtimeClass) fail("unknown class");
}

void Packet::doHeader() {
  uint32_t s = static_cast<uint32_t>(sequence);
  doUInt(s);
  if (!bWriting) sequence = static_cast<int32_t>(s);
  doBool(bMoreFragments);
}

void Packet::rewindToRead() {
  PACKET_ASSERT(bWriting, "bWriting");
  length = position;
  position = 0;
  clearBits();
  bWriting = false;
}

// Copies the next n bytes into a packet of their own, which the caller owns and which may outlive
// this one. Calling it on a packet still being written fails that packet.
Packet* Packet::extract(int32_t n) {
  const uint8_t* in = bWriting ? nullptr : take(n);
  if (!in) {
    fail("the data ends inside a message");
    return nullptr;
  }
  Packet* p = new Packet(flags, n);
  if (n > 0) std::memcpy(p->start, in, n);
  p->copyHeader(this);
  p->length = n;
  p->position = 0;
  return p;
}

// Neither source changes; the caller owns the result, which keeps this packet's mode. With 100 own
// bytes, 50 appended and 16 spare the buffer holds 166: a writer continues at 150, a reader sees a
// length of 150.
Packet* Packet::cloneAppend(Packet* other, int32_t offset, int32_t n, int32_t spare) {
  PACKET_ASSERT(offset >= 0 && n >= 0 && offset + n <= other->size() && spare >= 0, "offset+n<=other->size()");
  const int32_t own = size();
  Packet* p = new Packet(flags, own + n + spare);
  if (own > 0) std::memcpy(p->start, start, own);
  if (n > 0) std::memcpy(p->start + own, other->start + offset, n);
  p->position = own + n;
  p->copyHeader(this);
  if (!p->bWriting) {
    // A copy of a packet being read reads the whole of its bytes.
    p->length = own + n;
    p->position = 0;
  }
  return p;
}

void Packet::append(Packet* other) {
  if (size() == 0) {
    copyHeader(other);
    // copyHeader took over the other packet's mode too, but this one must go on writing. Later
    // appends keep this first header.
    bWriting = true;
    length = capacity;
    position = 0;
  }
  PACKET_ASSERT(bWriting, "bWriting");
  const int32_t n = other->size();
  if (n > 0) std::memcpy(reserve(n), other->start, n);
}

void Packet::dropTail(int32_t n) {
  PACKET_ASSERT(!bWriting && n >= 0, "!bWriting && n>=0");
  if (remaining() < n) {
    fail("the data ends inside its trailer");
    return;
  }
  length -= n;
}

// Takes the mode along but not flags, contents, position or failure; a caller that needs another
// mode sets it afterwards.
void Packet::copyHeader(const Packet* source) {
  bWriting = source->bWriting;
  sender = source->sender;
  address = source->address;
  sequence = source->sequence;
  timeSent = source->timeSent;
  bMoreFragments = source->bMoreFragments;
}

// Keeps the grown buffer and the header fields, so the next user must set sequence, address and
// the like itself. A packet turned to reading cannot be reset.
void Packet::reset() {
  PACKET_ASSERT(bWriting, "bWriting");
  position = 0;
  clearBits();
  length = capacity;
  // A reused packet starts clean: a refusal of its earlier contents says nothing about the next.
  bFailed = false;
  failureText.clear();
  lastObjectUID = 0;
}
