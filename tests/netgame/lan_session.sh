#!/usr/bin/env bash
# Two games on one local network, as two processes on loopback addresses: the first finds
# nobody and hosts, a joiner comes in and both play the same session; the joiner leaves, back to
# its menus, and the host plays on without it (it is told "Player 'Joiner1' has left the game.");
# a second joiner comes in, the host leaves, back to its menus, and the joiner is told
# "Disconnected from ..." and "Disconnected from server." and stops on "Stop.".
#
# usage: lan_session.sh BVM_NETGAME
set -u
netgame=$(realpath "$1")
session_name=lan port_offset=0
. "$(dirname "$0")/netgame_session.sh"

game Host "$work/host.out" --leave-file "$work/host.leave" --timeout 150
await "$work/host.out" "^STATE 3" 60 || exit 1
grep -q "^STATE 6" "$work/host.out" || fail "the host did not search before hosting"

game Joiner1 "$work/joiner1.out" --leave-after 2 --timeout 60
# A player who leaves goes back to the menus, the session manager closed.
await "$work/joiner1.out" "^END closed" 60
await "$work/host.out" "^PLAYERS 2" 5
await "$work/host.out" "^PLAYERS 1" 10
j1=$(sessionOf "$work/joiner1.out"); h=$(sessionOf "$work/host.out")
[ -n "$h" ] && [ "$h" = "$j1" ] || fail "host and joiner in different sessions: '$h' and '$j1'"
grep -q "^END" "$work/host.out" && fail "the host stopped when the joiner left"
grep -q "^STATE 3" "$work/joiner1.out" && fail "the joiner hosted instead of joining"
grep -q "> User requested exit." "$(logOf "$work/joiner1.out")" || fail "the joiner's quit text"
hostlog=$(logOf "$work/host.out")
grep -q -- "> Player 'Joiner1' has left the game." "$hostlog" || fail "the host was not told the joiner left"
grep -q -- "> Player 'Host' joined." "$(logOf "$work/joiner1.out")" || fail "the joiner was not told the host's player joined"
grep -q "Inviting more players" "$hostlog" && fail "a LAN host invited players"

game Joiner2 "$work/joiner2.out" --timeout 60
await "$work/joiner2.out" "^SESSION" 60
[ "$(sessionOf "$work/joiner2.out")" = "$h" ] || fail "the second joiner is not in the host's session"
touch "$work/host.leave"
await "$work/host.out" "^END closed" 20
# The joiner whose host left stays on "Stop." with the reason.
await "$work/joiner2.out" "^END state=8" 20
log2=$(logOf "$work/joiner2.out")
for line in "> Disconnected from 127.0.0.1:$port" "> Disconnected from server." "> Stop."; do
  grep -q -- "$line" "$log2" || fail "the joiner was not told \"$line\""
done

[ $failures -eq 0 ] && echo "PASS: LAN session on loopback" || echo "$failures failure(s)"
[ $failures -eq 0 ]
