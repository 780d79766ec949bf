#!/usr/bin/env bash
# A hostile planet savegame continued on a real X display with a window manager, by real mouse and
# key events. bvm_savegame leaves the savegames of planet 6 with the planet's weapon level at
# 2,147,483,647, signed again by the game's own savegame code, and the wave's savegame no longer
# offered; the settings allow the cheat keys and open the debug lock. "Save the World" and NEXT
# continue the planet's savegame: one "WARNING: " line names the weapon level, which is mended to
# the top level. The wave plays; F7 (with the lock open a level more, which the top keeps, and a
# gift) is pressed until the ship has taken a gift, whose line names a level up to the top; F8
# wins the wave and the next one starts (its catch-up gives nothing) and plays. The program's
# resident memory stays flat from the first wave in play to the end; SIGTERM ends the program
# within 5 s, cleanly, with its settings, profiles and high scores written and its pid file gone,
# and the profile's saved weapon level is at most the top level (a death since takes five off).
#
# usage: hostile_savegame.sh BVM_EXECUTABLE BVM_SETTINGS_EXECUTABLE BVM_SAVEGAME_EXECUTABLE
# With SHOTS_DIR set, the screen is saved there as PNG in each of the two waves.
# Exit status 77 (skipped) when Xvfb, openbox, xdotool, xprop, ImageMagick or python3 are missing.
set -u
bvm=$1
settings_tool=$2
savegame_tool=$3
for tool in import convert python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
from_planet=6
savegame_option=--planet-level=2147483647
top_level=999
# Freed blocks wait in the address sanitizer's quarantine, which would count as growth here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16"
before_start() {
  XDG_DATA_HOME=$data "$settings_tool" allowCheats on >/dev/null || fail "bvm_settings allowCheats failed"
  XDG_DATA_HOME=$data "$settings_tool" debugCode 86071 >/dev/null || fail "bvm_settings debugCode failed"
}
. "$(dirname "$0")/desktop_session.sh"
folder=$data/Corvantis/BVM/4.05int
grep -q "holds weapon level 2147483647" "$work/savegame.out" && echo "ok: the planet's savegame holds level 2147483647" ||
  fail "bvm_savegame wrote no hostile level: $(cat "$work/savegame.out")"

# Resident memory in MB; the largest seen is kept against the first.
rss_first=""
rss_most=0
rss_sample() {
  local now
  now=$(awk '/^VmRSS:/ { print int($2 / 1024) }' "/proc/$game_pid/status" 2>/dev/null)
  [ -n "$now" ] || return 0
  [ -z "$rss_first" ] && rss_first=$now
  [ "$now" -gt "$rss_most" ] && rss_most=$now
}

click_at 0 -50
expect_log "Game type 0 (Single player), difficulty 0" 10 "the start screen"
click_at 300 -250
expect_log "Found savegame type 1." 15 "the planet's savegame is continued"
grep -q "Found savegame type 0" "$log" && fail "the wave's savegame was continued"
expect_log "ContextNetManager::onStateChange(): State=7" 15 "the continued session runs"
expect_log "weapon level 2147483647 is outside 0 to $top_level; using $top_level." 10 "the weapon level is mended"
# The chapter title, then the wave.
wait_until 60 hud_shown && echo "ok: the HUD shows" || fail "no HUD in the continued game"
# The first sample once the wave has made its things, when it comes into play (its title shown
# and gone, by the game's clock).
wait_until 30 wave_set_up 60 || fail "wave 60 was not set up"
wave_in_play && echo "ok: the wave is in play" || echo "wave 60: its title was not seen to show and go"
rss_sample
shot hostile-savegame-wave
take_a_gift
rss_sample
# The level the gift leaves: the top, or a few below it when the ship was hit on the way (each
# death takes five off), never past the top or wrapped round below 0.
taken=$(grep -m 1 -o -- "Player [0-9]* $gift_line [0-9]* level -\?[0-9]*" "$log")
level=${taken##* }
[ -n "$taken" ] && [ "$level" -ge 0 ] && [ "$level" -le "$top_level" ] && echo "ok: $taken" ||
  fail "no gift at a level up to the top after $presses presses of F7: ${taken:-none}"
x mouseup 1
end_wave 61 && echo "ok: wave 60 won" || fail "wave 60 was not won"
# Sampled while the next wave is set up (its catch-up) and comes into play, then as it plays.
sampled_set_up() { rss_sample; wave_set_up "$1"; }
wait_until 30 sampled_set_up 61 || fail "wave 61 was not set up"
wave_in_play || echo "wave 61: its title was not seen to show and go"
for _ in $(seq 1 12); do
  sleep 1
  rss_sample
done
wait_until 30 hud_shown && echo "ok: the next wave is in play" || fail "no HUD in the next wave"
shot hostile-savegame-next-wave
kill -0 "$game_pid" 2>/dev/null || fail "the program ended: $(tail -n 5 "$work/game.out")"
warnings=$(grep -c "WARNING: " "$log")
[ "$warnings" = 1 ] && echo "ok: one warning line" || fail "$warnings warning lines: $(grep "WARNING: " "$log")"
# Well inside what the frozen program took in its first seconds (some hundreds of MB a second).
[ -n "$rss_first" ] && [ $((rss_most - rss_first)) -le 150 ] &&
  echo "ok: resident memory from ${rss_first} MB to at most ${rss_most} MB" ||
  fail "resident memory rose from ${rss_first:-?} MB to ${rss_most} MB"

touch "$work/before-the-end"
sleep 1  # a file written later has a later time
kill -TERM "$game_pid"
if wait_until 5 sh -c "! kill -0 $game_pid 2>/dev/null"; then
  wait "$game_pid"
  status=$?
  [ "$status" -eq 0 ] && echo "ok: SIGTERM ended the program within 5 s" || fail "exit status $status after SIGTERM"
else
  fail "still running 5 s after SIGTERM"
fi
expect_log "Done. Clean exit." 1 "a clean exit"
[ -e "$folder/BVM.pid" ] && fail "BVM.pid is left behind"
for file in BVM.cfg BVM.pro BVM.hst; do
  [ "$folder/$file" -nt "$work/before-the-end" ] && echo "ok: $file written at the end" || fail "$file not written at the end"
done
# The profile file's payload (a zlib stream from byte 68): the high-score index and the current
# profile, then the first profile, whose saved weapon level lies 59896 bytes into it.
saved_level=$(python3 -c 'import sys, zlib, struct; p = zlib.decompress(open(sys.argv[1], "rb").read()[68:]); print(struct.unpack("<i", p[8 + 59896:8 + 59900])[0])' "$folder/BVM.pro" 2>&1)
case $saved_level in
  '' | *[!0-9]*) fail "the profile's saved weapon level is $saved_level" ;;
  *) [ "$saved_level" -ge 1 ] && [ "$saved_level" -le "$top_level" ] &&
    echo "ok: the profile's saved weapon level is $saved_level, at most the top" ||
    fail "the profile's saved weapon level is $saved_level" ;;
esac

[ $failures -eq 0 ] && echo "all passed" || echo "$failures failure(s)"
[ $failures -eq 0 ]
