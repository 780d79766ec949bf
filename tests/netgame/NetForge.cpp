// bvm_netforge: a stranger on the same machine, from UDP sockets of its own on 127.0.0.1, who
// knows what any player is told (the peers' ids and ports) and forges what would end, move or
// join a session if the game believed ids and addresses.
//
// usage: bvm_netforge disconnect --to ADDRESS:PORT --uid HEX
//        bvm_netforge sequence --to ADDRESS:PORT --uid HEX [--first N] [--count N]
//        bvm_netforge connect --to ADDRESS:PORT [--count N]
//        bvm_netforge flood --to ADDRESS:PORT [--uid HEX] [--seconds S] [--rate N]
//
// disconnect: one 12-byte DISCONNECT naming the peer. sequence: normal datagrams with the
// peer's id and the sequence numbers from --first on (empty chunks with their right CRC).
// connect: CONNECTs as a client writes them, and the same with an echo of any cookie it is
// sent, from another socket (so from another port than the one the cookie was made for); it
// prints "ANSWERS n largest=b request=r accepts=a" and exits 1 when an answer was larger than
// its CONNECT or anything accepted it. flood: CONNECTs, CONNECTs with made-up cookies, forged
// DISCONNECTs (naming --uid when given) and noise, about --rate datagrams a second (default
// 2000: a flood the protocol must shrug off, not one that fills the receiver's socket buffer)
// for the seconds given. Every mode prints "SENT n" and touches nothing but loopback.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Checksum.h"
#include "engine/net/HandshakeKey.h"
#include "engine/net/NetAddress.h"
#include "engine/net/NetHost.h"
#include "engine/net/Packet.h"
#include "platform/socket/UdpSocket.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Options {
  std::string mode;
  std::string to;
  uint32_t uid = 0;
  uint32_t first = 1;
  int count = 1;
  double seconds = 5.0;
  double rate = 2000.0;
};

class Socket {
 public:
  Socket() {
    NetAddress any = NetAddress::of(NetAddress::LOCALHOST, 0);
    bOk = socket.create() == 0 && socket.setNonBlocking() == 0 && socket.bind(any.getSockAddr()) == 0;
  }
  void send(const Bytes& b, const NetAddress& to) { socket.sendTo(b.data(), b.size(), to.getSockAddr()); }
  // One waiting datagram, or false.
  bool receive(Bytes* b, NetAddress* from) {
    b->resize(2048);
    size_t n = 0;
    if (socket.receiveFrom(b->data(), b->size(), &n, from->getSockAddr()) != 0) return false;
    b->resize(n);
    return true;
  }
  bool bOk = false;

 private:
  platform::UdpSocket socket;
};

Bytes bytesOf(const Packet& p) { return Bytes(p.data(), p.data() + p.size()); }

Bytes disconnectNaming(uint32_t uid) {
  Packet p(Packet::FLAG_NETWORK, -1);
  uint32_t marker = NetHost::SPECIAL_MARKER, code = NetHost::DISCONNECT;
  p.doRaw(marker);
  p.doRaw(code);
  p.doRaw(uid);
  return bytesOf(p);
}

Bytes emptyChunk(uint32_t uid, uint32_t sequence) {
  Packet p(Packet::FLAG_NETWORK, -1);
  p.doRaw(uid);
  p.sequence = static_cast<int32_t>(sequence);
  p.bMoreFragments = false;
  p.doHeader();
  uint32_t ack = 0, length = 0, crc = crc32(nullptr, 0);
  p.doUInt(ack);
  bool tag = true;
  p.doBool(tag);
  p.doUInt(length);
  p.doRaw(crc);
  return bytesOf(p);
}

// A CONNECT as this build's client writes it, with the cookie it echoes (0: none).
Bytes connectWith(uint64_t nonce, uint64_t cookie) {
  Packet p(Packet::FLAG_NETWORK, -1);
  uint32_t marker = NetHost::SPECIAL_MARKER, code = NetHost::CONNECT;
  std::string ident = "BVM", name = "Stranger";
  double version = 4.05;
  p.doRaw(marker);
  p.doRaw(code);
  p.doUString(ident, NetHost::IDENTIFICATION_LIMIT);
  p.doDoubleAsFloat(version);
  p.doUString(name, NetHost::PLAYER_NAME_LIMIT);
  p.doRaw(nonce);
  p.doRaw(cookie);
  static const HandshakeKey key;
  uint8_t publicValue[HandshakeKey::SIZE];
  std::memcpy(publicValue, key.publicValue(), sizeof publicValue);
  p.doBytes(publicValue, HandshakeKey::SIZE);
  return bytesOf(p);
}

// The CONNECT of the build before: 20 bytes that drew the whole game state.
Bytes oldConnect() {
  Bytes b = {0xFB, 0xFC, 0xFD, 0xFE, 0, 0, 0, 0};
  Packet p(Packet::FLAG_NETWORK, -1);
  std::string ident = "BVM", name = "Xy";
  double version = 4.05;
  p.doUString(ident, NetHost::IDENTIFICATION_LIMIT);
  p.doDoubleAsFloat(version);
  p.doUString(name, NetHost::PLAYER_NAME_LIMIT);
  b.insert(b.end(), p.data(), p.data() + p.size());
  return b;
}

uint32_t codeOf(const Bytes& b) { return b.size() >= 8 && b[0] == 0xFB ? b[4] | b[5] << 8 | b[6] << 16 | b[7] << 24 : 99; }

int connectMode(const NetAddress& to, int count) {
  Socket a, b;
  if (!a.bOk || !b.bOk) return 2;
  int sent = 0, answers = 0, accepts = 0;
  size_t largest = 0, request = 0;
  auto drain = [&](Socket& s, size_t asked) {
    Bytes reply;
    NetAddress from;
    std::vector<Bytes> got;
    for (int wait = 0; wait < 20; ++wait) {
      while (s.receive(&reply, &from)) got.push_back(reply);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (const Bytes& r : got) {
      ++answers;
      largest = std::max(largest, r.size());
      if (r.size() > asked) std::printf("LARGER answer of %zu bytes to %zu\n", r.size(), asked);
      if (codeOf(r) == NetHost::ACCEPT) ++accepts;
    }
    return got;
  };
  for (int i = 0; i < count; ++i) {
    const Bytes old = oldConnect();
    a.send(old, to);
    ++sent;
    request = std::max(request, old.size());
    drain(a, old.size());
    const uint64_t nonce = 0x5354524E47520000ull + static_cast<uint64_t>(i);
    const Bytes unproven = connectWith(nonce, 0);
    a.send(unproven, to);
    ++sent;
    request = std::max(request, unproven.size());
    for (const Bytes& r : drain(a, unproven.size())) {
      if (codeOf(r) != NetHost::CHALLENGE || r.size() < 24) continue;
      uint64_t cookie = 0;
      for (int k = 0; k < 8; ++k) cookie |= static_cast<uint64_t>(r[16 + k]) << (8 * k);
      // The cookie was made for socket a's port: echoed from b it proves nothing.
      const Bytes echo = connectWith(nonce, cookie);
      b.send(echo, to);
      ++sent;
      drain(b, echo.size());
    }
  }
  std::printf("SENT %d\nANSWERS %d largest=%zu request=%zu accepts=%d\n", sent, answers, largest, request, accepts);
  return accepts == 0 && largest <= request ? 0 : 1;
}

int usage() {
  std::fprintf(stderr,
               "usage: bvm_netforge disconnect|sequence|connect|flood --to ADDRESS:PORT [--uid HEX] [--first N] "
               "[--count N] [--seconds S]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  Options o;
  o.mode = argv[1];
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string arg = argv[i], value = argv[i + 1];
    if (arg == "--to") o.to = value;
    else if (arg == "--uid") o.uid = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 16));
    else if (arg == "--first") o.first = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
    else if (arg == "--count") o.count = std::atoi(value.c_str());
    else if (arg == "--seconds") o.seconds = std::atof(value.c_str());
    else if (arg == "--rate") o.rate = std::atof(value.c_str());
    else return usage();
  }
  NetAddress to;
  if (!NetAddress::parse(o.to.c_str()) || !to.fromString(o.to) || to.getIPv4() >> 24 != 127) return usage();
  if (o.mode == "connect") return connectMode(to, o.count);
  Socket s;
  if (!s.bOk) return 2;
  int sent = 0;
  if (o.mode == "disconnect") {
    s.send(disconnectNaming(o.uid), to);
    sent = 1;
  } else if (o.mode == "sequence") {
    for (int i = 0; i < o.count; ++i, ++sent) {
      s.send(emptyChunk(o.uid, o.first + static_cast<uint32_t>(i)), to);
      if (i % 100 == 99) std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the receive buffer keeps up
    }
  } else if (o.mode == "flood") {
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::duration<double>(o.seconds);
    uint32_t r = 12345;
    while (std::chrono::steady_clock::now() < end) {
      const double due = sent / o.rate;
      if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < due) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      r = r * 214013u + 2531011u;
      Bytes noise(8 + (r >> 16) % 60);
      for (uint8_t& c : noise) c = static_cast<uint8_t>((r = r * 214013u + 2531011u) >> 16);
      s.send(noise, to);
      s.send(connectWith(r, 0), to);
      s.send(connectWith(r, r ^ 0x9E3779B97F4A7C15ull), to);
      s.send(disconnectNaming(o.uid ? o.uid : r), to);
      sent += 4;
    }
  } else {
    return usage();
  }
  std::printf("SENT %d\n", sent);
  return 0;
}
