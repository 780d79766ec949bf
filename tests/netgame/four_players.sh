#!/usr/bin/env bash
# Four games on one local network as four processes on loopback addresses: a host and three
# joiners play the first wave while a stranger on the same machine floods every one of them
# (CONNECTs, made-up cookies, noise) and forges DISCONNECTs and runs of sequence numbers with the
# ids it knows. Nobody drops out, nobody else joins, and when the host's game ends as a lost one
# (as when every player is out) every peer is told "Game over." and none that the server went away.
#
# usage: four_players.sh BVM_NETGAME BVM_NETFORGE
set -u
netgame=$(realpath "$1")
forge=$(realpath "$2")
session_name=four port_offset=13
. "$(dirname "$0")/netgame_session.sh"

game Host "$work/host.out" --end-after 8 --timeout 240
await "$work/host.out" "^STATE 3" 60 || exit 1
joiners=(J1 J2 J3)
for j in "${joiners[@]}"; do
  game "$j" "$work/$j.out" --timeout 220
  await "$work/$j.out" "^ME uid=" 60 || exit 1
done
await "$work/host.out" "^PLAYERS 4" 10 || exit 1
server=$(sed -n 's/^SESSION host=\([0-9a-f]*\).*/\1/p' "$work/J1.out")
uids=(); ports=()
for j in "${joiners[@]}"; do
  uids+=("$(sed -n 's/^ME uid=\([0-9a-f]*\).*/\1/p' "$work/$j.out")")
  ports+=("$(sed -n 's/^ME .*port=\([0-9]*\).*/\1/p' "$work/$j.out")")
done

# Floods for the rest of the game, at the host and at every joiner.
"$forge" flood --to "127.0.0.1:$port" --uid "${uids[0]}" --seconds 120 --rate 1500 >/dev/null &
pids+=($!)
for p in "${ports[@]}"; do
  "$forge" flood --to "127.0.0.1:$p" --uid "$server" --seconds 120 --rate 300 >/dev/null &
  pids+=($!)
done
# Forgeries until the game is over: each joiner's id to the host, the server's to each joiner.
(
  while ! grep -q "^GAMEOVER" "$work/host.out"; do
    for i in 0 1 2; do
      "$forge" disconnect --to "127.0.0.1:$port" --uid "${uids[$i]}" >/dev/null
      "$forge" disconnect --to "127.0.0.1:${ports[$i]}" --uid "$server" >/dev/null
      "$forge" sequence --to "127.0.0.1:$port" --uid "${uids[$i]}" --first 1 --count 1500 >/dev/null
      "$forge" sequence --to "127.0.0.1:${ports[$i]}" --uid "$server" --first 1 --count 1500 >/dev/null
    done
    "$forge" connect --to "127.0.0.1:$port" --count 1 >"$work/connect.out" || echo bad >"$work/connect.bad"
    sleep 1
  done
) &
pids+=($!)

await "$work/host.out" "^WAVE 0" 120 || exit 1
await "$work/host.out" "^GAMEOVER" 30 || exit 1
# A local-network game that ended goes back to the menus on every peer.
for j in host "${joiners[@]}"; do await "$work/$j.out" "^END closed" 60; done

[ -e "$work/connect.bad" ] && fail "a stranger's CONNECT was answered with more than it sent, or accepted: $(cat "$work/connect.out")"
sed -n 's/^PLAYERS //p' "$work/host.out" | awk '$1 > 4 { bad = 1 } END { exit bad }' || fail "a stranger became a player"
# Until the end nobody left: the host's count of players went from 4 only once the game was over.
awk '/^PLAYERS 4/ { four = 1 } four && /^PLAYERS [0-3]/ && !over { bad = 1 } /^GAMEOVER/ { over = 1 } END { exit bad }' \
  "$work/host.out" || fail "a player was dropped during the wave"
for j in host "${joiners[@]}"; do
  log=$(logOf "$work/$j.out")
  grep -q -- "> Game over." "$log" || fail "$j was not told \"Game over.\""
  grep -q -- "> Disconnected from server." "$log" && fail "$j was told \"Disconnected from server.\""
  grep -q "not sealed with the peer's key" "$log" || fail "$j saw none of the forgeries"
done

[ $failures -eq 0 ] && echo "PASS: four players through a wave under floods and forgeries, game over on every peer" ||
  echo "$failures failure(s)"
[ $failures -eq 0 ]
