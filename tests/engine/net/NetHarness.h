#pragma once
// A multi-peer harness: one server host and any number of client hosts on the emulated link
// (or on real sockets bound to 127.0.0.1), stepped together on the test's clock.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "engine/net/NetConnection.h"
#include "engine/net/NetHost.h"
#include "engine/net/Packet.h"

namespace nettest {

// A host that records what the protocol tells it.
class RecordingHost : public NetHost {
 public:
  RecordingHost(OxaNetwork& net, bool bServer, const std::string& name = "Pilot", double version = 4.05)
      : NetHost(net, "BVM", name, 0, bServer, version) {
    maxConnections = bServer ? 4 : 1;
  }
  void onConnect(Node* n) override { connects.push_back(n->name); }
  void onDisconnect(Node* n) override { disconnects.push_back(n->name); }
  void onFailure(const std::string& text) override { failures.push_back(text); }
  void processMessage(Packet* message) override {
    std::string bytes(reinterpret_cast<const char*>(message->data()), static_cast<size_t>(message->size()));
    messages.push_back(bytes);
  }
  // Sends raw bytes from this host's connection, as a hostile or buggy peer would.
  void sendBytes(const std::string& bytes, const NetAddress& to) {
    Packet p(Packet::FLAG_NETWORK, static_cast<int32_t>(bytes.size()));
    std::vector<uint8_t> copy(bytes.begin(), bytes.end());
    if (!copy.empty()) p.doBytes(copy.data(), static_cast<int32_t>(copy.size()));
    connection->sendRaw(&p, to);
  }

  std::vector<std::string> connects, disconnects, failures, messages;
};

// The keys of a hand-made handshake of the given nonce and cookie: a node that shook no hands
// agreed no secret, so a fixed one stands in for it.
inline void handshakeKeys(uint64_t nonce, uint64_t cookie, SessionKey* clientToServer, SessionKey* serverToClient,
                          SessionKey::Handshake* handshake = nullptr) {
  SessionKey::Handshake h;
  h.clientNonce = nonce;
  h.cookie = cookie;
  uint8_t shared[SessionKey::SIZE] = {1};
  SessionKey::derive(shared, h, clientToServer, serverToClient);
  if (handshake) *handshake = h;
}

// A hand-made node with the keys a handshake (of the given nonce and cookie) gives the side
// that holds it: a client's node for its server, or a server's node for a client.
inline void keyNode(Node* node, bool bServerSide, uint64_t nonce = 1, uint64_t cookie = 2) {
  if (bServerSide) handshakeKeys(nonce, cookie, &node->openKey, &node->sealKey, &node->handshake);
  else handshakeKeys(nonce, cookie, &node->sealKey, &node->openKey, &node->handshake);
}

inline std::unique_ptr<Packet> messageOf(const std::string& bytes) {
  auto p = std::make_unique<Packet>(Packet::FLAG_NETWORK, -1);
  std::vector<uint8_t> copy(bytes.begin(), bytes.end());
  if (!copy.empty()) p->doBytes(copy.data(), static_cast<int32_t>(copy.size()));
  return p;
}

class Harness {
 public:
  explicit Harness(bool bEmulated = true) : engine(bEmulated) {
    server = addHost(true, "Server");
    server->hostUID = 0x11223344;
  }

  RecordingHost* addHost(bool bServer, const std::string& name, double version = 4.05) {
    hosts.push_back(std::make_unique<RecordingHost>(*engine.network, bServer, name, version));
    RecordingHost* h = hosts.back().get();
    auto* c = new NetConnection(*engine.network, NetAddress::of(NetAddress::LOCALHOST, 0));
    h->attachConnection(c, true);
    return h;
  }
  RecordingHost* addClient(const std::string& name, double version = 4.05) {
    RecordingHost* c = addHost(false, name, version);
    c->sendConnect(server->connection->address);
    return c;
  }
  // Services every host once, then moves the clock on.
  void step(double dt = 0.05, bool bKeepAlive = true) {
    for (auto& h : hosts) {
      if (bKeepAlive) {
        auto empty = messageOf("");
        h->sendToAll(empty.get());
      }
    }
    for (auto& h : hosts) h->service();
    engine.clock.advance(dt);
  }
  void steps(int n, double dt = 0.05) {
    for (int i = 0; i < n; ++i) step(dt);
  }
  // A message of its own gets through each way between the server and this client; a datagram
  // lost on the way comes again once the peer asks for it.
  bool carries(RecordingHost* client, const std::string& tag) {
    auto down = messageOf("down " + tag), up = messageOf("up " + tag);
    server->sendToAll(down.get());
    client->sendToAll(up.get());
    auto has = [](const std::vector<std::string>& v, const std::string& m) {
      return std::find(v.begin(), v.end(), m) != v.end();
    };
    for (int i = 0; i < 20 && !(has(client->messages, "down " + tag) && has(server->messages, "up " + tag)); ++i)
      step();
    return has(client->messages, "down " + tag) && has(server->messages, "up " + tag);
  }
  // Real sockets deliver through the kernel: give them a moment.
  void settle() {
    if (!engine.network->bEmulateLocalhost) usleep(2000);
  }

  NetEngine engine;
  std::vector<std::unique_ptr<RecordingHost>> hosts;
  RecordingHost* server = nullptr;
};

}  // namespace nettest
