#!/usr/bin/env bash
# Two games on one local network as two processes on loopback addresses, and a stranger on the
# same machine who forges from sockets of its own with what any player is told (the ids and the
# ports): a DISCONNECT with the server's id to the joiner and one with the joiner's id to the
# host, a run of the next sequence numbers each way, and CONNECTs whose cookie it echoes from
# another port. The session outlives every one (both still play past the five seconds a silent
# peer is given), each forgery is dropped with a "WARNING: " line, the stranger never becomes a
# player, and nothing it is sent is larger than what it sent.
#
# usage: lan_forgeries.sh BVM_NETGAME BVM_NETFORGE
set -u
netgame=$(realpath "$1")
forge=$(realpath "$2")
session_name=forge port_offset=7
. "$(dirname "$0")/netgame_session.sh"
field() { sed -n "s/^$2.*$3=\([0-9a-f]*\).*/\1/p" "$1" | head -1; }
lastPlayers() { sed -n 's/^PLAYERS //p' "$1" | tail -1; }
stillPlaying() {  # what was forged
  grep -q "^END" "$work/host.out" && fail "$1: the host stopped"
  grep -q "^END" "$work/joiner.out" && fail "$1: the joiner stopped"
  [ "$(lastPlayers "$work/host.out")" = 2 ] || fail "$1: the host has $(lastPlayers "$work/host.out") players, not 2"
}

game Host "$work/host.out" --leave-file "$work/host.leave" --timeout 200
await "$work/host.out" "^STATE 3" 60 || exit 1
game Joiner "$work/joiner.out" --leave-file "$work/joiner.leave" --timeout 180
await "$work/joiner.out" "^ME uid=" 60 || exit 1
await "$work/host.out" "^PLAYERS 2" 10 || exit 1
server=$(field "$work/joiner.out" SESSION host)
joiner=$(field "$work/joiner.out" ME uid)
joinerPort=$(sed -n 's/^ME .*port=\([0-9]*\).*/\1/p' "$work/joiner.out")
[ -n "$server" ] && [ -n "$joiner" ] && [ -n "$joinerPort" ] || { fail "no ids or port: '$server' '$joiner' '$joinerPort'"; exit 1; }
hostLog=$(logOf "$work/host.out"); joinerLog=$(logOf "$work/joiner.out")

# One DISCONNECT each way with the peer's id.
"$forge" disconnect --to "127.0.0.1:$joinerPort" --uid "$server" >/dev/null
"$forge" disconnect --to "127.0.0.1:$port" --uid "$joiner" >/dev/null
sleep 2
stillPlaying "a forged DISCONNECT"
grep -q "WARNING: NetHost::serviceInPacketSpecial(): dropped a datagram of 12 bytes" "$joinerLog" ||
  fail "the joiner did not warn of the forged DISCONNECT"
grep -q "WARNING: NetHost::serviceInPacketSpecial(): dropped a datagram of 12 bytes" "$hostLog" ||
  fail "the host did not warn of the forged DISCONNECT"

# The next sequence numbers each way (every one from 1 up, past where the peers are).
"$forge" sequence --to "127.0.0.1:$joinerPort" --uid "$server" --first 1 --count 3000 >/dev/null
"$forge" sequence --to "127.0.0.1:$port" --uid "$joiner" --first 1 --count 3000 >/dev/null
sleep 7
stillPlaying "a run of forged sequence numbers"
for who in host joiner; do
  log=$(logOf "$work/$who.out")
  grep -q "is not sealed with the peer's key" "$log" || fail "no warning of the forged sequence numbers on the $who"
  grep -q "acknowledges unsent data" "$log" && fail "the real peer's datagrams went wrong on the $who"
done

# CONNECTs from a stranger, the cookie echoed from another port.
answer=$("$forge" connect --to "127.0.0.1:$port" --count 3) || fail "the stranger was answered with more than it sent, or accepted: $answer"
echo "$answer" | grep -q "^ANSWERS [1-9]" || fail "a CONNECT was not answered at all: $answer"
sleep 1
stillPlaying "a stranger's CONNECTs"
grep -q "^PLAYERS 3" "$work/host.out" && fail "the stranger became a player"

# Each leaves as a player does, back at its menus.
touch "$work/joiner.leave"
await "$work/joiner.out" "^END closed" 20
await "$work/host.out" "^PLAYERS 1" 10
touch "$work/host.leave"
await "$work/host.out" "^END closed" 20

[ $failures -eq 0 ] && echo "PASS: a LAN session on loopback outlives forged datagrams" || echo "$failures failure(s)"
[ $failures -eq 0 ]
