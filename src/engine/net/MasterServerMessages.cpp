/*
 * Writes and reads the master server's messages field by field through Packet, whose do-methods
 * take references and serve both directions. Writers therefore copy const fields into locals
 * first, and each reader must keep its writer's order and types. Requests begin with the marker
 * and a code, replies with the code alone. Readers mostly run through their fields and test ok()
 * once at the end, where refuse turns a failure into text.
 */
#include "engine/net/MasterServerMessages.h"

#include <cstdio>

#include "engine/net/Packet.h"

namespace masterserver {

namespace {

void writeMarker(Packet& p, int32_t code) {
  uint32_t marker = MARKER;
  p.doRaw(marker);
  p.doInt(code);
}

// Returns false so that a reader can report and leave in one statement; why may be null.
bool refuse(Packet& p, std::string* why, const std::string& what) {
  if (why) *why = what + (p.failure().empty() ? "" : ": " + p.failure());
  return false;
}

}  // namespace

void writeHeartbeat(Packet& p, const Heartbeat& h) {
  writeMarker(p, MASTER_HEARTBEAT);
  uint32_t session = h.sessionID;
  p.doRaw(session);
  // Four flags in one byte: three now, the friends bit after the version.
  uint8_t flags = uint8_t((h.bHosting ? 1 : 0) | (h.bReplyRequested ? 2 : 0) | (h.bDoNotMatch ? 4 : 0) |
                          (h.bFriendsGame ? 8 : 0));
  p.doBit(flags, 0);
  p.doBit(flags, 1);
  p.doBit(flags, 2);
  // The language travels as one byte, so a negative one goes out as 0.
  uint8_t language = uint8_t(h.language < 0 ? 0 : h.language);
  p.doRaw(language);
  // Cut beforehand, so that the string handed to doUString is within the limit passed with it.
  std::string product = h.productCode.substr(0, PRODUCT_CODE_LIMIT);
  p.doUString(product, PRODUCT_CODE_LIMIT);
  float version = h.version;
  p.doRaw(version);
  // readRequest takes this bit from the same place, between version and location; moving it on one
  // side alone would shift every field after it.
  p.doBit(flags, 3);
  Vector3 location = h.location;
  p.doHalfFloat(location.x);
  p.doHalfFloat(location.y);
  p.doHalfFloat(location.z);
  int32_t value = h.heartbeatValue, players = h.playersConnected, maximum = h.maxPlayers;
  p.doInt(value);
  p.doInt(players);
  p.doInt(maximum);
  std::string text = h.text.substr(0, HEARTBEAT_TEXT_LIMIT);
  p.doUString(text, HEARTBEAT_TEXT_LIMIT);
  uint64_t cookie = h.cookie;
  p.doRaw(cookie);
}

void writeUnregister(Packet& p, uint32_t sessionID, uint64_t cookie) {
  writeMarker(p, MASTER_UNREGISTER);
  p.doRaw(sessionID);
  p.doRaw(cookie);
}

void writeProbe(Packet& p) {
  uint32_t marker = MARKER;
  p.doRaw(marker);
}

void writeReply(Packet& p, const Reply& r) {
  int32_t code = r.code;
  p.doInt(code);
  switch (code) {
    case MASTER_ERROR: {
      std::string text = r.error.substr(0, Packet::BUFFERSIZE - 1);
      p.doUString(text, -1);
      break;
    }
    case MASTER_REGISTERED: {
      double interval = r.interval;
      p.doDoubleAsFloat(interval);
      break;
    }
    case MASTER_MATCH: {
      bool bHost = r.bHost;
      NetAddress address = r.address;
      Vector3 location = r.location;
      p.doBool(bHost);
      p.doAddress(address);
      // The location goes last, so a reader that does not want it can stop before it.
      p.doVector3Half(location);
      break;
    }
    case MASTER_CHALLENGE: {
      uint64_t cookie = r.cookie;
      p.doRaw(cookie);
      break;
    }
    default:
      break;
  }
}

bool readRequest(Packet& p, int32_t* code, Heartbeat* h, std::string* why) {
  uint32_t marker = 0;
  p.doRaw(marker);
  if (!p.ok() || marker != MARKER) return refuse(p, why, "no marker");
  *code = -1;
  p.doInt(*code);
  if (!p.ok()) return refuse(p, why, "no code");
  if (*code == MASTER_UNREGISTER) {
    p.doRaw(h->sessionID);
    p.doRaw(h->cookie);
    return p.ok() ? true : refuse(p, why, "bad unregistration");
  }
  // Any other code is still a success: the caller gets the code and h stays untouched.
  if (*code != MASTER_HEARTBEAT) return true;
  p.doRaw(h->sessionID);
  // The bits collect here and reach h only once the whole heartbeat has been read. The other
  // fields go straight into h, so after a false result it may be partly filled.
  uint8_t flags = 0;
  p.doBit(flags, 0);
  p.doBit(flags, 1);
  p.doBit(flags, 2);
  uint8_t language = 0;
  p.doRaw(language);
  h->language = language;
  p.doUString(h->productCode, PRODUCT_CODE_LIMIT);
  p.doRaw(h->version);
  p.doBit(flags, 3);
  p.doHalfFloat(h->location.x);
  p.doHalfFloat(h->location.y);
  p.doHalfFloat(h->location.z);
  p.doInt(h->heartbeatValue);
  p.doInt(h->playersConnected);
  p.doInt(h->maxPlayers);
  p.doUString(h->text, HEARTBEAT_TEXT_LIMIT);
  p.doRaw(h->cookie);
  if (!p.ok()) return refuse(p, why, "bad heartbeat");
  h->bHosting = flags & 1;
  h->bReplyRequested = flags & 2;
  h->bDoNotMatch = flags & 4;
  h->bFriendsGame = flags & 8;
  return true;
}

bool readReply(Packet& p, Reply* r, std::string* why, bool bReadLocation) {
  r->code = -1;
  p.doInt(r->code);
  if (!p.ok()) return refuse(p, why, "no code");
  switch (r->code) {
    case MASTER_ERROR:
      p.doUString(r->error, -1);
      break;
    case MASTER_REGISTERED:
      p.doDoubleAsFloat(r->interval);
      break;
    case MASTER_MATCH:
      p.doBool(r->bHost);
      // The location lies behind the address, so a caller that wants it has to read the address
      // even when bHost is false.
      if (r->bHost || bReadLocation) p.doAddress(r->address);
      if (bReadLocation) p.doVector3Half(r->location);
      break;
    case MASTER_CHALLENGE:
      p.doRaw(r->cookie);
      // ok() is tested first, so that a failed read is reported below as a bad reply and not as a
      // missing cookie.
      if (p.ok() && r->cookie == 0) return refuse(p, why, "a challenge without a cookie");
      break;
    default:
      return true;
  }
  if (!p.ok()) return refuse(p, why, "bad reply " + std::to_string(r->code));
  return true;
}

double versionNumber(const std::string& versionText) {
  double v = 0.0;
  // Takes the number at the start and ignores what follows: "1.5b" gives 1.5, and text without a
  // leading number gives 0.
  if (std::sscanf(versionText.c_str(), "%lf", &v) != 1) return 0.0;
  return v;
}

}  // namespace masterserver
