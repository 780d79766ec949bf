#pragma once
// A bad stretch of network between one client and one server on real UDP sockets over
// 127.0.0.1. The client sends to one face of the relay and takes it for the server; the server
// hears the client from the other face. Every datagram that crosses may be lost, doubled, held
// back and so overtaken by later ones, as LinkConditions tell, on the test's clock and with
// draws of its own, so the misbehaviour repeats from run to run. With bRecord set it keeps a
// copy of every datagram that reaches it, as a watcher on the path (a hub, a shared wireless
// network, a router) sees them.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/net/Lcg16Random.h"
#include "engine/net/LinkConditions.h"
#include "engine/net/NetConnection.h"
#include "engine/net/OxaNetwork.h"
#include "engine/net/Packet.h"

namespace nettest {

class LossyRelay {
 public:
  // The network must have localhost emulation off, so that both faces are real sockets.
  LossyRelay(OxaNetwork& network, const LinkConditions& conditions, uint32_t seed)
      : clientFace(network, NetAddress::of(NetAddress::LOCALHOST, 0)),
        serverFace(network, NetAddress::of(NetAddress::LOCALHOST, 0)),
        net(network),
        link(conditions),
        random(seed) {}

  bool isOpen() const { return clientFace.isOpen() && serverFace.isOpen() && !clientFace.bEmulated; }
  // Where the client sends CONNECT and everything after it.
  const NetAddress& addressForClient() const { return clientFace.address; }
  // The address the server sees the client at.
  const NetAddress& addressForServer() const { return serverFace.address; }
  void setServer(const NetAddress& a) { server = a; }

  // Takes every datagram waiting at both faces, then passes on whatever has become due,
  // earliest due first (in arrival order among equals).
  void pump() {
    while (Packet* p = clientFace.receiveRaw()) {
      client = p->address;
      bClientKnown = true;
      take(*p, true);
    }
    while (Packet* p = serverFace.receiveRaw())
      if (p->address.sameIPv4AndPort(server)) take(*p, false);
    double t = net.now();
    while (!held.empty() && held.begin()->first.due <= t) {
      Held& h = held.begin()->second;
      out.reset();
      if (!h.bytes.empty()) out.doBytes(h.bytes.data(), static_cast<int32_t>(h.bytes.size()));
      if (h.bToServer) serverFace.sendRaw(&out, server);
      else if (bClientKnown) clientFace.sendRaw(&out, client);
      ++forwarded;
      held.erase(held.begin());
    }
  }

  uint32_t dropped = 0;
  uint32_t duplicated = 0;
  uint32_t forwarded = 0;
  struct Crossing {
    bool bToServer;
    std::vector<uint8_t> bytes;
  };
  bool bRecord = false;
  std::vector<Crossing> crossed;

 private:
  struct Due {
    double due;
    uint64_t order;  // arrival order among datagrams due at the same time
    bool operator<(const Due& other) const { return due != other.due ? due < other.due : order < other.order; }
  };
  struct Held {
    bool bToServer;
    std::vector<uint8_t> bytes;
  };

  void take(const Packet& p, bool bToServer) {
    if (bRecord) crossed.push_back(Crossing{bToServer, std::vector<uint8_t>(p.data(), p.data() + p.size())});
    if (random.unit() * 100.0 < link.lossPercent) {
      ++dropped;
      return;
    }
    hold(p, bToServer);
    if (random.unit() * 100.0 < link.duplicatePercent) {
      ++duplicated;
      hold(p, bToServer);
    }
  }
  void hold(const Packet& p, bool bToServer) {
    Due when{net.now() + link.latency + random.unit() * link.jitter, nextOrder++};
    held.emplace(when, Held{bToServer, std::vector<uint8_t>(p.data(), p.data() + p.size())});
  }

  NetConnection clientFace;
  NetConnection serverFace;
  OxaNetwork& net;
  LinkConditions link;
  Lcg16Random random;
  NetAddress server;
  NetAddress client;
  bool bClientKnown = false;
  uint64_t nextOrder = 0;
  std::map<Due, Held> held;
  Packet out{Packet::FLAG_NETWORK, 2048};
};

}  // namespace nettest
