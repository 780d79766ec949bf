// libFuzzer target: the master server's replies as the game reads them, the requests as the
// master server reads them, and the master server itself (tools/masterserver) on a run of
// datagrams from outside. Each reader either decodes or refuses with a reason and never reads
// past the datagram.
//
// The run: each datagram is a route byte, a length byte and that many bytes, to a master server
// on the emulated link. The route byte:
//   bits 0-1   which sender: four computers on sockets of their own, each reading what it is sent
//   bit 2      the sender is forged: the same four addresses, less 1000 in the port, where no
//              socket is, so whoever sends with them never sees the answers
//   bit 3      the sender's last cookie replaces the datagram's last 8 bytes (where a heartbeat and
//              an unregistration carry theirs): a computer echoing its challenge
//   bits 4-5   the clock moves on first: not, 0.1 s, 5 s or 61 s (past a cookie's epoch)
//   bits 6-7   the length's high bits
//
// Nothing may crash, hang or leak, and after every datagram: no forged address is registered or
// sent anything but challenges, and no more bytes than were sent in its name; the table stays
// within its limits, every entry with counts a game can have; the report's lines stay within
// their limit per second.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MasterServer.h"
#include "RunSeed.h"
#include "engine/net/MasterServerMessages.h"
#include "engine/net/NetConnection.h"
#include "engine/net/Packet.h"
#include "engine/net/NetHarness.h"

namespace {

void readAs(const uint8_t* data, size_t size, int how) {
  Packet p(Packet::FLAG_NETWORK, static_cast<int32_t>(size));
  std::vector<uint8_t> bytes(data, data + size);
  p.doBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
  p.rewindToRead();
  std::string why;
  bool ok = false;
  if (how == 2) {
    int32_t code = -1;
    masterserver::Heartbeat h;
    ok = masterserver::readRequest(p, &code, &h, &why);
  } else {
    masterserver::Reply r;
    ok = masterserver::readReply(p, &r, &why, how == 0);
  }
  if (!ok && why.empty()) std::abort();  // a refusal always says why
  if (p.remaining() < 0) std::abort();
}

// The report: only its lines are counted.
size_t reportLines = 0;
ssize_t countLines(void*, const char* text, size_t n) {
  for (size_t i = 0; i < n; ++i) reportLines += text[i] == '\n' ? 1 : 0;
  return static_cast<ssize_t>(n);
}
FILE* lineCounter() {
  static FILE* f = fopencookie(nullptr, "w", cookie_io_functions_t{nullptr, countLines, nullptr, nullptr});
  return f;
}

nettest::NetEngine& engine() {
  static auto* e = [] {
    auto* made = new nettest::NetEngine();
    made->engine->pLogger = nullptr;  // a long run would fill the disk
    return made;
  }();
  return *e;
}

const MasterServer::Limits LIMITS = {3, 3, 5};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::secretsFromStart();  // the master server's cookie key, the same for every input
  for (int how = 0; how < 3; ++how) readAs(data, size, how);

  OxaNetwork& link = *engine().network;
  // What an earlier run left on the link has expired; the ports repeat.
  engine().clock.advance(2 * OxaNetwork::EMULATED_LIFETIME);
  link.nextEmulatedPort = 1;
  NetConnection serverSocket(link, NetAddress::of(NetAddress::LOCALHOST, 0));
  std::vector<std::unique_ptr<NetConnection>> senders;
  for (int i = 0; i < 4; ++i)
    senders.push_back(std::make_unique<NetConnection>(link, NetAddress::of(NetAddress::LOCALHOST, 0)));
  auto forged = [&](int i) {
    return NetAddress::of(NetAddress::LOCALHOST, senders[size_t(i)]->address.getPort() + 1000);
  };
  fflush(lineCounter());
  reportLines = 0;
  MasterServer server(serverSocket, 2.0, lineCounter(), LIMITS);
  uint64_t cookies[4] = {};
  std::map<int, size_t> sentInName;  // bytes sent with each forged address as source

  const double start = engine().clock.now();
  for (size_t at = 0; at + 2 <= size;) {
    const uint8_t route = data[at];
    const size_t n = std::min<size_t>(data[at + 1] | (route & 0xC0) << 2, size - at - 2);
    std::vector<uint8_t> bytes(data + at + 2, data + at + 2 + n);
    at += 2 + n;
    const int who = route & 3;
    const bool bForged = route & 4;
    const double steps[] = {0.0, 0.1, 5.0, 61.0};
    engine().clock.advance(steps[(route >> 4) & 3]);
    if ((route & 8) && bytes.size() >= 8)
      for (int k = 0; k < 8; ++k) bytes[bytes.size() - 8 + size_t(k)] = uint8_t(cookies[who] >> (8 * k));
    const double now = engine().clock.now();
    if (bForged) {
      sentInName[who] += bytes.size();
      link.queueEmulated(static_cast<uint32_t>(bytes.size()), forged(who), serverSocket.address, bytes.data());
    } else {
      Packet p(Packet::FLAG_NETWORK, static_cast<int32_t>(bytes.size()));
      if (!bytes.empty()) p.doBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
      senders[size_t(who)]->sendRaw(&p, serverSocket.address);
    }
    server.service(now);
    // The honest senders read their answers and keep the last cookie.
    for (int i = 0; i < 4; ++i) {
      while (Packet* reply = senders[size_t(i)]->receive()) {
        masterserver::Reply r;
        std::string why;
        if (!masterserver::readReply(*reply, &r, &why)) std::abort();  // the server writes only what reads
        if (r.code == masterserver::MASTER_CHALLENGE) cookies[i] = r.cookie;
        if (reply != senders[size_t(i)]->getInPacket()) delete reply;
      }
    }
    // Nothing but challenges to a forged address, never more than was sent in its name.
    std::map<int, size_t> toForged;
    for (const EmulatedPacket& e : link.getEmulatedQueue()) {
      for (int i = 0; i < 4; ++i) {
        if (!e.destination.sameIPv4AndPort(forged(i))) continue;
        toForged[i] += e.data.size();
        if (e.data.empty() || e.data[0] != masterserver::MASTER_CHALLENGE) std::abort();
      }
    }
    for (auto& [i, sent] : toForged)
      if (sent > sentInName[i]) std::abort();
    // Only computers that proved their address are kept, within the limits.
    if (server.entries().size() > LIMITS.entries) std::abort();
    for (const MasterServer::Entry& e : server.entries()) {
      for (int i = 0; i < 4; ++i)
        if (e.address.sameIPv4AndPort(forged(i))) std::abort();
      if (e.maxPlayers < 1 || e.maxPlayers > MasterServer::MAX_PLAYERS || e.players < 0 || e.players > e.maxPlayers)
        std::abort();
    }
    // Two kinds of lines, each within its limit a second, and a line a second that sums up each.
    const double seconds = std::floor(now) - std::floor(start) + 1.0;
    fflush(lineCounter());
    if (double(reportLines) > seconds * 2.0 * (LIMITS.linesPerSecond + 1)) std::abort();
  }
  return 0;
}
