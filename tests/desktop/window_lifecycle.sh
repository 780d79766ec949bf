#!/usr/bin/env bash
# The program on a real X display with a window manager, driven by real input events:
# a close through the window manager, SIGTERM and "-U3stop" each end it within five seconds
# with a clean exit, at the language selection of a first start and at the main menu of a
# player who has a name; the pointer rests anywhere when it starts; the window losing and
# regaining the focus while a mouse button is held does not freeze it; a tap on a flag and a
# key held in the name entry reach the game.
#
# usage: window_lifecycle.sh BVM_EXECUTABLE [STARTS_PER_CASE]
# Exit status 77 (skipped) when Xvfb, openbox, xdotool or the X utilities are missing.
set -u

bvm=$1
starts=${2:-3}
SKIP=77
STOP_WITHIN=5  # seconds from the request to the end of the process
BUDGET=600     # seconds for the whole run, inside the test's own time limit

for tool in Xvfb openbox xdotool xprop xmessage; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit $SKIP
  fi
done
[ -x "$bvm" ] || { echo "FAIL: no program at $bvm"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/bvm-desktop.XXXXXX")
xvfb_pid=""
wm_pid=""
game_pid=""
other_pid=""
failures=0

stop_pid() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return 0; }
  kill -TERM "$pid" 2>/dev/null
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 0
}

cleanup() {
  stop_pid "$other_pid"
  stop_pid "$game_pid"
  stop_pid "$wm_pid"
  stop_pid "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Polls a command for up to $1 seconds, never past the run's budget.
wait_until() {
  local seconds=$1
  shift
  [ $((SECONDS + seconds)) -gt $BUDGET ] && seconds=$((BUDGET - SECONDS))
  local tries=$((seconds * 10))
  while [ $tries -gt 0 ]; do
    "$@" && return 0
    sleep 0.1
    tries=$((tries - 1))
  done
  return 1
}

# --- The display: Xvfb picks a free display number itself, openbox manages its windows. ---
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
has_display_number() { [ -s "$work/display" ]; }
wait_until 15 has_display_number || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

# Only the binding the test uses, so that the result does not hang on the system's rc.xml.
cat >"$work/rc.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew></focus>
  <keyboard><keybind key="A-F4"><action name="Close"/></keybind></keyboard>
</openbox_config>
EOF
openbox --config-file "$work/rc.xml" >"$work/openbox.log" 2>&1 &
wm_pid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
wait_until 15 wm_running || { echo "FAIL: openbox did not start"; cat "$work/openbox.log"; exit 1; }

# The X server above, whatever drivers or data folder the caller's environment names: an
# offscreen driver would leave no window to drive.
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
unset U3_APP_DATA_PATH
# The exit status is the program's: in a sanitizer build the leak check at exit is left to the
# unit tests, as its thread tracer now and then crashes at the exit of a program with GL's
# many threads and turns a clean exit into status 1.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# A stuck X request must not stall the test itself.
x() { timeout 5 xdotool "$@"; }

log_of() { echo "$1/Corvantis/BVM/4.05int/BVM.log"; }
log_has() { grep -q -- "$2" "$(log_of "$1")" 2>/dev/null; }
game_window() { x search --name '^Brumvale KV$' 2>/dev/null | head -n 1; }
has_game_window() { [ -n "$(game_window)" ]; }

# Starts the program on data folder $1 with the pointer somewhere away from the screen's
# centre (where the window sits): putting the pointer in relative mode moves it.
start_game() {
  local data=$1 px py
  rm -f "$(log_of "$data")"
  while :; do
    px=$((RANDOM % 1000 + 10))
    py=$((RANDOM % 740 + 10))
    [ $(((px - 512) * (px - 512) + (py - 384) * (py - 384))) -gt 2500 ] && break
  done
  x mousemove "$px" "$py"
  XDG_DATA_HOME=$data "$bvm" >"$work/game.out" 2>&1 &
  game_pid=$!
}

game_alive() { kill -0 "$game_pid" 2>/dev/null; }

# Waits for the screen a start shows first: "language" (the flags) or "menu" (logo and intro
# skipped, the main menu in front).
reach() {
  local data=$1 screen=$2
  if ! wait_until 30 has_game_window || ! wait_until 30 log_has "$data" "Entering game loop."; then
    fail "no window and game loop: $(tail -n 3 "$(log_of "$data")" 2>/dev/null)"
    return 1
  fi
  if [ "$screen" = language ]; then
    # The flags come with the last steps of loading.
    wait_until 30 log_has "$data" "Multilanguage mode" || { fail "no language selection"; return 1; }
    sleep 3
  else
    # The display check ends the loading; the company logo and the intro follow.
    wait_until 30 log_has "$data" "ContextAutoConfigure::onExit(): bTFACTORSupport" || { fail "no end of loading"; return 1; }
    sleep 1
    x key Escape
    sleep 1.5
    x key Escape
    sleep 1.5
  fi
  game_alive || { fail "the program ended by itself: $(tail -n 5 "$work/game.out")"; return 1; }
}

# Asks the program to end in way $2 and checks that it did, cleanly and in time.
end_game() {
  local data=$1 way=$2 win stopper="" status
  case $way in
    close)
      win=$(game_window)
      x windowactivate --sync "$win" >/dev/null 2>&1
      x key --clearmodifiers alt+F4
      ;;
    sigterm)
      kill -TERM "$game_pid"
      ;;
    u3stop)
      XDG_DATA_HOME=$data "$bvm" -U3stop >"$work/stopper.out" 2>&1 &
      stopper=$!
      ;;
  esac
  if ! wait_until $STOP_WITHIN game_alive_negated; then
    fail "$way: still running ${STOP_WITHIN}s after the request (log ends: $(tail -n 1 "$(log_of "$data")"))"
    stop_pid "$game_pid"
    game_pid=""
    [ -n "$stopper" ] && stop_pid "$stopper"
    return 1
  fi
  wait "$game_pid"
  status=$?
  game_pid=""
  [ -n "$stopper" ] && { timeout 10 tail --pid="$stopper" -f /dev/null; wait "$stopper" 2>/dev/null; }
  [ $status -eq 0 ] || fail "$way: exit status $status: $(tail -n 5 "$work/game.out")"
  log_has "$data" "Done. Clean exit." || fail "$way: no clean exit in the log"
  return 0
}
game_alive_negated() { ! game_alive; }

# --- A first start: the flags. A tap on the English flag chooses it; holding "a" for a second
# in the name entry types it about nine times (at once, after 0.25 s, then every 0.1 s). ---
profile=$work/profile
mkdir -p "$profile"
start_game "$profile"
if reach "$profile" language; then
  # One unit of the game's 800 x 600 screen per pixel of motion: far down and left puts its
  # pointer at (0, 0), the bottom left corner, wherever it was; the English flag lies at
  # (349, 401). Tried again while the flags may still be loading; the choice loads the fonts
  # of its code page.
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    x mousemove_relative -- -2000 2000
    sleep 0.2
    x mousemove_relative -- 349 -401
    sleep 0.5
    x click 1
    wait_until 3 log_has "$profile" "font/1252/font-tiny-1.tga" && break
  done
  sleep 2
  for _ in 1 2 3 4 5; do  # the logo and the intro; the name entry ignores Escape
    x key Escape
    sleep 1.5
  done
  x keydown a
  sleep 1
  x keyup a
  x key Return
  sleep 1.5
  end_game "$profile" close
  grep -q "^defaultLanguage=0" "$profile/Corvantis/BVM/4.05int/BVM.cfg" 2>/dev/null ||
    fail "the tap on the English flag did not choose it"
  name=$(grep -o "Changing profile to '[^']*'" "$(log_of "$profile")" | tail -n 1 | sed "s/.*to '\(.*\)'/\1/")
  if [[ "$name" =~ ^a{7,11}$ ]]; then
    echo "ok: a tap chose the flag; holding a key for a second typed '$name'"
  else
    fail "holding a key for a second typed '$name'"
  fi
fi
[ -f "$profile/Corvantis/BVM/4.05int/BVM.pro" ] || { echo "FAIL: no profile was made"; exit 1; }

# --- Each way to end, several starts each, at both screens. ---
for screen in language menu; do
  for way in close sigterm u3stop; do
    for run in $(seq "$starts"); do
      [ $SECONDS -lt $BUDGET ] || { fail "out of time"; break 3; }
      data=$work/$screen-$way-$run
      mkdir -p "$data"
      [ "$screen" = menu ] && cp -a "$profile/." "$data/"
      start_game "$data"
      if reach "$data" "$screen"; then
        end_game "$data" "$way" && echo "ok: $screen, $way, start $run"
      else
        stop_pid "$game_pid"
        game_pid=""
      fi
      rm -rf "$data"
    done
  done
done

# --- Focus away and back with the left button held, at the main menu. ---
for run in $(seq "$starts"); do
  [ $SECONDS -lt $BUDGET ] || { fail "out of time"; break; }
  data=$work/focus-$run
  mkdir -p "$data"
  cp -a "$profile/." "$data/"
  start_game "$data"
  if reach "$data" menu; then
    x mousemove_relative -- 2000 -2000  # the empty top right corner of the menu
    sleep 0.3
    x mousedown 1
    xmessage -geometry 200x100+10+10 "elsewhere" >/dev/null 2>&1 &
    other_pid=$!
    sleep 1.5
    x windowactivate --sync "$(game_window)" >/dev/null 2>&1
    sleep 1
    x mouseup 1
    sleep 0.5
    stop_pid "$other_pid"
    other_pid=""
    sleep 1
    log_has "$data" "Window focus lost." || fail "focus: the window never lost the focus"
    end_game "$data" sigterm && echo "ok: focus away and back, start $run"
  else
    stop_pid "$game_pid"
    game_pid=""
  fi
  rm -rf "$data"
done

if [ $failures -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all passed"
exit 0
