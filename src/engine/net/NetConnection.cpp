/*
 * Moves datagrams between the network layer and either a real UDP socket or the in-process link, a
 * choice the constructor makes once. Incoming bytes go from the receive buffer into one reused
 * packet, which receive() hands on directly or copies into a delay queue when lag is simulated.
 * Both directions count their traffic in the current statistics bucket. The network is held by
 * reference and used even in the destructor, so it must outlive the connection.
 */
#include "engine/net/NetConnection.h"

#include "engine/core/LogWarning.h"
#include "engine/core/Logger.h"
#include "engine/core/TextUtils.h"
#include "engine/net/OxaNetwork.h"
#include "engine/net/Packet.h"

namespace {

// Refills the reusable receive packet with one datagram's bytes, ready to be read.
void refill(Packet& p, uint8_t* bytes, uint32_t size) {
  // doBytes copies in the direction the packet is set to, and the last datagram left it reading,
  // so it must be switched to writing first. An empty datagram leaves an empty packet.
  p.bWriting = true;
  p.reset();
  if (size > 0) p.doBytes(bytes, static_cast<int32_t>(size));
  p.rewindToRead();
}

}  // namespace

NetConnection::NetConnection(OxaNetwork& net, const NetAddress& a)
    : address(a),
      network(net),
      inPacket(std::make_unique<Packet>(Packet::FLAG_NETWORK, RECEIVE_BUFFER_SIZE)),
      receiveBuffer(RECEIVE_BUFFER_SIZE) {
  bEmulated = address.getIPv4() == NetAddress::LOCALHOST && network.bEmulateLocalhost;
  if (bEmulated) {
    address.setPort(network.nextEmulatedPort++);
    logLine("NetConnection::NetConnection", "Creating emulated localhost connection: %s.", address.toString().c_str());
    bOpen = true;
  } else {
    bOpen = openSocket();
  }
  if (bOpen) logLine("NetConnection::NetConnection", "Done.");
}

bool NetConnection::openSocket() {
  // Closes the half-prepared socket and returns false, so each step below can return its result
  // directly. Every socket call here gives 0 for success or an error code.
  auto failed = [&](int code, const char* statement) {
    failure = formatString("%s (%s)", OxaNetwork::getWSAErrorString(code).c_str(), statement);
    logWarning("NetConnection::NetConnection", "could not open a connection on %s: %s.",
            address.toString().c_str(), failure.c_str());
    socket.close();
    return false;
  };
  if (int rc = socket.create()) return failed(rc, "SOCKET_ERROR");
  if (int rc = socket.setNonBlocking()) return failed(rc, "ioctlsocket(wsaSocket, FIONBIO, &nonBlocking)");
  if (int rc = socket.setReceiveBufferSize(RECEIVE_BUFFER_SIZE))
    return failed(rc, "setsockopt(wsaSocket, SOL_SOCKET, SO_RCVBUF, (char*) &receiveBufferSize, sizeof(int))");
  if (int rc = socket.allowBroadcast())
    return failed(rc, "setsockopt(wsaSocket, SOL_SOCKET, SO_BROADCAST, (char*) &allowBroadcasting, sizeof(int))");
  logLine("NetConnection::NetConnection", "Binding to address: %s.", address.toString().c_str());
  if (int rc = socket.bind(address.getSockAddr())) return failed(rc, "bind(wsaSocket,address.getSockAddr(),sizeofSockAddr)");
  // Reads the address back because binding to port 0 lets the system choose the port; from here on
  // address holds the real one.
  if (int rc = socket.getBoundAddress(address.getSockAddr())) return failed(rc, "getsockname");
  logLine("NetConnection::NetConnection", "Bound to address: %s.", address.toString().c_str());
  return true;
}

NetConnection::~NetConnection() {
  if (bEmulated) network.flushEmulatedPackets(address);
  socket.close();
}

void NetConnection::sendRaw(Packet* datagram, const NetAddress& to) {
  // The resend check in NetHost compares this stamp with the ping, so sending a kept datagram
  // again also restarts its wait.
  datagram->timeSent = network.now();
  uint32_t size = static_cast<uint32_t>(datagram->size());
  if (bEmulated) {
    network.queueEmulated(size, address, to, datagram->data());
  } else if (!bOpen) {
    // Nothing to send through; the caller was told when the connection failed to open.
  } else if (int rc = socket.sendTo(datagram->data(), size, to.getSockAddr())) {
    logLine("NetConnection::sendRaw", "WARNING: sendto() failed with error %s.", OxaNetwork::getWSAErrorString(rc).c_str());
  }
  // Counted even when the send failed or the socket never opened.
  NetStatsBucket* bucket = currentStatsBucket();
  bucket->packetsOut += 1;
  bucket->bytesOut += size + NetStatsBucket::HEADER_BYTES;
}

Packet* NetConnection::receiveRaw() {
  Packet& p = *inPacket;
  NetAddress source;
  uint32_t size = 0;
  if (bEmulated) {
    if (!network.dequeueEmulated(address, &source, &size, receiveBuffer.data(),
                                 static_cast<uint32_t>(receiveBuffer.size())))
      return nullptr;
  } else {
    if (!bOpen) return nullptr;
    size_t got = 0;
    int rc = socket.receiveFrom(receiveBuffer.data(), receiveBuffer.size(), &got, source.getSockAddr());
    // Neither is worth a log line: the first means nothing is waiting, the second that an earlier
    // send reached a port where nobody listens.
    if (rc == platform::WSA_EWOULDBLOCK || rc == platform::WSA_ECONNRESET) return nullptr;
    if (rc) {
      logLine("NetConnection::receiveRaw", "WARNING: recvfrom() failed with error %s.", OxaNetwork::getWSAErrorString(rc).c_str());
      return nullptr;
    }
    size = static_cast<uint32_t>(got);
  }
  refill(p, receiveBuffer.data(), size);
  // The packet is reused, so what the previous datagram left in these fields must be overwritten.
  p.address = source;
  p.sender = nullptr;
  p.sequence = -1;
  p.bMoreFragments = false;
  // For a received packet this is the arrival time; receive() adds the simulated lag to it to get
  // the time of delivery.
  p.timeSent = network.now();
  NetStatsBucket* bucket = currentStatsBucket();
  bucket->packetsIn += 1;
  bucket->bytesIn += size + NetStatsBucket::HEADER_BYTES;
  return &p;
}

Packet* NetConnection::receive() {
  // The draws come from the link's generator, and only for what is simulated: how many
  // datagrams arrive must never move the game's own local generator.
  Lcg16Random& draws = network.linkGenerator();
  while (Packet* p = receiveRaw()) {
    // receiveRaw has already counted the datagram, so a dropped one appears in both packetsIn and
    // packetsLost.
    if (simulatedLoss > 0.0 && draws.unit() < simulatedLoss) {
      // Gone; the next datagram is taken at once. Stopping here would also hold back every
      // datagram behind it until the next step, throttling reception as well as losing.
      currentStatsBucket()->packetsLost += 1;
      continue;
    }
    if (simulatedLag == 0.0 && simulatedLagRandom == 0.0) return p;
    // The next receiveRaw overwrites the reused packet, so a delayed datagram needs a copy of its
    // own.
    Packet* copy = p->extract(p->size());
    copy->timeSent += simulatedLag;
    if (simulatedLagRandom > 0.0) copy->timeSent += draws.unit() * simulatedLagRandom;
    inQsimulated.emplace_back(copy);
  }
  double t = network.now();
  // Takes the first due packet in arrival order, so random lag can reorder. With lag 0.1 and
  // random 0.05, arrivals at 1.00 and 1.01 drawing 0.8 and 0.2 fall due at 1.14 and 1.12; at 1.13
  // the second overtakes the first.
  for (auto it = inQsimulated.begin(); it != inQsimulated.end(); ++it) {
    if (t >= (*it)->timeSent) {
      Packet* due = it->release();
      inQsimulated.erase(it);
      return due;
    }
  }
  return nullptr;
}

NetStatsBucket* NetConnection::currentStatsBucket() {
  double t = network.now();
  if (buckets.empty()) {
    buckets.emplace_back(t);
    return &buckets.back();
  }
  if (t <= buckets.back().endTime) return &buckets.back();
  // Only a finished bucket is added, so totalStats leaves out the traffic of the current one.
  totalStats.accumulate(buckets.back());
  double nextStart = buckets.back().endTime;
  buckets.emplace_back(nextStart);
  // With one-second buckets from 0 and a history of 10, the bucket ending at 10 removes nothing (0
  // > 0 fails), while the one ending at 11 drops the oldest.
  if (buckets.back().endTime - historyLength > buckets.front().startTime) buckets.pop_front();
  return &buckets.back();
}
