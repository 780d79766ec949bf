#!/usr/bin/env bash
# Two copies of the program on one machine, each on its own X display with a window manager and
# its own data folder, meet over the README's LAN recipe and play wave 0 together, driven by
# real mouse and key events: each player's BVM.cfg holds the recipe (read from the README) and
# the run's own lanPort; each starts as a newcomer, "Save the World", the kind of game set to
# the local network, NEXT. The first finds nobody and hosts, the second joins it, both sessions
# run; the joiner's window shows wave 0's chickens as the host's does, and F8 on the host (a
# cheat key, allowed there with bvm_settings) ends wave 0 on both.
#
# usage: lan_game.sh BVM_EXECUTABLE BVM_SETTINGS_EXECUTABLE README
# (lan_game.sh BVM_EXECUTABLE BVM_SETTINGS_EXECUTABLE README --joiner SHARED_DIR PORT is the
# second copy's half, which the first starts.) With SHOTS_DIR set, both windows are saved there
# as PNG in wave 0.
# Exit status 77 (skipped) when Xvfb, openbox, xdotool, xprop or ImageMagick are missing.
set -u
bvm=$1
settings_tool=$2
readme=$3
role=host
if [ "${4:-}" = "--joiner" ]; then
  role=joiner shared=$5 port=$6
fi
command -v import >/dev/null 2>&1 && command -v convert >/dev/null 2>&1 ||
  { echo "SKIP: ImageMagick is not installed"; exit 77; }

# The recipe as the README gives it.
. "$(dirname "$0")/../netgame/readme_recipe.sh"
recipe=$(readme_lan_recipe "$readme")
echo "$recipe" | grep -q "^bindAddress=127.0.0.1$" || { echo "FAIL: no LAN recipe with bindAddress=127.0.0.1 in the README"; exit 1; }
if [ "$role" = host ]; then
  shared=$(mktemp -d "${TMPDIR:-/tmp}/bvm-lan.XXXXXX")
  # Other sessions may hold the default port on this machine.
  port=$((30000 + ($$ + 29) % 20000))
fi
before_start() {
  local cfg=$data/Corvantis/BVM/4.05int/BVM.cfg
  mkdir -p "$(dirname "$cfg")"
  printf '%s\nlanPort=%s\n' "$recipe" "$port" >"$cfg"
  XDG_DATA_HOME=$data "$settings_tool" allowCheats on >/dev/null || fail "bvm_settings failed"
}
. "$(dirname "$0")/desktop_session.sh"
[ "$role" = host ] && trap 'cleanup; rm -rf "$shared"' EXIT
echo "$log" >"$shared/$role.log"

# Save the World; the kind of game two steps on, to the local network; NEXT.
click_at 0 -50
expect_log "Game type 0 (Single player), difficulty 0" 10 "$role: the start screen"
click_at 358 -120
click_at 358 -120
expect_log "Game type 2 (" 5 "$role: the local network chosen"
click_at 300 -250
expect_log "Session transport: UDP socket bound to 127.0.0.1:" 15 "$role: the session's sockets are UDP on 127.0.0.1"
log_has "Creating emulated localhost connection" && fail "$role: a session socket was emulated"

# A new game's story first, its sun lighting a good share of the window: each player skips it
# with Escape once it is seen (a key before it would be lost, one after it would pause the game).
skip_story() {
  for _ in $(seq 1 60); do
    log_has "Wave 0 is set up" && return 0
    if window_picture story && [ "$(lit_share story)" -ge 150 ]; then
      x key Escape
      sleep 3
    else
      sleep 1
    fi
  done
}
# The window in play as a picture: how many of its pixels are the chickens' yellow.
chicken_pixels() {
  window_picture "$1" && shot "$1"
  convert "$work/$1.png" -fx '(r > 0.8 && g > 0.7 && b < 0.35) ? 1 : 0' -format '%[fx:round(mean * w * h)]' info: 2>/dev/null
}

if [ "$role" = joiner ]; then
  expect_log "ContextNetManager::onStateChange(): State=7" 30 "joiner: the session runs"
  log_has "> No replies. Creating server..." && fail "joiner: hosted instead of joining"
  skip_story
  expect_log "Wave 0 is set up" 40 "joiner: wave 0 is set up"
  sleep 5
  chicken_pixels lan-joiner >"$shared/joiner.chickens"
  expect_log "Wave is now 1" 60 "joiner: wave 0 ended on the host's key"
  # The host leaves first; this half ends when it is told to.
  wait_until 60 test -e "$shared/done" || fail "joiner: the host did not finish"
  [ $failures -eq 0 ]
  exit
fi

expect_log "> No replies. Creating server..." 30 "host: nobody answered, so it hosts"
"$0" "$bvm" "$settings_tool" "$readme" --joiner "$shared" "$port" >"$shared/joiner.out" 2>&1 &
joiner_pid=$!
pids+=($joiner_pid)
expect_log "ContextNetManager::onStateChange(): State=7" 120 "host: the session runs with the joiner"
skip_story
expect_log "Wave 0 is set up" 40 "host: wave 0 is set up"
sleep 5
host_chickens=$(chicken_pixels lan-host)
wait_until 30 test -s "$shared/joiner.chickens" || fail "the joiner's window was not read"
joiner_chickens=$(cat "$shared/joiner.chickens" 2>/dev/null)
echo "chickens' pixels: host ${host_chickens:-?}, joiner ${joiner_chickens:-?}"
# Wave 0's forty chickens, drawn with their own picture on both: thousands of yellow pixels.
[ "${host_chickens:-0}" -ge 1000 ] || fail "the host's window shows no chickens"
[ "${joiner_chickens:-0}" -ge 1000 ] && [ "${joiner_chickens:-0}" -ge $((${host_chickens:-0} / 2)) ] &&
  echo "ok: the joiner's window shows the chickens in play" || fail "the joiner's window shows no chickens"
x key F8
sleep 1
end_wave 1 && echo "ok: host: wave 0 ended" || fail "host: wave 0 did not end"
touch "$shared/done"
wait "$joiner_pid"
joiner_status=$?
sed 's/^/  joiner | /' "$shared/joiner.out"
[ "$joiner_status" = 0 ] || fail "the joiner's half failed ($joiner_status)"
kill -0 "$game_pid" 2>/dev/null || fail "the host's program ended: $(tail -n 5 "$work/game.out")"

[ $failures -eq 0 ] && echo "all passed" || echo "$failures failure(s)"
[ $failures -eq 0 ]
