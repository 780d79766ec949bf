#pragma once
// The master server that pairs Internet players of the game: it answers registrations with the
// heartbeat interval, keeps every computer that sends heartbeats, matches a waiting computer with
// a hosted game that has room or, failing that, with another waiting computer (the one that
// waited longer hosts), forgets a computer on its unregistration or when its heartbeats stop,
// and refuses datagrams that are not the game's. Only friends games are matched with friends
// games. Every exchange is one line on the report stream.
//
// Nothing a datagram claims is taken on trust. A computer is registered, matched or told of
// another only once it has echoed the cookie this server sent to its address (the challenge of
// MasterServerMessages.h), so a forged source address gets nothing and leaves nothing here; an
// unproven heartbeat is answered with the challenge alone, smaller than itself. A heartbeat
// counts only with the exact product code, a version the game itself plays with and player
// counts a game can have. A hosted game is given no more joiners than it has room for. The
// table has a size limit, overall and per address, and the lines about datagrams a limit per
// second, so a flood fills neither.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <list>
#include <string>
#include <vector>

#include "engine/net/ConnectCookie.h"
#include "engine/net/MasterServerMessages.h"
#include "engine/net/NetAddress.h"

class NetConnection;
class Packet;

class MasterServer {
 public:
  // Registrations without a heartbeat for this many intervals are dropped.
  static constexpr double EXPIRY_INTERVALS = 3.0;
  // A joiner sent to a hosted game holds one of its places until a heartbeat of the game counts
  // it, or until a heartbeat comes this long after: by then it has joined or never will.
  static constexpr double JOIN_WINDOW = 15.0;
  // Player counts a game announces: its maximum, and the players of a hosted game.
  static constexpr int32_t MAX_PLAYERS = 4;

  struct Limits {
    size_t entries = 4096;          // computers registered at once
    size_t entriesPerAddress = 32;  // of them behind one IPv4 address (a household, an office)
    int linesPerSecond = 20;        // lines about datagrams, each of the two kinds; the rest are counted
  };

  MasterServer(NetConnection& connection, double interval, FILE* report);
  MasterServer(NetConnection& connection, double interval, FILE* report, const Limits& limits);

  // Every waiting datagram, then the matching and the expiry at time now (seconds).
  void service(double now);
  // One datagram from `from`.
  void handle(Packet& datagram, const NetAddress& from, double now);

  struct Entry {
    NetAddress address;
    uint32_t sessionID = 0;
    uint64_t cookie = 0;  // the one its heartbeats echo: its unregistration must bring it too
    bool bHosting = false;
    bool bDoNotMatch = false;
    bool bFriendsGame = false;
    bool bMatched = false;  // a waiting computer told to host or join; waits for its game
    Vector3 location;
    int32_t players = 0;
    int32_t maxPlayers = 0;
    // When joiners were sent to it that its heartbeats have not counted yet.
    std::vector<double> joinersSent;
    double lastSeen = 0.0;
    double since = 0.0;
    // The places of a hosted game that no player and no joiner sent holds.
    int32_t room() const;
  };
  const std::list<Entry>& entries() const { return registry; }

 private:
  // Lines of one kind, at most so many a second; the next second's first line says how many
  // were left out.
  struct LineBudget {
    double second = -1.0;
    int used = 0;
    uint32_t leftOut = 0;
  };

  Entry* find(const NetAddress& a);
  size_t entriesAt(uint32_t ipv4) const;
  // Why a proven heartbeat is not a game of ours, or "" when it is.
  static std::string refusalOf(const masterserver::Heartbeat& h);
  void update(Entry& e, const masterserver::Heartbeat& h, double now);
  void match(double now);
  void reply(const masterserver::Reply& r, const NetAddress& to);
  // A line about a registered computer, or about a source that proved nothing.
  void line(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void strangerLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void write(LineBudget& budget, const char* format, va_list args);

  NetConnection& connection;
  double interval;
  FILE* report;
  Limits limits;
  ConnectCookie cookies;
  std::list<Entry> registry;
  double clock = 0.0;
  LineBudget registered;
  LineBudget strangers;
};
