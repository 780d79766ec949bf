#include "MasterServer.h"

#include <cstdarg>
#include <cstring>

#include "engine/core/TextUtils.h"
#include "engine/net/NetConnection.h"
#include "engine/net/NetHost.h"
#include "engine/net/Packet.h"

MasterServer::MasterServer(NetConnection& c, double anInterval, FILE* out)
    : connection(c), interval(anInterval), report(out) {}

void MasterServer::line(const char* format, ...) {
  if (!report) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(report, format, args);
  va_end(args);
  std::fputc('\n', report);
  std::fflush(report);
}

MasterServer::Entry* MasterServer::find(const NetAddress& a) {
  for (Entry& e : registry)
    if (e.address.sameIPv4AndPort(a)) return &e;
  return nullptr;
}

void MasterServer::reply(const masterserver::Reply& r, const NetAddress& to) {
  Packet p(Packet::FLAG_NETWORK, -1);
  masterserver::writeReply(p, r);
  connection.sendRaw(&p, to);
}

void MasterServer::service(double now) {
  while (Packet* p = connection.receive()) {
    const NetAddress from = p->address;
    handle(*p, from, now);
    if (p != connection.getInPacket()) delete p;
  }
  match();
  for (auto it = registry.begin(); it != registry.end();) {
    if (now - it->lastSeen > EXPIRY_INTERVALS * interval) {
      line("expired %s", it->address.toString().c_str());
      it = registry.erase(it);
    } else {
      ++it;
    }
  }
}

void MasterServer::handle(Packet& datagram, const NetAddress& from, double now) {
  int32_t code = -1;
  masterserver::Heartbeat h;
  std::string why;
  const std::string who = from.toString();
  if (!masterserver::readRequest(datagram, &code, &h, &why)) {
    line("WARNING: dropped %d bytes from %s: %s", datagram.size(), who.c_str(), why.c_str());
    return;
  }
  if (code == masterserver::MASTER_UNREGISTER) {
    const size_t before = registry.size();
    registry.remove_if([&](const Entry& e) { return e.address.sameIPv4AndPort(from); });
    line("unregister %s%s", who.c_str(), registry.size() < before ? "" : " (unknown)");
    return;
  }
  if (code != masterserver::MASTER_HEARTBEAT) {
    line("WARNING: dropped code %d from %s", code, who.c_str());
    return;
  }
  line("heartbeat %s session=%08x reply=%d hosting=%d nomatch=%d friends=%d players=%d/%d product=%s version=%.2f",
       who.c_str(), h.sessionID, int(h.bReplyRequested), int(h.bHosting), int(h.bDoNotMatch), int(h.bFriendsGame),
       h.playersConnected, h.maxPlayers, h.productCode.c_str(), double(h.version));
  if (stringFind(PRODUCT_CODE, h.productCode) < 0) {
    masterserver::Reply error;
    error.code = masterserver::MASTER_ERROR;
    error.error = "Incompatible game.";
    reply(error, from);
    line("error %s: %s", who.c_str(), error.error.c_str());
    return;
  }
  Entry* e = find(from);
  if (!e || e->sessionID != h.sessionID) {
    if (e) registry.remove_if([&](const Entry& x) { return x.address.sameIPv4AndPort(from); });
    registry.push_back(Entry{});
    e = &registry.back();
    e->address = from;
    e->since = now;
  }
  e->sessionID = h.sessionID;
  e->bHosting = h.bHosting;
  e->bDoNotMatch = h.bDoNotMatch;
  e->bFriendsGame = h.bFriendsGame;
  e->location = h.location;
  e->players = h.playersConnected;
  e->maxPlayers = h.maxPlayers;
  e->lastSeen = now;
  if (h.bHosting) e->bMatched = false;
  if (h.bReplyRequested) {
    masterserver::Reply ok;
    ok.code = masterserver::MASTER_REGISTERED;
    ok.interval = interval;
    reply(ok, from);
    line("registered %s interval=%.1f", who.c_str(), interval);
  }
}

void MasterServer::match() {
  for (Entry& joiner : registry) {
    if (joiner.bHosting || joiner.bDoNotMatch || joiner.bMatched) continue;
    // A hosted game with room first, then the computer that has waited longest.
    Entry* host = nullptr;
    for (Entry& e : registry)
      if (&e != &joiner && e.bHosting && !e.bMatched && e.players < e.maxPlayers && e.bFriendsGame == joiner.bFriendsGame)
        host = &e;
    if (!host) {
      for (Entry& e : registry)
        if (&e != &joiner && !e.bHosting && !e.bDoNotMatch && !e.bMatched && e.bFriendsGame == joiner.bFriendsGame &&
            (!host || e.since < host->since))
          host = &e;
    }
    if (!host) continue;
    // Between two waiting computers the one that waited longer hosts.
    Entry* waiting = &joiner;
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
    host->bMatched = !host->bHosting;
    waiting->bMatched = true;
  }
}
