#!/usr/bin/env bash
# Two games on one machine set up as the README's LAN recipe says: each player's own settings
# file in its data folder names the loopback address and turns the emulated localhost link off,
# and the games read nothing else (the driver leaves the network settings alone). The first
# finds nobody, says so and hosts, the second joins it, and both play one session; each log
# names the transport (UDP sockets). The same two games with the recipe's bEmulateLocalhost
# line left out do not silently stay apart: each log warns that the session runs on the
# emulated link, and each waiting screen says that no other program can answer.
#
# usage: lan_recipe.sh BVM_NETGAME README
set -u
netgame=$(realpath "$1")
readme=$(realpath "$2")
. "$(dirname "$0")/readme_recipe.sh"
session_name=recipe port_offset=13
. "$(dirname "$0")/netgame_session.sh"

# The recipe as the README gives it. Only the port is the test's own.
recipe=$(readme_lan_recipe "$readme")
echo "$recipe" | grep -q "^bindAddress=127.0.0.1$" || { fail "no LAN recipe with bindAddress=127.0.0.1 in the README"; exit 1; }

settingsOf() {  # player; the player's settings file, as the program finds it in its data folder
  echo "$work/$1/Corvantis/BVM/4.05int/BVM.cfg"
}
# Here a game reads its network settings from its own settings file.
game() {  # name, output file, settings text, more arguments
  local name=$1 out=$2 settings=$3; shift 3
  mkdir -p "$(dirname "$(settingsOf "$name")")"
  printf '%s\nlanPort=%s\n' "$settings" "$port" >"$(settingsOf "$name")"
  "$netgame" --type lan --name "$name" --home "$work/$name" --network-settings file "$@" >"$out" 2>&1 &
  pids+=($!)
}

# By the recipe: the two games meet over UDP on 127.0.0.1.
game Host "$work/host.out" "$recipe" --leave-file "$work/host.leave" --timeout 90
await "$work/host.out" "^STATE 3" 60 || exit 1
game Joiner "$work/joiner.out" "$recipe" --leave-file "$work/joiner.leave" --timeout 90
await "$work/joiner.out" "^SESSION" 60
await "$work/host.out" "^PLAYERS 2" 10
await "$work/host.out" "^SESSION" 20
h=$(sessionOf "$work/host.out"); j=$(sessionOf "$work/joiner.out")
[ -n "$h" ] && [ "$h" = "$j" ] || fail "host and joiner in different sessions: '$h' and '$j'"
grep -q "^STATE 3" "$work/joiner.out" && fail "the joiner hosted instead of joining"
hostLog=$(logOf "$work/host.out"); joinerLog=$(logOf "$work/joiner.out")
grep -q -- "> No replies. Creating server..." "$hostLog" || fail "the host's screen did not say that nobody answered"
for log in "$hostLog" "$joinerLog"; do
  grep -q "Session transport: UDP socket bound to 127.0.0.1:" "$log" || fail "$(basename "$(dirname "$log")"): no transport line"
  grep -q "Creating emulated localhost connection" "$log" && fail "$(basename "$(dirname "$log")"): a session socket was emulated"
done
touch "$work/host.leave" "$work/joiner.leave"
await "$work/host.out" "^END" 20
await "$work/joiner.out" "^END" 20

# The recipe without its bEmulateLocalhost line: the emulated link is in use, and said so.
partial=$(echo "$recipe" | grep -v "^bEmulateLocalhost=")
game Lone1 "$work/lone1.out" "$partial" --timeout 30
await "$work/lone1.out" "^STATE 6" 40
game Lone2 "$work/lone2.out" "$partial" --timeout 30
for name in Lone1 Lone2; do
  out="$work/$(echo "$name" | tr 'A-Z' 'a-z').out"
  await "$out" "^END" 60
  grep -q "^SESSION" "$out" && fail "$name: joined a session over the emulated link"
  log=$(logOf "$out")
  grep -q "WARNING: ContextNetManager::openConnection(): .*emulated localhost link" "$log" ||
    fail "$name: no warning that the session is on the emulated link"
  grep -q "> No other program can answer: this session runs on the emulated localhost link" "$log" ||
    fail "$name: the waiting screen did not say that no other program can answer"
done

[ $failures -eq 0 ] && echo "PASS: LAN on one machine by the README's recipe" || echo "$failures failure(s)"
[ $failures -eq 0 ]
