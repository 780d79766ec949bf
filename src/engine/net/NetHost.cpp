#include "engine/net/NetHost.h"

#include <cmath>
#include <cstdarg>
#include <cstring>
#include <vector>

#include "engine/core/Checksum.h"
#include "engine/core/LogWarning.h"
#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"
#include "engine/net/NetConnection.h"
#include "engine/net/OxaNetwork.h"
#include "engine/net/Packet.h"
#include "engine/net/SecretSource.h"

namespace {

uint32_t chunkCrc(const uint8_t* data, int length) {
  return crc32(data, length);
}

// A read that ran past the datagram or found an encoding that cannot be.
bool readFailed(const Packet& p) { return !p.ok(); }

const char* sideName(bool bServer) { return bServer ? "SERVER" : "CLIENT"; }

// A version any build of ours could announce: a finite, positive number below the limit.
bool plausibleVersion(double v) { return std::isfinite(v) && v > 0.0 && v < NetHost::MAX_VERSION; }

uint64_t drawNonce() {
  uint64_t nonce = 0;
  while (nonce == 0) {
    uint8_t bytes[8];
    SecretSource::fill(bytes, sizeof bytes);
    for (int i = 0; i < 8; ++i) nonce |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  }
  return nonce;
}

}  // namespace

NetHost::PeerCheck NetHost::checkPeer(const std::string& ident, double peerVersion) {
  if (ident != PRODUCT_CODE || !plausibleVersion(peerVersion)) return PEER_INCOMPATIBLE;
  if (peerVersion + 0.001 < parseDouble(MIN_VERSION_TEXT)) return PEER_TOO_OLD;
  return PEER_OK;
}

int stringFind(const char* pattern, const std::string& text) {
  size_t at = text.find(pattern);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

NetHost::NetHost(OxaNetwork& net, const std::string& ident, const std::string& name, int type, bool bIsServer,
                 double ver)
    : gameType(type),
      bServer(bIsServer),
      identification(ident),
      version(ver),
      playerName(name),
      network(net),
      outDatagram(std::make_unique<Packet>(Packet::FLAG_NETWORK, -1)) {
  logLine("NetHost::NetHost", "Creating %s host...", sideName(bServer));
}

NetHost::~NetHost() {
  disconnectAll();
  if (bOwnsConnection) delete connection;
}

void NetHost::attachConnection(NetConnection* c, bool bOwns) {
  connection = c;
  bOwnsConnection = bOwns;
}

std::string NetHost::getText(TextId textId) const {
  if (textSource) return textSource(textId);
  return currentNetText(textId);
}

void NetHost::printConsole(const std::string& line) {
  if (oxa && oxa->pLogger) oxa->pLogger->log("> %s", line.c_str());
}

void NetHost::console(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string message = vformatString(format, args);
  va_end(args);
  // Strangers can send handshakes as fast as they like; the console takes only so many.
  if (!allowLine()) return;
  printConsole(formatString("%s %s |   %s", bServer ? "S      " : "     C ", "NetHost::serviceInPacketSpecial",
                            message.c_str()));
}

bool NetHost::allowLine() {
  double second = std::floor(network.now());
  if (second != warningSecond) {
    if (warningsSuppressed > 0)
      logWarning("NetHost::service", "%u more lines about incoming datagrams were left out.", warningsSuppressed);
    warningSecond = second;
    warningsThisSecond = 0;
    warningsSuppressed = 0;
  }
  if (warningsThisSecond >= WARNINGS_PER_SECOND) {
    ++warningsSuppressed;
    return false;
  }
  ++warningsThisSecond;
  return true;
}

void NetHost::warn(const char* function, const std::string& line) {
  if (allowLine()) logWarning(function, "%s", line.c_str());
}

void NetHost::warnDropped(const char* function, const std::string& why, const Packet* datagram) {
  ++dropped;
  warn(function, formatString("dropped a datagram of %d bytes from %s: %s.", datagram->size(),
                              datagram->address.toString().c_str(), why.c_str()));
}

void NetHost::countOutOfOrder() {
  if (connection) connection->currentStatsBucket()->outOfOrder += 1;
}

// ---- sending ----

void NetHost::sendMessage(Packet* message, Node* node) {
  int total = message->size();
  int k = total / CHUNK_SIZE + 1;
  int chunkLength = total / k + 1;
  int offset = 0;
  do {
    sendChunk(message, node, offset, chunkLength);
    offset += chunkLength;
  } while (offset < total);
}

void NetHost::sendToAll(Packet* message) {
  for (auto& node : nodes) sendMessage(message, node.get());
}

void NetHost::sendChunk(Packet* message, Node* node, int offset, int length) {
  if (!connection) return;
  Packet& out = *outDatagram;
  out.bMoreFragments = true;
  if (offset + length >= message->size()) {
    out.bMoreFragments = false;
    length = message->size() - offset;
  }
  out.reset();
  out.doRaw(hostUID);
  node->sequenceOut += 1;
  out.sequence = static_cast<int32_t>(node->sequenceOut);
  out.doHeader();
  uint32_t ack = node->sequenceIn;
  out.doUInt(ack);
  if (offset == 0) {
    // Name every current gap, up to a bound, not only one: with one request per message a
    // lossy link opens gaps faster than they close and the peer times out. Readers take any
    // number of items, so the datagram stays in the protocol's form.
    uint32_t first = node->nextMissingSequence();
    uint32_t missing = first;
    for (uint32_t n = 0; missing > 0;) {
      bool tag = false;
      out.doBool(tag);
      out.doUInt(missing);
      if (++n == MAX_RESEND_REQUESTS) break;  // the next message goes on from here
      missing = node->nextMissingSequence();
      if (missing == first) break;  // the cycle is complete: every gap has been named
    }
  }
  bool tag = true;
  out.doBool(tag);
  uint32_t len = static_cast<uint32_t>(length);
  out.doUInt(len);
  uint32_t crc = chunkCrc(message->data() + offset, length);
  out.doRaw(crc);
  std::unique_ptr<Packet> datagram(out.cloneAppend(message, offset, length, SessionKey::TAG_SIZE));
  node->sealKey.seal(*datagram);
  connection->sendRaw(datagram.get(), node->address);
  node->addUnacked(std::move(datagram));
}

void NetHost::sendConnect(const NetAddress& server) {
  if (!connection) return;
  connectTarget = server;
  bConnectSent = true;
  if (connectNonce == 0) connectNonce = drawNonce();
  if (!connectKey) connectKey = std::make_unique<HandshakeKey>();
  Packet p(Packet::FLAG_NETWORK, -1);
  uint32_t marker = SPECIAL_MARKER, code = CONNECT;
  uint64_t nonce = connectNonce, cookie = challengeCookie;
  uint8_t publicValue[PUBLIC_VALUE_SIZE];
  std::memcpy(publicValue, connectKey->publicValue(), sizeof publicValue);
  p.doRaw(marker);
  p.doRaw(code);
  p.doUString(identification, IDENTIFICATION_LIMIT);
  p.doDoubleAsFloat(version);
  p.doUString(playerName, PLAYER_NAME_LIMIT);
  p.doRaw(nonce);
  p.doRaw(cookie);
  p.doBytes(publicValue, PUBLIC_VALUE_SIZE);
  connection->sendRaw(&p, cookie != 0 ? challenger : server);
}

void NetHost::sendChallenge(const NetAddress& to, uint64_t nonce, uint64_t cookie) {
  if (!connection) return;
  Packet p(Packet::FLAG_NETWORK, CHALLENGE_SIZE);
  uint32_t marker = SPECIAL_MARKER, code = CHALLENGE;
  p.doRaw(marker);
  p.doRaw(code);
  p.doRaw(nonce);
  p.doRaw(cookie);
  connection->sendRaw(&p, to);
}

void NetHost::sendAccept(Node* node) {
  if (!connection) return;
  Packet p(Packet::FLAG_NETWORK, -1);
  uint32_t marker = SPECIAL_MARKER, code = ACCEPT, nodeUID = node->UID;
  p.doRaw(marker);
  p.doRaw(code);
  p.doUString(identification, IDENTIFICATION_LIMIT);
  p.doDoubleAsFloat(version);
  p.doRaw(hostUID);
  p.doRaw(nodeUID);
  p.doBytes(node->handshake.serverPublic, PUBLIC_VALUE_SIZE);
  node->sealKey.seal(p);
  connection->sendRaw(&p, node->address);
}

void NetHost::sendReject(const NetAddress& to, const std::string& text) {
  if (!connection) return;
  Packet p(Packet::FLAG_NETWORK, -1);
  uint32_t marker = SPECIAL_MARKER, code = REJECT;
  std::string reason = text.substr(0, REJECT_TEXT_LIMIT);
  p.doRaw(marker);
  p.doRaw(code);
  p.doUString(reason, REJECT_TEXT_LIMIT);
  connection->sendRaw(&p, to);
}

void NetHost::sendDisconnect(Node* node) {
  if (!connection) return;
  Packet p(Packet::FLAG_NETWORK, -1);
  uint32_t marker = SPECIAL_MARKER, code = DISCONNECT;
  p.doRaw(marker);
  p.doRaw(code);
  p.doRaw(hostUID);
  node->sealKey.seal(p);
  connection->sendRaw(&p, node->address);
}

// ---- receiving ----

void NetHost::service() {
  if (connection) {
    while (Packet* p = connection->receive()) {
      serviceInPacket(p);
      if (p != connection->getInPacket()) delete p;
    }
  }
  // A message may remove peers (and with them their waiting messages), so take one at a time.
  while (!readyMessages.empty()) {
    std::unique_ptr<Packet> message = std::move(readyMessages.front());
    readyMessages.pop_front();
    processMessage(message.get());
  }
  double t = network.now();
  std::vector<Node*> silent, deaf;
  for (auto& node : nodes) {
    if (node->lastReceiveTime + timeout < t) silent.push_back(node.get());
    else if (node->outQunacked.size() > Node::MAX_UNACKED) deaf.push_back(node.get());
  }
  for (Node* node : silent) removeNode(node, false);
  for (Node* node : deaf) {
    logWarning("NetHost::service", "%s acknowledges nothing of %u datagrams; disconnecting it.",
               node->address.toString().c_str(), static_cast<unsigned>(node->outQunacked.size()));
    removeNode(node, true);
  }
}

void NetHost::serviceInPacket(Packet* datagram) {
  if (datagram->remaining() < 4) {
    warnDropped("NetHost::serviceInPacket", "too short", datagram);
    return;
  }
  uint32_t first = 0;
  datagram->doRaw(first);
  if (first == SPECIAL_MARKER) serviceInPacketSpecial(datagram);
  else serviceInPacketNormal(datagram, first);
}

void NetHost::serviceInPacketNormal(Packet* datagram, uint32_t senderUID) {
  if (!findNode(senderUID)) {
    ++dropped;  // a stranger, or a peer already gone: not worth a line
    return;
  }
  // The id is no proof: every player is told every other's. Only the peer's key is.
  Node* node = findNodeSealing(senderUID, datagram);
  if (!node)
    return warnDropped("NetHost::serviceInPacketNormal", "it names a peer but is not sealed with the peer's key",
                       datagram);
  datagram->dropTail(SessionKey::TAG_SIZE);
  datagram->sender = node;
  datagram->doHeader();
  if (readFailed(*datagram)) return warnDropped("NetHost::serviceInPacketNormal", "bad header", datagram);
  uint32_t sequence = static_cast<uint32_t>(datagram->sequence);
  if (sequence <= node->sequenceIn) return;  // a duplicate or a late copy
  uint32_t ack = 0;
  datagram->doUInt(ack);
  if (readFailed(*datagram)) return warnDropped("NetHost::serviceInPacketNormal", "bad header", datagram);
  if (ack > node->sequenceOut) return warnDropped("NetHost::serviceInPacketNormal", "acknowledges unsent data", datagram);
  // A peer whose address changed (a router that gave it another port) is followed: this fresh
  // datagram is sealed with its key, so it is the peer's own.
  if (!node->address.sameIPv4AndPort(datagram->address)) {
    logLine("NetHost::serviceInPacketNormal", "%s now sends from %s.", node->address.toString().c_str(),
            datagram->address.toString().c_str());
    node->address = datagram->address;
  }
  node->ackIn = ack;
  node->onAck();
  bool bStop = false;
  while (!bStop && datagram->remaining() > 0) {
    bool tag = false;
    datagram->doBool(tag);
    if (readFailed(*datagram)) return warnDropped("NetHost::serviceInPacketNormal", "bad item", datagram);
    if (tag) readChunkItem(datagram, node, &bStop);
    else readResendItem(datagram, node, &bStop);
  }
}

void NetHost::readChunkItem(Packet* datagram, Node* node, bool* bStop) {
  uint32_t length = 0, crc = 0;
  datagram->doUInt(length);
  datagram->doRaw(crc);
  // No writer puts more than CHUNK_SIZE bytes in a chunk; a longer one is refused, which also
  // bounds what chunks waiting for a gap can hold.
  if (readFailed(*datagram) || length > static_cast<uint32_t>(CHUNK_SIZE) ||
      length > static_cast<uint32_t>(datagram->remaining())) {
    *bStop = true;
    return warnDropped("NetHost::serviceInPacketNormal", "chunk too long or past the end", datagram);
  }
  std::unique_ptr<Packet> chunk(datagram->extract(static_cast<int32_t>(length)));
  if (chunkCrc(chunk->data(), chunk->size()) != crc) {
    ++dropped;
    warn("NetHost::serviceInPacketNormal", formatString("received corrupt packet contents (from=%s, sequence=%d)",
                                                        datagram->address.toString().c_str(), datagram->sequence));
    return;
  }
  if (static_cast<uint32_t>(chunk->sequence) <= node->sequenceIn) return;  // second chunk of an accepted datagram
  if (!node->newIncoming(std::move(chunk))) {
    *bStop = true;
    return warnDropped("NetHost::serviceInPacketNormal", "too far ahead of the stream", datagram);
  }
  if (node->isOverflowing()) {
    *bStop = true;
    logWarning("NetHost::serviceInPacketNormal",
               "%s sent a message over %d bytes or of more chunks than one of them; disconnecting it.",
               node->address.toString().c_str(), bServer ? Node::MAX_MESSAGE_SIZE : Node::MAX_MESSAGE_SIZE_TO_CLIENT);
    removeNode(node, true);
  }
}

void NetHost::readResendItem(Packet* datagram, Node* node, bool* bStop) {
  if (connection) connection->currentStatsBucket()->resendRequests += 1;
  uint32_t missing = 0;
  datagram->doUInt(missing);
  if (readFailed(*datagram)) {
    *bStop = true;
    return warnDropped("NetHost::serviceInPacketNormal", "bad resend request", datagram);
  }
  Packet* kept = node->findUnacked(missing);
  if (kept && connection && network.now() - kept->timeSent > 1.1 * node->ping) {
    connection->sendRaw(kept, node->address);
    connection->currentStatsBucket()->resends += 1;
  }
}

bool NetHost::isAskedHost(const NetAddress& sender) const {
  if (connectTarget.isBroadcast()) return sender.getPort() == connectTarget.getPort();
  return sender.sameIPv4AndPort(connectTarget);
}

bool NetHost::takesReplyFrom(const NetAddress& sender) const {
  if (findNodeByAddress(sender)) return true;
  if (!bConnectSent) return false;
  if (challengeCookie != 0) return sender.sameIPv4AndPort(challenger);
  // A host answers a search with a CHALLENGE, never a refusal: until one has challenged, no
  // refusal comes from a host the search found.
  return !connectTarget.isBroadcast() && sender.sameIPv4AndPort(connectTarget);
}

void NetHost::serviceInPacketSpecial(Packet* datagram) {
  if (datagram->remaining() < 4) return;  // the bare marker: a probe, nothing to answer
  uint32_t code = 0;
  datagram->doRaw(code);
  const NetAddress from = datagram->address;
  switch (code) {
    case CONNECT:
      if (bServer) handleConnect(datagram);
      return;
    case CHALLENGE:
      if (!bServer) handleChallenge(datagram);
      return;
    case ACCEPT:
      if (!bServer) handleAccept(datagram);
      return;
    case REJECT: {
      std::string reason;
      datagram->doUString(reason, REJECT_TEXT_LIMIT);
      if (readFailed(*datagram)) return warnDropped("NetHost::serviceInPacketSpecial", "bad REJECT", datagram);
      // A refusal only counts from the host we asked or from a peer: anyone else could end
      // our connection attempt with one forged datagram.
      if (!takesReplyFrom(from)) return warnDropped("NetHost::serviceInPacketSpecial", "REJECT from a stranger", datagram);
      onFailure(cleanPeerText(reason));
      return;
    }
    case DISCONNECT:
      handleDisconnect(datagram);
      return;
    default:
      return warnDropped("NetHost::serviceInPacketSpecial", "unknown code", datagram);
  }
}

void NetHost::handleDisconnect(Packet* datagram) {
  const NetAddress from = datagram->address;
  if (allowLine())
    logLine("NetHost::serviceInPacketSpecial", "%s: New DISCONNECT notify from %s", sideName(bServer),
            from.toString().c_str());
  if (datagram->remaining() < 4) return;
  uint32_t uid = 0;
  datagram->doRaw(uid);
  if (Node* node = findNodeSealing(uid, datagram)) {
    removeNode(node, false);
    return;
  }
  // Anyone can write a peer's id from any socket; without the peer's key it ends nothing.
  if (findNode(uid))
    warnDropped("NetHost::serviceInPacketSpecial", "a DISCONNECT names a peer but is not sealed with the peer's key",
                datagram);
}

void NetHost::handleConnect(Packet* datagram) {
  const NetAddress from = datagram->address;
  console("New Connect attempt from %s", from.toString().c_str());
  std::string ident, name;
  double clientVersion = 0.0;
  SessionKey::Handshake handshake;
  uint64_t& nonce = handshake.clientNonce;
  uint64_t& cookie = handshake.cookie;
  datagram->doUString(ident, IDENTIFICATION_LIMIT);
  datagram->doDoubleAsFloat(clientVersion);
  datagram->doUString(name, PLAYER_NAME_LIMIT);
  datagram->doRaw(nonce);
  datagram->doRaw(cookie);
  datagram->doBytes(handshake.clientPublic, PUBLIC_VALUE_SIZE);
  // A malformed CONNECT is ignored as a whole and gets no reply.
  if (readFailed(*datagram)) return warnDropped("NetHost::serviceInPacketSpecial", "bad CONNECT", datagram);
  // The name goes into the log and the join and leave messages of every peer.
  name = cleanPeerText(name);
  const double now = network.now();
  if (!cookies.check(cookie, from, nonce, now)) {
    // Its source may be anyone's address: answer it with no more than it sent, and only with
    // what proves it receives there.
    if (datagram->size() < CHALLENGE_SIZE)
      return warnDropped("NetHost::serviceInPacketSpecial", "a CONNECT shorter than its answer", datagram);
    sendChallenge(from, nonce, cookies.make(from, nonce, now));
    return;
  }
  if (Node* existing = findNodeByAddress(from)) {
    console("%s already exists", from.toString().c_str());
    // The client asks again when our ACCEPT was lost: answer with the same one, or it could
    // never connect over a lossy link.
    if (existing->handshake.clientNonce == nonce &&
        std::memcmp(existing->handshake.clientPublic, handshake.clientPublic, PUBLIC_VALUE_SIZE) == 0)
      sendAccept(existing);
    return;
  }
  if (isServerFull()) {
    console("Sending FULL to %s", from.toString().c_str());
    sendReject(from, getText(tid::ERRORSERVERISFULL));
    return;
  }
  switch (checkPeer(ident, clientVersion)) {
    case PEER_INCOMPATIBLE:
      if (ident == PRODUCT_CODE)
        warn("NetHost::serviceInPacketSpecial",
             formatString("%s announces the version %g, which no game has.", from.toString().c_str(), clientVersion));
      sendReject(from, getText(tid::ERRORINCOMPATIBLEGAME));
      return;
    case PEER_TOO_OLD:
      sendReject(from, formatString(getText(tid::ERRORMINVERSIONCLIENT).c_str(), MIN_VERSION_TEXT, clientVersion));
      return;
    case PEER_OK:
      break;
  }
  // A key pair of our own for this connection alone.
  const HandshakeKey serverKey;
  std::memcpy(handshake.serverPublic, serverKey.publicValue(), PUBLIC_VALUE_SIZE);
  uint8_t shared[HandshakeKey::SIZE];
  if (!serverKey.agree(handshake.clientPublic, shared))
    return warnDropped("NetHost::serviceInPacketSpecial", "a CONNECT whose public value agrees on no secret", datagram);
  console("Accepting connection...");
  Node* node = createKeyedNode(datagram, name, handshake, shared);
  sendAccept(node);
  console("Done.");
  onConnect(node);
}

void NetHost::handleChallenge(Packet* datagram) {
  const NetAddress from = datagram->address;
  uint64_t nonce = 0, cookie = 0;
  datagram->doRaw(nonce);
  datagram->doRaw(cookie);
  if (readFailed(*datagram) || cookie == 0)
    return warnDropped("NetHost::serviceInPacketSpecial", "bad CHALLENGE", datagram);
  if (!bConnectSent || !nodes.empty() || nonce != connectNonce)
    return warnDropped("NetHost::serviceInPacketSpecial", "CHALLENGE to no CONNECT of ours", datagram);
  if (!isAskedHost(from))
    return warnDropped("NetHost::serviceInPacketSpecial", "CHALLENGE from a host we did not ask", datagram);
  // A search joins the first host that answers; from then on that host is the one asked, and
  // it may renew its cookie.
  if (challengeCookie != 0 && !from.sameIPv4AndPort(challenger)) return;
  challenger = from;
  challengeCookie = cookie;
  sendConnect(connectTarget);
}

void NetHost::handleAccept(Packet* datagram) {
  const NetAddress from = datagram->address;
  console("Connection acccepted by %s", from.toString().c_str());
  std::string ident;
  double serverVersion = 0.0;
  uint32_t serverUID = 0, ourUID = 0;
  SessionKey::Handshake handshake;
  datagram->doUString(ident, IDENTIFICATION_LIMIT);
  datagram->doDoubleAsFloat(serverVersion);
  datagram->doRaw(serverUID);
  datagram->doRaw(ourUID);
  datagram->doBytes(handshake.serverPublic, PUBLIC_VALUE_SIZE);
  if (readFailed(*datagram) || serverUID == SPECIAL_MARKER || ourUID == SPECIAL_MARKER)
    return warnDropped("NetHost::serviceInPacketSpecial", "bad ACCEPT", datagram);
  // Our server's ACCEPT once more (it answered a CONNECT of ours that crossed its first one).
  if (Node* known = findNodeByAddress(from))
    if (known->openKey.opens(datagram->data(), static_cast<size_t>(datagram->size()))) return;
  // Only the server whose cookie we echoed may accept us, and only with the key that the
  // secret agreed with our key pair makes.
  if (!bConnectSent || challengeCookie == 0 || !connectKey || !from.sameIPv4AndPort(challenger))
    return warnDropped("NetHost::serviceInPacketSpecial", "ACCEPT from a host we did not ask", datagram);
  handshake.clientNonce = connectNonce;
  handshake.cookie = challengeCookie;
  std::memcpy(handshake.clientPublic, connectKey->publicValue(), PUBLIC_VALUE_SIZE);
  uint8_t shared[HandshakeKey::SIZE];
  if (!connectKey->agree(handshake.serverPublic, shared))
    return warnDropped("NetHost::serviceInPacketSpecial", "an ACCEPT whose public value agrees on no secret", datagram);
  SessionKey up, down;
  SessionKey::derive(shared, handshake, &up, &down);
  if (!down.opens(datagram->data(), static_cast<size_t>(datagram->size())))
    return warnDropped("NetHost::serviceInPacketSpecial", "ACCEPT not sealed for our handshake", datagram);
  if (isServerFull()) return;
  if (findNodeByAddress(from)) {
    logLine("NetHost::serviceInPacketSpecial", "%s already exists", from.toString().c_str());
    return;
  }
  switch (checkPeer(ident, serverVersion)) {
    case PEER_INCOMPATIBLE:
      sendReject(from, getText(tid::ERRORINCOMPATIBLEGAME));
      return;
    case PEER_TOO_OLD:
      onFailure(formatString(getText(tid::ERRORMINVERSIONSERVER).c_str(), MIN_VERSION_TEXT, serverVersion));
      return;
    case PEER_OK:
      break;
  }
  Node* node = createKeyedNode(datagram, "ServerPlayer", handshake, shared);
  node->UID = serverUID;
  hostUID = ourUID;
  // The pair served its one handshake.
  connectKey.reset();
  onConnect(node);
}

Node* NetHost::createKeyedNode(Packet* from, const std::string& name, const SessionKey::Handshake& handshake,
                               const uint8_t shared[HandshakeKey::SIZE]) {
  Node* node = createNode(from, name);
  node->handshake = handshake;
  if (bServer) SessionKey::derive(shared, handshake, &node->openKey, &node->sealKey);
  else SessionKey::derive(shared, handshake, &node->sealKey, &node->openKey);
  return node;
}

// ---- peers ----

Node* NetHost::createNode(Packet* from, const std::string& name) {
  flushOutgoing();
  nodes.push_back(std::make_unique<Node>(*this));
  Node* node = nodes.back().get();
  node->address = from->address;
  std::string base = name.empty() ? "Anonymous" : name;
  std::string candidate = base;
  for (int i = 1; i <= 15 && nameInUse(candidate); ++i) candidate = formatString("%s-%d", base.c_str(), i);
  node->name = candidate;
  return node;
}

void NetHost::removeNode(Node* node, bool bNotify) {
  if (bNotify) sendDisconnect(node);
  onDisconnect(node);
  readyMessages.remove_if([&](const std::unique_ptr<Packet>& p) { return p->sender == node; });
  nodes.remove_if([&](const std::unique_ptr<Node>& n) { return n.get() == node; });
}

void NetHost::disconnectAll() {
  while (!nodes.empty()) removeNode(nodes.front().get(), true);
}

Node* NetHost::findNode(uint32_t uid) const {
  for (auto& n : nodes)
    if (n->UID == uid) return n.get();
  return nullptr;
}

Node* NetHost::findNodeSealing(uint32_t uid, const Packet* datagram) const {
  for (auto& n : nodes)
    if (n->UID == uid && n->openKey.opens(datagram->data(), static_cast<size_t>(datagram->size()))) return n.get();
  return nullptr;
}

Node* NetHost::findNodeByAddress(const NetAddress& a) const {
  for (auto& n : nodes)
    if (n->address.sameIPv4AndPort(a)) return n.get();
  return nullptr;
}

bool NetHost::nameInUse(const std::string& name) const {
  for (auto& n : nodes)
    if (n->name == name) return true;
  return false;
}

int NetHost::countConnections() const { return gameType == 4 ? 1 : static_cast<int>(nodes.size()); }
