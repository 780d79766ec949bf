#!/usr/bin/env bash
# The new game's story skipped screen by screen with the mouse on a real X display with a
# window manager: from the main menu ("Save the World", NEXT) each left click ends the story
# screen in front and the next one opens at once, lit; the sixth click ends the last one, and
# with it the story: wave 0 is set up within seconds, long before the story would have ended
# by itself, and the play field shows.
#
# usage: story_clicked.sh BVM_EXECUTABLE
# Exit status 77 (skipped) when Xvfb, openbox, xdotool, xprop or ImageMagick are missing.
set -u
bvm=$1
command -v import >/dev/null 2>&1 && command -v convert >/dev/null 2>&1 ||
  { echo "SKIP: ImageMagick is not installed"; exit 77; }
. "$(dirname "$0")/desktop_session.sh"

LIT=5
expect_lit() {  # picture, what it shows
  local lit
  lit=$(lit_share "$1")
  [ "${lit:-0}" -ge $LIT ] && echo "ok: $2 is lit ($lit thousandths)" || fail "$2 is black ($lit thousandths lit)"
}

click_at 0 -50
expect_log "Game type 0 (Single player), difficulty 0" 10 "the start screen"
click_at 300 -250
expect_log "ContextNetManager::onStateChange(): State=7" 15 "the session runs"
sleep 3
for screen in 1 2 3 4 5; do
  x click 1
  sleep 2
  window_picture "screen$((screen + 1))"
  expect_lit "screen$((screen + 1))" "story screen $((screen + 1)) after $screen clicks"
done
x click 1
expect_log "Wave 0 is set up" 20 "the sixth click ended the story, and wave 0 was set up"
sleep 4
window_picture wave0
expect_lit wave0 "wave 0's play field"
grep -q "> User requested exit." "$log" && fail "the clicks left the game"
kill -0 "$game_pid" 2>/dev/null || fail "the program ended: $(tail -n 5 "$work/game.out")"

[ $failures -eq 0 ] && echo "all passed" || echo "$failures failure(s)"
[ $failures -eq 0 ]
