#pragma once
// The datagrams between the session manager and the master server that pairs Internet players:
// the heartbeat (registration, keep-alive, announcement of a hosted game), the unregistration,
// the master server's replies and the probe to a matched computer. Both ends build and read
// them here, the game and tools/masterserver, so the two cannot drift apart.
//
// A computer proves that it receives at its address as a client does to a game server: the
// master server answers a heartbeat without a good cookie with a challenge (no larger than the
// heartbeat) that carries one, and the game sends its heartbeat again with that cookie, as it
// does every heartbeat and its unregistration after. The master server keeps nothing of a
// computer until its cookie comes back.
//
// Datagrams to the master server open with the special marker; its replies do not. A reply is
// outside data: a short or malformed one is refused with the reason, never read past its end.
#include <cstdint>
#include <string>

#include "engine/core/Vector3.h"
#include "engine/net/NetAddress.h"

class Packet;

namespace masterserver {

enum Code : int32_t {
  MASTER_ERROR = 0,
  MASTER_HEARTBEAT = 1,
  MASTER_REGISTERED = 2,
  MASTER_MATCH = 3,
  MASTER_UNREGISTER = 4,
  MASTER_CHALLENGE = 5,
};

inline constexpr uint32_t MARKER = 0xFEFDFCFB;
inline constexpr int32_t PRODUCT_CODE_LIMIT = 32;
inline constexpr int32_t HEARTBEAT_TEXT_LIMIT = 16;
// A probe is the bare marker.
inline constexpr int32_t PROBE_SIZE = 4;

struct Heartbeat {
  uint32_t sessionID = 0;
  bool bHosting = false;
  bool bReplyRequested = false;
  bool bDoNotMatch = false;
  bool bFriendsGame = false;
  int32_t language = 0;  // sent as one byte; a negative index goes as 0
  std::string productCode;
  float version = 0.0f;
  Vector3 location{0.0f, 0.0f, -1.0f};
  int32_t heartbeatValue = 0;
  int32_t playersConnected = 0;
  int32_t maxPlayers = 0;
  std::string text;
  uint64_t cookie = 0;  // the master server's last challenge for this address and session; 0: none yet
};

// A reply of the master server as read, or as the tool writes it.
struct Reply {
  int32_t code = -1;
  std::string error;      // MASTER_ERROR
  double interval = 0.0;  // MASTER_REGISTERED: exactly the float that travelled
  bool bHost = false;     // MASTER_MATCH: this computer hosts; address is then the joiner's
  NetAddress address;
  Vector3 location;
  uint64_t cookie = 0;  // MASTER_CHALLENGE: never 0
};

// Writers append to a writing packet. Texts longer than their limits are cut to them.
void writeHeartbeat(Packet& p, const Heartbeat& h);
// The session and cookie prove the unregistration is the registered computer's.
void writeUnregister(Packet& p, uint32_t sessionID, uint64_t cookie);
void writeProbe(Packet& p);
void writeReply(Packet& p, const Reply& r);

// A datagram to the master server (the tool's side): the marker, the code and, for a
// heartbeat, its fields, for an unregistration its session and cookie. False with *why set
// when it is not one of ours or does not decode.
bool readRequest(Packet& p, int32_t* code, Heartbeat* h, std::string* why);

// The code of a reply, then its fields for the four codes the game knows; fields of any
// other code are left unread. False with *why set when a field does not decode. With
// bReadLocation false a match's location stays unread (a match delivered during a game).
bool readReply(Packet& p, Reply* r, std::string* why, bool bReadLocation = true);

// "%lf" of the version text: 4.05 for "4.05int", 0.0 when it does not begin with a number.
double versionNumber(const std::string& versionText);

}  // namespace masterserver
