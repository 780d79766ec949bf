#pragma once
// One local UDP endpoint: a non-blocking, broadcast-enabled socket, or, on 127.0.0.1 with
// localhost emulation on, an address on the in-process emulated link. Sends a packet as one
// datagram, receives one datagram at a time into a reusable packet, can hold back or drop
// received datagrams to play a bad network, and counts traffic per second.
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/NetAddress.h"
#include "engine/net/NetStatsBucket.h"
#include "platform/socket/UdpSocket.h"

class OxaNetwork;
class Packet;

class NetConnection {
 public:
  static constexpr int RECEIVE_BUFFER_SIZE = 262144;
  static constexpr double HISTORY_LENGTH = 10.0;

  // Binds the socket or takes the next emulated port. A socket that cannot be opened or bound
  // (the port is taken) leaves the connection unusable: isOpen() is false, failureText() says
  // why, and a warning is logged, so the caller can tell the player and offer another try.
  NetConnection(OxaNetwork& network, const NetAddress& address);
  virtual ~NetConnection();
  NetConnection(const NetConnection&) = delete;
  NetConnection& operator=(const NetConnection&) = delete;

  bool isOpen() const { return bOpen; }
  const std::string& failureText() const { return failure; }

  // Sends the packet's bytes as one datagram and stamps its timeSent. A failed send is logged
  // and forgotten: reliability belongs to the peers.
  void sendRaw(Packet* datagram, const NetAddress& to);
  // One datagram into the reusable inPacket, or null when nothing is waiting.
  Packet* receiveRaw();
  // receiveRaw with the simulated loss and lag applied, drawn from the network's link
  // generator. The caller deletes a returned packet unless it is getInPacket().
  Packet* receive();
  NetStatsBucket* currentStatsBucket();

  Packet* getInPacket() const { return inPacket.get(); }
  OxaNetwork& getNetwork() const { return network; }
  const std::deque<NetStatsBucket>& getBuckets() const { return buckets; }

  NetAddress address;
  NetStatsBucket totalStats;
  double historyLength = HISTORY_LENGTH;
  bool bEmulated = false;
  std::list<std::unique_ptr<Packet>> inQsimulated;
  double simulatedLag = 0.0;
  double simulatedLagRandom = 0.0;
  double simulatedLoss = 0.0;

 private:
  bool openSocket();

  OxaNetwork& network;
  std::deque<NetStatsBucket> buckets;
  std::unique_ptr<Packet> inPacket;
  // Datagrams land here first: the packet's buffer is its own, so the bytes are copied in
  // (at most 512 bytes plus a header for game traffic).
  std::vector<uint8_t> receiveBuffer;
  platform::UdpSocket socket;
  bool bOpen = false;
  std::string failure;
};
