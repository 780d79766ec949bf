/*
 * Keeps a registry of computers that announce themselves by heartbeat datagrams and pairs those
 * that wait with a game or with each other. service() drains the connection through handle(), then
 * matches, then drops silent entries. A heartbeat must pass the cookie check, refusalOf() and the
 * size limits before update() stores it in the registry, which match() then reads. Both service()
 * and handle() set the clock first, because the log budgets are counted per second of it.
 */
#include "MasterServer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TextUtils.h"
#include "engine/net/NetConnection.h"
#include "engine/net/NetHost.h"
#include "engine/net/NetTexts.h"
#include "engine/net/Packet.h"

int32_t MasterServer::Entry::room() const {
  // Joiners already sent but not yet counted by the host take up a place: with a maximum of 8, 6
  // players and 1 joiner sent, room is 1. The result can fall below zero, so callers test for more
  // than 0.
  return maxPlayers - players - static_cast<int32_t>(joinersSent.size());
}

MasterServer::MasterServer(NetConnection& c, double anInterval, FILE* out) : MasterServer(c, anInterval, out, Limits()) {}

MasterServer::MasterServer(NetConnection& c, double anInterval, FILE* out, const Limits& someLimits)
    : connection(c), interval(anInterval), report(out), limits(someLimits) {}

void MasterServer::write(LineBudget& budget, const char* format, va_list args) {
  if (!report) return;
  // The budget restarts when the whole second of the clock changes. With a limit of 20, 25 lines
  // in one second print 20 and count 5, and the first line of a later second is preceded by the
  // warning about those 5.
  const double second = std::floor(clock);
  if (second != budget.second) {
    if (budget.leftOut > 0)
      std::fprintf(report, "WARNING: %u more lines about datagrams were left out\n", budget.leftOut);
    budget.second = second;
    budget.used = 0;
    budget.leftOut = 0;
  }
  if (budget.used >= limits.linesPerSecond) {
    ++budget.leftOut;
    return;
  }
  ++budget.used;
  std::vfprintf(report, format, args);
  std::fputc('\n', report);
  std::fflush(report);
}

void MasterServer::line(const char* format, ...) {
  va_list args;
  va_start(args, format);
  write(registered, format, args);
  va_end(args);
}

// Uses a budget of its own, so a flood of datagrams from unregistered senders cannot use up the
// lines of registered computers.
void MasterServer::strangerLine(const char* format, ...) {
  va_list args;
  va_start(args, format);
  write(strangers, format, args);
  va_end(args);
}

MasterServer::Entry* MasterServer::find(const NetAddress& a) {
  // The registry is a linked list, so the returned pointer stays valid while other entries come
  // and go, until this entry itself is removed.
  for (Entry& e : registry)
    if (e.address.sameIPv4AndPort(a)) return &e;
  return nullptr;
}

size_t MasterServer::entriesAt(uint32_t ipv4) const {
  return static_cast<size_t>(
      std::count_if(registry.begin(), registry.end(), [&](const Entry& e) { return e.address.getIPv4() == ipv4; }));
}

void MasterServer::reply(const masterserver::Reply& r, const NetAddress& to) {
  Packet p(Packet::FLAG_NETWORK, -1);
  masterserver::writeReply(p, r);
  connection.sendRaw(&p, to);
}

void MasterServer::service(double now) {
  clock = now;
  while (Packet* p = connection.receive()) {
    const NetAddress from = p->address;
    handle(*p, from, now);
    // The connection's own incoming packet must not be deleted; any other packet received is owned
    // here.
    if (p != connection.getInPacket()) delete p;
  }
  match(now);
  for (auto it = registry.begin(); it != registry.end();) {
    if (now - it->lastSeen > EXPIRY_INTERVALS * interval) {
      line("expired %s", it->address.toString().c_str());
      // erase() returns the next entry, so the iterator advances by itself only when nothing was
      // removed.
      it = registry.erase(it);
    } else {
      ++it;
    }
  }
}

// An empty result means the heartbeat is acceptable; otherwise it is the text handle() sends back
// as the error.
std::string MasterServer::refusalOf(const masterserver::Heartbeat& h) {
  switch (NetHost::checkPeer(h.productCode, h.version)) {
    case NetHost::PEER_INCOMPATIBLE:
      return currentNetText(tid::ERRORINCOMPATIBLEGAME);
    case NetHost::PEER_TOO_OLD:
      return formatString(currentNetText(tid::ERRORMINVERSIONCLIENT).c_str(), NetHost::MIN_VERSION_TEXT,
                          double(h.version));
    case NetHost::PEER_OK:
      break;
  }
  // A waiting computer has no players yet; a hosted game has its own and at most its maximum.
  const int32_t fewest = h.bHosting ? 1 : 0, most = h.bHosting ? h.maxPlayers : 0;
  // A hosted game with a maximum of 8 may report 1 to 8 players, while a waiting computer must
  // report 0.
  if (h.maxPlayers < 1 || h.maxPlayers > MAX_PLAYERS || h.playersConnected < fewest || h.playersConnected > most)
    return currentNetText(tid::ERRORINCOMPATIBLEGAME);
  return "";
}

void MasterServer::handle(Packet& datagram, const NetAddress& from, double now) {
  clock = now;
  int32_t code = -1;
  masterserver::Heartbeat h;
  std::string why;
  const std::string who = from.toString();
  if (!masterserver::readRequest(datagram, &code, &h, &why)) {
    strangerLine("WARNING: dropped %d bytes from %s: %s", datagram.size(), who.c_str(), why.c_str());
    return;
  }
  if (code == masterserver::MASTER_UNREGISTER) {
    // Only the registered computer knows its cookie: a forged unregistration removes nobody.
    Entry* e = find(from);
    // The session must match too, so a late unregistration from an earlier session leaves the
    // newer entry at that address alone.
    if (!e || h.cookie == 0 || e->cookie != h.cookie || e->sessionID != h.sessionID) {
      strangerLine("unregister %s (unknown)", who.c_str());
      return;
    }
    registry.remove_if([&](const Entry& x) { return &x == e; });
    line("unregister %s", who.c_str());
    return;
  }
  if (code != masterserver::MASTER_HEARTBEAT) {
    strangerLine("WARNING: dropped code %d from %s", code, who.c_str());
    return;
  }
  if (!cookies.check(h.cookie, from, h.sessionID, now)) {
    // Its source may be anyone's address: it gets the cookie there, and no more bytes than
    // it sent, until it echoes it.
    masterserver::Reply challenge;
    challenge.code = masterserver::MASTER_CHALLENGE;
    challenge.cookie = cookies.make(from, h.sessionID, now);
    reply(challenge, from);
    strangerLine("challenge %s session=%08x", who.c_str(), h.sessionID);
    return;
  }
  line("heartbeat %s session=%08x reply=%d hosting=%d nomatch=%d friends=%d players=%d/%d product=%s version=%.2f",
       who.c_str(), h.sessionID, int(h.bReplyRequested), int(h.bHosting), int(h.bDoNotMatch), int(h.bFriendsGame),
       h.playersConnected, h.maxPlayers, cleanPeerText(h.productCode).c_str(), double(h.version));
  masterserver::Reply error;
  error.code = masterserver::MASTER_ERROR;
  error.error = refusalOf(h);
  Entry* e = find(from);
  // A new session at a known address replaces the old entry, which goes before the limits are
  // tested so that it doesn't count against its own successor. Clearing the pointer makes the code
  // below create a fresh entry.
  if (error.error.empty() && (!e || e->sessionID != h.sessionID)) {
    if (e) registry.remove_if([&](const Entry& x) { return &x == e; });
    e = nullptr;
    if (registry.size() >= limits.entries || entriesAt(from.getIPv4()) >= limits.entriesPerAddress)
      error.error = currentNetText(tid::ERRORSERVERISFULL);
  }
  if (!error.error.empty()) {
    // A computer that says what no game of ours says is not matched with anyone.
    if (e) registry.remove_if([&](const Entry& x) { return &x == e; });
    reply(error, from);
    line("error %s: %s", who.c_str(), error.error.c_str());
    return;
  }
  // The waiting time is set at creation only, so repeated heartbeats of one session don't lose
  // their place in the queue.
  if (!e) {
    registry.push_back(Entry{});
    e = &registry.back();
    e->address = from;
    e->since = now;
  }
  update(*e, h, now);
  if (h.bReplyRequested) {
    masterserver::Reply ok;
    ok.code = masterserver::MASTER_REGISTERED;
    ok.interval = interval;
    reply(ok, from);
    line("registered %s interval=%.1f", who.c_str(), interval);
  }
}

void MasterServer::update(Entry& e, const masterserver::Heartbeat& h, double now) {
  if (h.bHosting) {
    // Players the game has gained since its last count are the joiners sent to it, the oldest
    // first; joiners sent long before this count have joined or given up. A computer that
    // hosts from now on had only its own player.
    const int32_t before = e.bHosting ? e.players : 1;
    // Must be worked out before the fields below are overwritten. If the count goes from 2 to 4
    // with joiners sent at 10, 12 and 15, the first two are dropped and the third keeps its place
    // reserved. A falling count gives 0, since a negative value would become huge as size_t.
    const size_t gained = static_cast<size_t>(std::max(0, h.playersConnected - before));
    e.joinersSent.erase(e.joinersSent.begin(), e.joinersSent.begin() + std::min(gained, e.joinersSent.size()));
    std::erase_if(e.joinersSent, [&](double sent) { return now - sent > JOIN_WINDOW; });
    // A waiting computer's heartbeat leaves this flag set, so once matched it isn't paired again
    // in the same session unless it has hosted in between.
    e.bMatched = false;
  }
  e.sessionID = h.sessionID;
  e.cookie = h.cookie;
  e.bHosting = h.bHosting;
  e.bDoNotMatch = h.bDoNotMatch;
  e.bFriendsGame = h.bFriendsGame;
  e.location = h.location;
  e.players = h.playersConnected;
  e.maxPlayers = h.maxPlayers;
  e.lastSeen = now;
}

void MasterServer::match(double now) {
  for (Entry& joiner : registry) {
    if (joiner.bHosting || joiner.bDoNotMatch || joiner.bMatched) continue;
    // A hosted game with room first, then the computer that has waited longest.
    Entry* host = nullptr;
    // There is no break, so among several suitable hosted games the last in the registry is taken.
    // Friends' games pair only with joiners that ask for the same.
    for (Entry& e : registry)
      if (&e != &joiner && e.bHosting && e.room() > 0 && e.bFriendsGame == joiner.bFriendsGame) host = &e;
    if (!host) {
      // The smallest start time has waited longest; on a tie the earlier entry in the registry
      // stays chosen.
      for (Entry& e : registry)
        if (&e != &joiner && !e.bHosting && !e.bDoNotMatch && !e.bMatched && e.bFriendsGame == joiner.bFriendsGame &&
            (!host || e.since < host->since))
          host = &e;
    }
    if (!host) continue;
    // Between two waiting computers the one that waited longer hosts.
    Entry* waiting = &joiner;
    // If the joiner has waited since 5 and the candidate since 9, the two swap and the joiner
    // hosts. On a tie the candidate hosts.
    if (!host->bHosting && host->since > joiner.since) std::swap(host, waiting);
    masterserver::Reply toHost, toJoiner;
    toHost.code = toJoiner.code = masterserver::MASTER_MATCH;
    toHost.bHost = true;
    toHost.address = waiting->address;
    toHost.location = waiting->location;
    toJoiner.bHost = false;
    toJoiner.address = host->address;
    toJoiner.location = host->location;
    reply(toHost, host->address);
    reply(toJoiner, waiting->address);
    line("match host=%s joiner=%s", host->address.toString().c_str(), waiting->address.toString().c_str());
    // A hosted game stays open to more joiners, limited by room(), while a waiting computer chosen
    // as host is taken out of further matching.
    host->bMatched = !host->bHosting;
    // Recorded for a waiting host as well: when it reports hosting with 2 players, update() counts
    // one gained and removes this joiner.
    host->joinersSent.push_back(now);
    waiting->bMatched = true;
  }
}
