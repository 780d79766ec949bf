/*
 * Plays a datagram link inside the process: queued datagrams go into one list shared by all
 * addresses, and a receiver pulls out those addressed to it once they are due. Loss, duplication
 * and jitter are drawn on the sending side, so a datagram's due time is settled when it is queued.
 * Fetching sweeps out expired entries, then walks the list. The walk's position is remembered
 * between fetches, so code that removes entries must either leave that position valid or call
 * forgetSearch.
 */
#include "engine/net/OxaNetwork.h"

#include "engine/core/EngineSettings.h"
#include "engine/core/LogWarning.h"
#include "engine/core/Logger.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/net/NetClock.h"
#include "engine/net/WsaErrorNames.h"

// Registered without factory: the record names the settings section, nothing creates one by class.
OXA_IMPLEMENT_ROOT_CLASS(OxaNetwork, nullptr)

OxaNetwork::OxaNetwork(const NetClock& clock_, bool bEmulate, MemoryIniFile* settings) : clock(clock_) {
  logLine("OxaNetwork::OxaNetwork", "Starting...");
  // POSIX sockets need no library start-up.
  bEmulateLocalhost = bEmulate;
  if (settings) bEmulateLocalhost = settings->readBool(OXA_NETWORK_SETTINGS, "bEmulateLocalhost");
  logLine("OxaNetwork::OxaNetwork", "Done.");
}

OxaNetwork::~OxaNetwork() {
  logLine("OxaNetwork::~OxaNetwork", "Cleaning up...");
  emulatedQueue.clear();
  forgetSearch();
  logLine("OxaNetwork::~OxaNetwork", "Done.");
}

double OxaNetwork::now() const { return clock.now(); }

std::string OxaNetwork::getWSAErrorString(int code) {
  if (const char* name = findWsaErrorName(code)) return name;
  logLine("OxaNetwork::getWSAErrorString", "Unknown WSA error: %08x", static_cast<unsigned>(code));
  return std::string();
}

void OxaNetwork::setLinkConditions(const LinkConditions& c, uint32_t seed) {
  conditions = c;
  linkRandom.seed(seed);
}

void OxaNetwork::queueEmulated(uint32_t size, const NetAddress& source, const NetAddress& destination,
                               const uint8_t* data) {
  // At 25 percent loss a draw of 0.2 gives 20 and drops the datagram, 0.3 gives 30 and keeps it. A
  // condition at 0 draws no number, so which ones are switched on changes what later draws decide.
  if (conditions.lossPercent > 0.0 && linkRandom.unit() * 100.0 < conditions.lossPercent) {
    ++linkDropped;
    return;
  }
  queueOne(source, destination, data, size);
  if (conditions.duplicatePercent > 0.0 && linkRandom.unit() * 100.0 < conditions.duplicatePercent) {
    ++linkDuplicated;
    // The copy draws its own jitter, so it can fall due before the first one.
    queueOne(source, destination, data, size);
  }
}

void OxaNetwork::queueOne(const NetAddress& source, const NetAddress& destination, const uint8_t* data,
                          uint32_t size) {
  EmulatedPacket& e = emulatedQueue.emplace_back();
  e.source = source;
  e.destination = destination;
  e.data.assign(data, data + size);
  e.timeQueued = now();
  e.timeDue = e.timeQueued + conditions.latency;
  if (conditions.jitter > 0.0) e.timeDue += linkRandom.unit() * conditions.jitter;
}

bool OxaNetwork::dequeueEmulated(const NetAddress& own, NetAddress* source, uint32_t* size, uint8_t* buffer,
                                 uint32_t capacity) {
  double t = now();
  if (!bSwept || sweepTime != t) {
    // Lifetime counts from when the datagram could first be fetched, so a delayed link
    // does not turn latency into loss.
    size_t before = emulatedQueue.size();
    // With a lifetime of 1.0 an entry due at 2.0 survives a fetch at 3.0 and goes at the first one
    // after.
    std::erase_if(emulatedQueue, [&](const EmulatedPacket& e) { return e.timeDue + EMULATED_LIFETIME < t; });
    if (emulatedQueue.size() != before) forgetSearch();
    bSwept = true;
    sweepTime = t;
  }
  bool bResume = bSearchValid && searchTime == t && searchOwner.sameIPv4AndPort(own);
  if (!bResume) {
    bSearchValid = true;
    searchOwner = own;
    searchTime = t;
    searchLast = emulatedQueue.end();
  }
  // Here end() stands for nothing passed over yet, so the walk starts at the front.
  auto it = searchLast == emulatedQueue.end() ? emulatedQueue.begin() : std::next(searchLast);
  for (; it != emulatedQueue.end(); ++it) {
    // An entry not yet due is passed over, not waited for, so with jitter a later datagram can
    // overtake it.
    if (!it->destination.sameIPv4AndPort(own) || it->timeDue > t) {
      searchLast = it;
      continue;
    }
    if (it->data.size() > capacity) {
      logWarning("OxaNetwork::dequeueEmulated", "dropped an emulated datagram of %u bytes from %s.",
              static_cast<unsigned>(it->data.size()), it->source.toString().c_str());
      emulatedQueue.erase(it);
      return false;
    }
    *source = it->source;
    *size = static_cast<uint32_t>(it->data.size());
    std::copy(it->data.begin(), it->data.end(), buffer);
    emulatedQueue.erase(it);  // searchLast comes before it and stays valid
    return true;
  }
  return false;
}

void OxaNetwork::flushEmulatedPackets(const NetAddress& address) {
  emulatedQueue.remove_if([&](const EmulatedPacket& e) { return e.destination.sameIPv4AndPort(address); });
  // The remembered entry may be among those removed, which would leave searchLast dangling.
  forgetSearch();
  logLine("OxaNetwork::flushEmulatedPackets", "Flushed packets for %s, queue length is now %d.",
          address.toString().c_str(), static_cast<int>(emulatedQueue.size()));
}
