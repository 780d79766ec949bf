#!/usr/bin/env bash
# The X server goes away under a running game (a logout, a crash of the server): the program
# can close no window any more, but it saves what a normal end saves (the settings, the
# profiles, the high scores), removes its pid file and ends with status 1.
#
# usage: display_lost.sh BVM_EXECUTABLE
# Exit status 77 (skipped) when Xvfb, openbox, xdotool, xprop or python3 are missing.
set -u
bvm=$1
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }
. "$(dirname "$0")/desktop_session.sh"
folder=$data/Corvantis/BVM/4.05int

# Into a game: "Save the World", then NEXT.
click_at 0 -50
expect_log "Game type 0 (Single player), difficulty 0" 10 "the start screen"
click_at 300 -250
expect_log "ContextNetManager::onStateChange(): State=7" 15 "the session runs"
wait_for_picture story 30 lit || fail "no story after the session started"
[ -f "$folder/BVM.pid" ] || fail "no pid file while the game runs"

touch "$work/before-the-end"
sleep 1  # a file written later has a later time
kill -KILL "${pids[0]}"  # the X server, started first
wait_until 15 sh -c "! kill -0 $game_pid 2>/dev/null" || fail "the program outlived its display"
wait "$game_pid"
status=$?
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
expect_log "WARNING: WMhooks::displayLost(): The connection to the display is lost" 1 "the lost display logged"
expect_log "WMhooks::displayLost(): Saved. Forced exit." 1 "the saves done"
[ -e "$folder/BVM.pid" ] && fail "BVM.pid is left behind"
for file in BVM.cfg BVM.pro BVM.hst; do
  [ "$folder/$file" -nt "$work/before-the-end" ] && echo "ok: $file written at the end" || fail "$file not written at the end"
done
grep -q "^defaultLanguage=0" "$folder/BVM.cfg" || fail "the language chosen is not in the settings: $(cat "$folder/BVM.cfg")"
# The profile file's payload (a zlib stream from byte 68) starts with the high-score index and
# the current profile, then the first profile's name.
first_name=$([ -f "$folder/BVM.pro" ] && python3 -c 'import sys, zlib; p = zlib.decompress(open(sys.argv[1], "rb").read()[68:]); print(p[8:24].split(b"\0")[0].decode())' "$folder/BVM.pro" 2>&1)
[ "$first_name" = ada ] && echo "ok: the profile is saved" || fail "the first profile is '$first_name', not ada"

[ $failures -eq 0 ] && echo "all passed" || echo "$failures failure(s)"
[ $failures -eq 0 ]
