#pragma once
// The one byte stream of the program: network messages, datagrams, savegames and recordings.
//
// The same packet writes and reads: every do-operation takes a variable and, by the packet's
// direction, appends its encoding at the cursor or decodes the next field into it, so
// serialisation code is written once for both directions. Every encoding is bit-exact: peers
// and stored files depend on it.
//
// Writing is the program's own data: a write never fails (the buffer grows when full), and
// broken invariants (an unregistered object, a string too long) are fatal assertions.
// Reading is outside data: a field that does not decode (truncated input, an integer longer
// than five bytes, a string over its limit, an unknown class or resource) puts the packet in
// the failed state. A failed packet reads nothing more (every later field reads as zero or
// empty) and the caller checks ok() and refuses the data with a "WARNING: " log line.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/OxaBase.h"
#include "engine/net/NetAddress.h"

class Node;
class RuntimeClass;
struct Vector3;


// Where a packet being read finds the objects named by their network ids (the current role).
class PacketObjectResolver {
 public:
  virtual ~PacketObjectResolver() = default;
  // Null when no object has the id.
  virtual OxaBase* findObject(uint32_t objectUID) = 0;
};

// Where packets find resources by name and names of resources (the resource manager).
class PacketResourceResolver {
 public:
  virtual ~PacketResourceResolver() = default;
  // The empty text for an object that is not a registered resource.
  virtual std::string getResourceName(OxaBase* resource) = 0;
  // Null when no resource has the name.
  virtual OxaBase* findResource(const std::string& name) = 0;
};

class Packet : public OxaBase {
 public:
  static constexpr uint32_t FLAG_NETWORK = 1;
  static constexpr uint32_t FLAG_SNAPSHOT = 2;
  static constexpr uint32_t FLAG_DEBUG = 4;
  static constexpr int32_t DEFAULT_CAPACITY = 0x40000;
  static constexpr int32_t BUFFERSIZE = 1024;
  static constexpr uint32_t DEBUG_MARKER = 0xFEFDFCFBu;
  // Every string byte is XORed with this on the wire; fixed for every peer and stored file.
  static constexpr uint8_t STRING_MASK = 0xA7;

  // A writing packet; a negative size gives the default capacity.
  explicit Packet(uint32_t flags = FLAG_NETWORK, int32_t size = -1);
  ~Packet() override;

  // The resources' resolver, shared by every packet. Without one installed, packets use the
  // engine's resource manager when there is one.
  static void setResourceResolver(PacketResourceResolver* resolver) { resourceResolver = resolver; }
  static PacketResourceResolver* getResourceResolver();

  template <class T>
  void doRaw(T& value);
  void doBytes(uint8_t* data, int32_t n);
  void doUInt(uint32_t& value);
  void doInt(int32_t& value);
  void doHalfFloat(float& value);
  // A half float's wire form: the 16 bits written for value, and the number read from them.
  static uint16_t halfFloatBits(float value);
  static float halfFloatOf(uint16_t bits);
  void doVector3Half(Vector3& v);
  void doDoubleAsFloat(double& value);
  void doBit(uint8_t& field, int32_t bitIndex);
  void doBool(bool& value);
  // maxLength -1: no limit below BUFFERSIZE.
  void doUString(std::string& s, int32_t maxLength);
  void doAddress(NetAddress& a);
  // An object as its network id, 0 for none; true when the reference is not null. Reading
  // an id that no object has gives null (lastObjectUID keeps the id read).
  virtual bool doPointer2(OxaBase*& object);
  // A resource as its registered name, the empty text for none.
  void doResourcePointer2(OxaBase*& resource);
  // A class as its class index, or as its 32-bit id in the debug layout.
  void doClassID(RuntimeClass*& runtimeClass);
  void doHeader();

  // Turns a written packet into a readable one.
  void rewindToRead();
  // A new packet holding the next n bytes; null (and this packet failed) when fewer are left.
  Packet* extract(int32_t n);
  // A new packet: this packet's bytes and then n bytes of other from offset, with room for
  // spare bytes more (a trailer the caller appends next) before it must grow.
  Packet* cloneAppend(Packet* other, int32_t offset, int32_t n, int32_t spare = 0);
  void append(Packet* other);
  // Reading: the last n bytes are left out of what is read (a trailer the caller has taken
  // off); fails the packet when fewer than n are left.
  void dropTail(int32_t n);
  void copyHeader(const Packet* source);
  // Makes a writing packet empty again for reuse, out of the failed state.
  void reset();

  // The bytes held: written so far, or readable in all.
  int32_t size() const { return bWriting ? position : length; }
  // Bytes left to read.
  int32_t remaining() const { return length - position; }
  const uint8_t* data() const { return start; }
  int32_t getCapacity() const { return capacity; }

  bool ok() const { return !bFailed; }
  // What made the read fail, for the caller's warning; empty while ok.
  const std::string& failure() const { return failureText; }
  // Marks the packet failed; a reader that finds a field it cannot accept refuses the rest.
  void fail(const std::string& why);

  uint32_t flags;
  bool bWriting = true;
  Node* sender = nullptr;
  NetAddress address;
  double timeSent = 0.0;
  int32_t sequence = -1;
  bool bMoreFragments = false;
  // The reader's object lookup; the current role (THEROLE) when not set.
  PacketObjectResolver* objectResolver = nullptr;
  uint32_t lastObjectUID = 0;

 private:
  uint8_t* reserve(int32_t n);  // writing: room for n bytes at the cursor
  const uint8_t* take(int32_t n);  // reading: n bytes at the cursor, or null and failed
  void clearBits();
  uint8_t readByte();

  int32_t bitByte = -1;  // offset of the open group of bits; -1 when none
  uint8_t bitMask = 0;
  int32_t bitPosition = 0;
  int32_t capacity = 0;
  int32_t length = 0;
  uint8_t* start = nullptr;
  int32_t position = 0;  // the cursor, as an offset from start
  bool bFailed = false;
  std::string failureText;

  static PacketResourceResolver* resourceResolver;
};

template <class T>
void Packet::doRaw(T& value) {
  static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8);
  static_assert(std::is_trivially_copyable_v<T>);
  uint8_t bytes[sizeof(T)];
  if (bWriting) {
    __builtin_memcpy(bytes, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof(T));
    __builtin_memcpy(reserve(sizeof(T)), bytes, sizeof(T));
  } else {
    const uint8_t* in = take(sizeof(T));
    if (!in) {
      value = T{};
      return;
    }
    __builtin_memcpy(bytes, in, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof(T));
    __builtin_memcpy(&value, bytes, sizeof(T));
  }
}
