#!/usr/bin/env bash
# Two copies of the program on one machine, each on its own X display with a window manager and
# its own data folder, meet over the README's LAN recipe and play wave 0 together, driven by
# real mouse and key events: each player's BVM.cfg holds the recipe (read from the README) and
# the run's own lanPort; each starts as a newcomer, "Save the World", the kind of game set to
# the local network, NEXT. The first finds nobody and hosts: its waiting screen draws Try
# again alone in the place it shares with Start anyway, and no countdown bar. The second joins
# it, both sessions run; the joiner's window shows wave 0's chickens as the host's does, and F8
# on the host (a cheat key, allowed there with bvm_settings) ends wave 0 on both. Each player
# then points somewhere else, the host pauses: both pause screens draw this machine's pointer
# where its mouse points and the other player's where that player points, and no pointer where
# the other's raw input position would put one. The host's Quit game ends its game; the joiner,
# its server lost, stays on "Stop." with Try again alone in its place and no bar.
#
# usage: lan_game.sh BVM_EXECUTABLE BVM_SETTINGS_EXECUTABLE README
# (lan_game.sh BVM_EXECUTABLE BVM_SETTINGS_EXECUTABLE README --joiner SHARED_DIR PORT is the
# second copy's half, which the first starts.) With SHOTS_DIR set, both windows are saved there
# as PNG in wave 0, the host's waiting screen, both pause screens and the joiner's "Stop.".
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
# Each half keeps its own log.
[ "$role" = joiner ] && DESKTOP_LOG_NAME=BVM-joiner.log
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
      press Escape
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
# The session screen's bottom row: Try again and Start anyway share the place at (0, -250),
# the countdown bar stands above it. A hidden button drew its frame and its caption in the
# disabled lilac over the one shown, and a bar (its frame's light rim, its green fill) showed
# where no countdown runs.
DISABLED_CAPTION='abs(r - 0.376) < 0.04 && abs(g - 0.251) < 0.04 && abs(b - 0.502) < 0.04'
ACTING_CAPTION='abs(r - 0.749) < 0.05 && abs(g - 0.502) < 0.05 && b > 0.93'
BAR='(g > 0.59 && g > r + 0.24 && g > b + 0.24) || (r > 0.39 && r < 0.67 && g > 0.63 && g < 0.86 && b > 0.78 && g > r + 0.12)'
expect_acting_row() {  # picture, what it shows
  shot "$1"
  local disabled acting bar
  disabled=$(pixels_in "$1" -128 -274 128 -226 "$DISABLED_CAPTION")
  acting=$(pixels_in "$1" -128 -274 128 -226 "$ACTING_CAPTION")
  bar=$(pixels_in "$1" -128 -214 128 -190 "$BAR")
  echo "$2: ${acting:-?} pixels of an acting caption, ${disabled:-?} of a disabled one, ${bar:-?} of the bar"
  [ "${acting:-0}" -ge 40 ] && [ "${disabled:-1}" -eq 0 ] && echo "ok: $2: only Try again is drawn in its place" ||
    fail "$2: a hidden button is drawn, or Try again is not"
  [ "${bar:-1}" -eq 0 ] && echo "ok: $2: no countdown bar" || fail "$2: a countdown bar where none runs"
}
# Before pausing each player points in the lower left quarter, where the input's raw position
# (0 at the lower left corner) would put a pointer in the upper right quarter, on the panel
# or beside it: the host at (-300, -200), the joiner at (-120, -180).
POINTER_SEEN=20
POINTER_ABSENT=4
HOST_AT="-300 -200" JOINER_AT="-120 -180"
park_pointer() {  # x y
  x mousemove_relative -- -2000 2000
  sleep "$FRAME"
  x mousemove_relative -- $(($1 + 400)) $((-($2 + 300)))
  sleep "$FRAME"
}
# Try again drawn in its place on the session screen.
try_again_drawn() {  # picture
  [ "$(pixels_in "$1" -128 -274 128 -226 "$ACTING_CAPTION")" -ge 40 ]
}
# Two programs and two X servers on a loaded machine draw a frame in a second or more, where the
# game's clock runs slower than the wall's: wave 0's chickens come in and its cheat key is read
# within this many seconds.
PLAY_WITHIN=150
# Wave 0's chickens in play: their yellow in the window, read off a picture scaled to a quarter
# (quick enough to wait on).
chickens_in() { window_picture "$1" && [ "$(share_in "$1" -400 -300 400 300 'r > 0.8 && g > 0.7 && b < 0.35')" -ge 3 ]; }
# Wave 0 in play on this side, unpaused: on a slow machine the story may end between a picture
# and its Escape, and the pause screen that key opens stops the session for both players (its
# chickens stay away, and the host's cheat key does nothing): it is closed with Escape again.
playing() {  # picture
  local end=$(($(usec_now) + $(usec_of "$PLAY_WITHIN")))
  while [ "$(usec_now)" -lt "$end" ]; do
    if window_picture "$1" && pause_shown "$1"; then
      press Escape
      wait_for_picture "$1" 10 not pause_shown
    elif chickens_in "$1"; then
      return 0
    fi
  done
  return 1
}
# This machine's pointer and the other's where they point, none at either raw position.
expect_pointers() {  # picture, who, own point, other's point
  shot "$1"
  local own other raw_own raw_other
  read -r ox oy <<<"$3"
  read -r tx ty <<<"$4"
  own=$(pointer_rim_at "$1" "$ox" "$oy")
  other=$(pointer_rim_at "$1" "$tx" "$ty")
  raw_own=$(pointer_rim_at "$1" $((ox + 400)) $((oy + 300)))
  raw_other=$(pointer_rim_at "$1" $((tx + 400)) $((ty + 300)))
  echo "$2's pause screen: pointer rims $own (own), $other (other's), $raw_own and $raw_other (raw positions)"
  [ "${own:-0}" -ge $POINTER_SEEN ] && echo "ok: $2: its pointer where its mouse points" || fail "$2: no pointer where its mouse points"
  [ "${other:-0}" -ge $POINTER_SEEN ] && echo "ok: $2: the other player's pointer where that player points" ||
    fail "$2: no pointer where the other player points"
  [ "${raw_own:-9}" -lt $POINTER_ABSENT ] && [ "${raw_other:-9}" -lt $POINTER_ABSENT ] &&
    echo "ok: $2: no pointer at a raw input position" || fail "$2: a pointer at a raw input position"
}

if [ "$role" = joiner ]; then
  expect_log "ContextNetManager::onStateChange(): State=7" 30 "joiner: the session runs"
  log_has "> No replies. Creating server..." && fail "joiner: hosted instead of joining"
  skip_story
  expect_log "Wave 0 is set up" 40 "joiner: wave 0 is set up"
  playing lan-joiner || fail "joiner: no chickens' yellow in the window within $PLAY_WITHIN s of wave 0's set-up"
  chicken_pixels lan-joiner >"$shared/joiner.chickens"
  expect_log "Wave is now 1" $((PLAY_WITHIN + 30)) "joiner: wave 0 ended on the host's key"
  park_pointer $JOINER_AT
  touch "$shared/joiner.parked"
  wait_until 60 test -e "$shared/paused" || fail "joiner: the host did not pause"
  wait_for_picture game-lan-pause-joiner 10 pause_shown || fail "joiner: no pause screen 10 s after the host paused"
  expect_pointers game-lan-pause-joiner joiner "$JOINER_AT" "$HOST_AT"
  touch "$shared/joiner.paused"
  # The host quits its game: this one loses its server and stays on "Stop.".
  expect_log "> Disconnected from server." 60 "joiner: the host's end is seen"
  expect_log "ContextNetManager::onStateChange(): State=8" 10 "joiner: stopped"
  wait_for_picture session-lan-stopped 10 try_again_drawn || fail "joiner: no Try again on the Stop. screen within 10 s"
  expect_acting_row session-lan-stopped "joiner's Stop. screen"
  touch "$shared/joiner.stopped"
  # This half ends when the host is done.
  wait_until 60 test -e "$shared/done" || fail "joiner: the host did not finish"
  [ $failures -eq 0 ]
  exit
fi

expect_log "> No replies. Creating server..." 30 "host: nobody answered, so it hosts"
wait_for_picture session-lan-waiting 10 try_again_drawn || fail "host: no Try again on the waiting screen within 10 s"
expect_acting_row session-lan-waiting "host's waiting screen"
"$0" "$bvm" "$settings_tool" "$readme" --joiner "$shared" "$port" >"$shared/joiner.out" 2>&1 &
joiner_pid=$!
pids+=($joiner_pid)
expect_log "ContextNetManager::onStateChange(): State=7" 120 "host: the session runs with the joiner"
skip_story
expect_log "Wave 0 is set up" 40 "host: wave 0 is set up"
playing lan-host || fail "host: no chickens' yellow in the window within $PLAY_WITHIN s of wave 0's set-up"
host_chickens=$(chicken_pixels lan-host)
wait_until $PLAY_WITHIN test -s "$shared/joiner.chickens" || fail "the joiner's window was not read"
joiner_chickens=$(cat "$shared/joiner.chickens" 2>/dev/null)
echo "chickens' pixels: host ${host_chickens:-?}, joiner ${joiner_chickens:-?}"
# Wave 0's forty chickens, drawn with their own picture on both: thousands of yellow pixels.
[ "${host_chickens:-0}" -ge 1000 ] || fail "the host's window shows no chickens"
[ "${joiner_chickens:-0}" -ge 1000 ] && [ "${joiner_chickens:-0}" -ge $((${host_chickens:-0} / 2)) ] &&
  echo "ok: the joiner's window shows the chickens in play" || fail "the joiner's window shows no chickens"
end_wave 1 $PLAY_WITHIN && echo "ok: host: wave 0 ended" || fail "host: wave 0 did not end"
wait_until 60 test -e "$shared/joiner.parked" || fail "the joiner did not point"
park_pointer $HOST_AT
pause_game game-lan-pause || fail "host: no pause screen after Escape"
expect_pointers game-lan-pause host "$HOST_AT" "$JOINER_AT"
touch "$shared/paused"
wait_until 60 test -e "$shared/joiner.paused" || fail "the joiner's pause screen was not read"
click_at 0 -25
expect_log "> User requested exit." 10 "host: Quit game on the pause screen left the game"
wait_until 60 test -e "$shared/joiner.stopped" || fail "the joiner's Stop. screen was not read"
touch "$shared/done"
wait "$joiner_pid"
joiner_status=$?
sed 's/^/  joiner | /' "$shared/joiner.out"
[ "$joiner_status" = 0 ] || fail "the joiner's half failed ($joiner_status)"
kill -0 "$game_pid" 2>/dev/null || fail "the host's program ended: $(tail -n 5 "$work/game.out")"

[ $failures -eq 0 ] && echo "all passed" || echo "$failures failure(s)"
[ $failures -eq 0 ]
