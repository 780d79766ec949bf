#!/usr/bin/env bash
# The new game's story skipped screen by screen with the mouse on a real X display with a
# window manager: from the main menu ("Save the World", NEXT) each left click ends the story
# screen in front and the next one opens at once, lit, in colours of its own (not the screen
# before it left standing); the sixth click ends the last one, and with it the story: wave 0 is
# set up within seconds, long before the story would have ended by itself, and the play field
# shows.
#
# usage: story_clicked.sh BVM_EXECUTABLE
# Exit status 77 (skipped) when Xvfb, openbox, xdotool, xprop or ImageMagick are missing.
set -u
bvm=$1
command -v import >/dev/null 2>&1 && command -v convert >/dev/null 2>&1 ||
  { echo "SKIP: ImageMagick is not installed"; exit 77; }
. "$(dirname "$0")/desktop_session.sh"

expect_lit() {  # picture, what it shows
  local lit
  lit=$(lit_share "$1")
  [ "${lit:-0}" -ge $LIT ] && echo "ok: $2 is lit ($lit thousandths)" || fail "$2 is black ($lit thousandths lit)"
}
# A click brings the next screen at once, with its own mix of colours: this many thousandths
# of the window change colour from the screen in front just before the click. A screen left
# standing, its things moving and its camera turning, keeps within some fifty, and it ends by
# itself only after many seconds more than a click's answer may take here.
NEW_SCREEN=70
ANSWER_WITHIN=8

click_at 0 -50
expect_log "Game type 0 (Single player), difficulty 0" 10 "the start screen"
click_at 300 -250
expect_log "ContextNetManager::onStateChange(): State=7" 15 "the session runs"
wait_for_picture screen1 30 lit && echo "ok: the story's first screen shows" || fail "no story screen after the session started"
# Each click as soon as the last one's screen came (reading the pictures takes long on a busy
# machine, and a screen left for long ends by itself): what they show is told after the clicks.
answered=()
for screen in 1 2 3 4 5; do
  window_picture "before$screen"
  press_button 1
  if wait_for_picture "screen$((screen + 1))" $ANSWER_WITHIN colours_differ "before$screen" $NEW_SCREEN; then
    answered+=(1)
  else
    answered+=("")
  fi
done
press_button 1
for screen in 1 2 3 4 5; do
  next=screen$((screen + 1))
  if [ -n "${answered[$((screen - 1))]}" ]; then
    echo "ok: click $screen brought story screen $((screen + 1)) ($(colours_apart "before$screen" "$next") thousandths of its colours new)"
  else
    fail "click $screen left the screen in front ($(colours_apart "before$screen" "$next") thousandths of its colours new after $ANSWER_WITHIN s)"
  fi
  expect_lit "$next" "story screen $((screen + 1)) after $screen clicks"
done
expect_log "Wave 0 is set up" 20 "the sixth click ended the story, and wave 0 was set up"
wait_for_picture wave0 20 lit
expect_lit wave0 "wave 0's play field"
grep -q "> User requested exit." "$log" && fail "the clicks left the game"
kill -0 "$game_pid" 2>/dev/null || fail "the program ended: $(tail -n 5 "$work/game.out")"

[ $failures -eq 0 ] && echo "all passed" || echo "$failures failure(s)"
[ $failures -eq 0 ]
