#pragma once
// A server's answer to a CONNECT it cannot yet believe: a cookie that only this server can
// make, for one source address and port and one client nonce, and that stays good for one to
// two epochs. A client proves it receives at the address it claims by sending the cookie back;
// only then does the server spend a node, a slot or its game state on it. The server keeps
// nothing per cookie, so a flood of CONNECTs costs it no memory.
#include <cstdint>

#include "engine/net/NetAddress.h"
#include "engine/net/SessionKey.h"

class ConnectCookie {
 public:
  static constexpr double EPOCH_SECONDS = 60.0;

  // Draws the server's secret from the secret source (SecretSource.h).
  ConnectCookie();

  // Never 0, the value of a CONNECT that carries no cookie.
  uint64_t make(const NetAddress& from, uint64_t nonce, double now) const;
  // Made for this address, port and nonce in this epoch or the one before.
  bool check(uint64_t cookie, const NetAddress& from, uint64_t nonce, double now) const;

 private:
  uint64_t inEpoch(int64_t epoch, const NetAddress& from, uint64_t nonce) const;
  static int64_t epochOf(double now);

  SessionKey secret;
};
