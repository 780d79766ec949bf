#pragma once
// The master server that pairs Internet players of the game: it answers registrations with the
// heartbeat interval, keeps every computer that sends heartbeats, matches a waiting computer with
// a hosted game that has room or, failing that, with another waiting computer (the one that
// waited longer hosts), forgets a computer on its unregistration or when its heartbeats stop,
// and refuses datagrams that are not the game's. Only friends games are matched with friends
// games. Every exchange is one line on the report stream.
#include <cstdint>
#include <cstdio>
#include <list>
#include <string>

#include "engine/net/MasterServerMessages.h"
#include "engine/net/NetAddress.h"

class NetConnection;
class Packet;

class MasterServer {
 public:
  // Registrations without a heartbeat for this many intervals are dropped.
  static constexpr double EXPIRY_INTERVALS = 3.0;

  MasterServer(NetConnection& connection, double interval, FILE* report);

  // Every waiting datagram, then the matching and the expiry at time now (seconds).
  void service(double now);
  // One datagram from `from`.
  void handle(Packet& datagram, const NetAddress& from, double now);

  struct Entry {
    NetAddress address;
    uint32_t sessionID = 0;
    bool bHosting = false;
    bool bDoNotMatch = false;
    bool bFriendsGame = false;
    bool bMatched = false;  // told to host or join; waits for its game to be announced
    Vector3 location;
    int32_t players = 0;
    int32_t maxPlayers = 0;
    double lastSeen = 0.0;
    double since = 0.0;
  };
  const std::list<Entry>& entries() const { return registry; }

 private:
  Entry* find(const NetAddress& a);
  void match();
  void reply(const masterserver::Reply& r, const NetAddress& to);
  void line(const char* format, ...) __attribute__((format(printf, 2, 3)));

  NetConnection& connection;
  double interval;
  FILE* report;
  std::list<Entry> registry;
};
