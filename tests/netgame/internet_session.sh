#!/usr/bin/env bash
# Two games matched by our master server, all three processes on loopback addresses: both
# register, the master server matches them (the one that waited longer hosts, after probing the
# joiner), both play the same session and the host announces its game with hosting heartbeats;
# the joiner's leave unregisters it and the host invites more players. Then, with the master server stopped, a game gets no answer:
# "Attempt 1/2/3: No response.", the advice and "Stop.".
#
# usage: internet_session.sh BVM_NETGAME BVM_MASTERSERVER
set -u
netgame=$(realpath "$1")
masterserver=$(realpath "$2")
session_name=internet port_offset=0
. "$(dirname "$0")/netgame_session.sh"
mport=$port
game() {  # name, output file, more arguments: an Internet game through the master server
  local name=$1 out=$2; shift 2
  mkdir -p "$work/$name"
  "$netgame" --type internet --name "$name" --home "$work/$name" --master "127.0.0.1:$mport" "$@" >"$out" 2>&1 &
  pids+=($!)
}

"$masterserver" --bind 127.0.0.1 --port "$mport" --interval 2 >"$work/master.out" 2>&1 &
master_pid=$!
pids+=($master_pid)
await "$work/master.out" "^listening 127.0.0.1:$mport" 10 || exit 1

game First "$work/first.out" --leave-file "$work/first.leave" --timeout 120
await "$work/first.out" "^STATE 2" 60 || exit 1
game Second "$work/second.out" --leave-after 3 --timeout 90
await "$work/second.out" "^END state=8" 90
await "$work/first.out" "^PLAYERS 2" 5
await "$work/first.out" "^PLAYERS 1" 10

m="$work/master.out"
grep -Eq "^heartbeat 127\.0\.0\.1:[0-9]+ session=[0-9a-f]{8} reply=1 hosting=0 nomatch=0 friends=0 players=0/4 product=BVM version=4\.05$" "$m" ||
  fail "no registration heartbeat in the game's form"
[ "$(grep -c "^registered " "$m")" -ge 2 ] || fail "both games registered"
host=$(sed -n 's/^match host=\([^ ]*\) joiner=.*/\1/p' "$m" | head -1)
joiner=$(sed -n 's/^match host=[^ ]* joiner=\(.*\)/\1/p' "$m" | head -1)
[ -n "$host" ] && [ -n "$joiner" ] || fail "no match"
first=$(grep "^registered " "$m" | head -1 | sed 's/^registered \([^ ]*\) .*/\1/')
[ "$host" = "$first" ] || fail "the game that waited longer ($first) should host, not $host"
grep -q "Sent probe to $joiner." "$(logOf "$work/first.out")" || fail "the host did not probe the joiner at $joiner"
grep -Eq "^heartbeat $host session=[0-9a-f]{8} reply=0 hosting=1 nomatch=0 friends=0 players=2/4" "$m" ||
  fail "no hosting heartbeat with two players"
grep -Eq "^unregister $joiner( \(unknown\))?$" "$m" || fail "the joiner did not unregister"
grep -q "^WARNING" "$m" && fail "the master server refused a datagram of the game"
s1=$(sessionOf "$work/first.out"); s2=$(sessionOf "$work/second.out")
[ -n "$s1" ] && [ "$s1" = "$s2" ] || fail "the two games are not in one session: '$s1' and '$s2'"
grep -q "> The game will be hosted on the remote computer." "$(logOf "$work/second.out")" || fail "the joiner's line"
for line in "> Player 'Second' has left the game." "> Inviting more players..."; do
  grep -q -- "$line" "$(logOf "$work/first.out")" || fail "the host was not told \"$line\""
done

touch "$work/first.leave"
await "$work/first.out" "^END state=8" 20
await "$m" "^unregister $host" 10

# The master server gone: three attempts three seconds apart, then the advice and Stop.
kill -TERM "$master_pid"
wait "$master_pid" 2>/dev/null
game Lonely "$work/lonely.out" --timeout 40
await "$work/lonely.out" "^END state=8" 40
log=$(logOf "$work/lonely.out")
for line in "> Attempt 1: No response." "> Attempt 2: No response." "> Attempt 3: No response." \
            "> Try running the network wizard again." "> Stop."; do
  grep -q -- "$line" "$log" || fail "without the master server: no \"$line\""
done

[ $failures -eq 0 ] && echo "PASS: Internet session on loopback" || echo "$failures failure(s)"
[ $failures -eq 0 ]
