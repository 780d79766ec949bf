#!/usr/bin/env bash
# The real program's resident memory (RSS) at the main menu over several starts in a row, each a
# first start in a data folder of its own with English chosen before (as StartupBench starts):
# the logo and the intro ended with Escape, the name "ada" typed, then two seconds of the main
# menu before the figure is read from /proc. One line a start, then the least, the median and
# the most. Draws on an X server of its own (Xvfb with openbox, as the desktop runs do).
# usage: bench/menu_memory.sh BVM_PROGRAM [STARTS]   (default 20 starts)
set -uo pipefail
bvm=$(realpath "${1:?usage: bench/menu_memory.sh BVM_PROGRAM [STARTS]}")
starts=${2:-20}
for tool in Xvfb openbox xdotool xprop; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/bvm-menu-memory.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
wait_until() {
  local tries=$(($1 * 10))
  shift
  while [ $tries -gt 0 ]; do "$@" && return 0; sleep 0.1; tries=$((tries - 1)); done
  return 1
}
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
has_display_number() { [ -s "$work/display" ]; }
wait_until 15 has_display_number || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
wait_until 15 wm_running || { echo "openbox did not start"; exit 1; }
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
x() { timeout 5 xdotool "$@"; }

figures=()
for start in $(seq "$starts"); do
  data=$work/data-$start
  folder=$data/Corvantis/BVM/4.05int
  mkdir -p "$folder"
  printf '[Oxa]\ndefaultLanguage=0\n' >"$folder/BVM.cfg"
  log=$folder/BVM.log
  log_has() { grep -q -- "$1" "$log" 2>/dev/null; }
  XDG_DATA_HOME=$data "$bvm" >"$work/game.out" 2>&1 &
  game=$!
  if wait_until 60 log_has "ContextAutoConfigure::onExit(): Best intensity"; then
    sleep 1
    for _ in 1 2 3 4; do x key Escape; sleep 1.5; done  # the logo and the intro; the name entry ignores it
    x type --delay 120 "ada"
    x key Return
    if wait_until 10 log_has "Changing profile to 'ada'"; then
      sleep 2
      kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$game/status")
      figures+=("$((kb / 1024))")
      echo "start $start: ${figures[-1]} MB at the main menu"
    else
      echo "start $start: no name was taken"
    fi
  else
    echo "start $start: the program did not load: $(tail -n 2 "$work/game.out")"
  fi
  kill -TERM "$game" 2>/dev/null
  wait "$game" 2>/dev/null
  rm -rf "$data"
done
[ ${#figures[@]} -gt 0 ] || exit 1
sorted=$(printf '%s\n' "${figures[@]}" | sort -n)
echo "${#figures[@]} starts: least $(head -n 1 <<<"$sorted") MB, median $(sed -n "$(((${#figures[@]} + 1) / 2))p" <<<"$sorted") MB, most $(tail -n 1 <<<"$sorted") MB"
