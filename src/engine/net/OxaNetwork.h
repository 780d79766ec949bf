#pragma once
// The engine's network service: start-up and shutdown, the localhost-emulation setting, the
// current network role, WinSock error names, and the emulated link through which connections on
// 127.0.0.1 exchange datagrams inside the process.
#include <cstdint>
#include <list>
#include <string>

#include "engine/core/RuntimeClass.h"
#include "engine/net/EmulatedPacket.h"
#include "engine/net/Lcg16Random.h"
#include "engine/net/LinkConditions.h"
#include "engine/net/NetAddress.h"

class MemoryIniFile;
class NetClock;
class NetRole;

class OxaNetwork {
  OXA_DECLARE_ROOT_CLASS()
  // Entries older than this at a fetch are thrown away, whoever they were for.
  static constexpr double EMULATED_LIFETIME = 1.0;

  // The clock is the engine's running time; it must outlive the service. The setting
  // bEmulateLocalhost of section "OxaNetwork" is read from the settings file, written there
  // as true first when the file has none; without a settings file the value given is used.
  explicit OxaNetwork(const NetClock& clock, bool bEmulateLocalhost = true, MemoryIniFile* settings = nullptr);
  virtual ~OxaNetwork();
  OxaNetwork(const OxaNetwork&) = delete;
  OxaNetwork& operator=(const OxaNetwork&) = delete;

  double now() const;
  const NetClock& getClock() const { return clock; }

  // The WinSock name of an error code; logs and yields "" for an unknown code.
  static std::string getWSAErrorString(int code);

  void queueEmulated(uint32_t size, const NetAddress& source, const NetAddress& destination, const uint8_t* data);
  // Takes the first due datagram for `own` into buffer; false when there is none. A datagram
  // larger than the buffer is dropped with a warning rather than cut.
  bool dequeueEmulated(const NetAddress& own, NetAddress* source, uint32_t* size, uint8_t* buffer, uint32_t capacity);
  void flushEmulatedPackets(const NetAddress& address);

  // Makes the emulated link misbehave as told; the seed makes its draws repeatable, those of
  // the connections' simulated loss and lag too.
  void setLinkConditions(const LinkConditions& conditions, uint32_t seed);
  const LinkConditions& getLinkConditions() const { return conditions; }
  // The generator of every misbehaviour the network plays, the emulated link's and the
  // connections' simulated loss and lag.
  Lcg16Random& linkGenerator() { return linkRandom; }

  // Datagrams on the emulated link, in sending order.
  const std::list<EmulatedPacket>& getEmulatedQueue() const { return emulatedQueue; }

  bool bEmulateLocalhost = false;
  NetRole* role = nullptr;
  uint16_t nextEmulatedPort = 1;

  // What the misbehaving link did, for tests and the statistics dump.
  uint32_t linkDropped = 0;
  uint32_t linkDuplicated = 0;

 private:
  void queueOne(const NetAddress& source, const NetAddress& destination, const uint8_t* data, uint32_t size);

  void forgetSearch() { bSearchValid = false; }

  const NetClock& clock;
  std::list<EmulatedPacket> emulatedQueue;
  // A connection fetches everything waiting for it in one go, at one time: each fetch goes on
  // where the last one for the same address at the same time stopped, since every entry
  // before that point was for another address or not yet due, and still is. Without this a
  // busy link costs a walk over its whole queue per datagram. Any other removal forgets it.
  bool bSearchValid = false;
  NetAddress searchOwner;
  double searchTime = 0.0;
  std::list<EmulatedPacket>::iterator searchLast;  // the last entry passed over
  // Old entries go at the first fetch at a new time; later fetches at that time find none.
  bool bSwept = false;
  double sweepTime = 0.0;
  LinkConditions conditions;
  // The network's own generator, so that its misbehaviour neither disturbs nor depends on the
  // engine's draws.
  Lcg16Random linkRandom;
};
