#!/usr/bin/env bash
# A one-player game on a real X display with a window manager, played as a newcomer plays it:
# from the main menu ("Save the World", NEXT) the new game's story is left to play out without
# a key or a button, every screen ending by itself; then wave 0 is played with the mouse
# (steered, the left button held to fire, the score rising, a life given by the cheat key F5,
# allowed with bvm_settings before the first start, for each sweep on a slow machine), and the
# pause screen opened and closed with Escape. The chapter map after the boss, which ends the
# same way, is played out in the session tests.
#
# The window is read as pictures all the way: the story's screens and the play field are lit,
# never black for longer than a screen's cover takes to close and open; no menu pointer is
# drawn over the story or the play field, while the pause screen draws its own.
#
# usage: new_player.sh BVM_EXECUTABLE BVM_SETTINGS_EXECUTABLE
# With SHOTS_DIR set, the screen is saved there as PNG in the story, in wave 0 and on the pause
# screen.
# Exit status 77 (skipped) when Xvfb, openbox, xdotool, xprop or ImageMagick are missing.
set -u
bvm=$1
settings_tool=$2
command -v import >/dev/null 2>&1 && command -v convert >/dev/null 2>&1 ||
  { echo "SKIP: ImageMagick is not installed"; exit 77; }
before_start() { XDG_DATA_HOME=$data "$settings_tool" allowCheats on >/dev/null || fail "bvm_settings failed"; }
. "$(dirname "$0")/desktop_session.sh"

# A picture counts as lit from LIT thousandths of lit pixels (a screen's cover leaves none).
# The pointer shows from this many pixels of its rim, and is absent below the other.
POINTER_SEEN=20
POINTER_ABSENT=4
# A story screen closes its cover over a second and the next opens it within two: longer in
# black is a screen that did not open.
LONGEST_BLACK=6

now() { date +%s.%N; }
# Watches the window until the log has $1 (at most $2 seconds), a picture a second: reports
# the pictures taken, the longest time in black and the pictures that showed the pointer at
# ($3, $4), where it was left.
watch_until() {  # log text, seconds, pointer x, pointer y, what is watched
  local until=$(($(date +%s) + $2)) pictures=0 pointed=0 black_since="" longest=0 lit rim
  while ! log_has "$1"; do
    [ "$(date +%s)" -lt "$until" ] || { fail "$5: no \"$1\" in the log after $2 s"; break; }
    window_picture watched
    lit=$(lit_share watched)
    rim=$(pointer_rim_at watched "$3" "$4")
    pictures=$((pictures + 1))
    if [ "${rim:-0}" -ge $POINTER_SEEN ]; then
      pointed=$((pointed + 1))
      [ -n "${DESKTOP_LOG_DIR:-}" ] && cp "$work/watched.png" "$DESKTOP_LOG_DIR/pointer-$pictures.png"
    fi
    if [ "${lit:-0}" -lt $LIT ]; then
      [ -n "$black_since" ] || black_since=$(now)
      longest=$(awk -v a="$black_since" -v b="$(now)" -v l="$longest" 'BEGIN { d = b - a; print (d > l ? d : l) }')
    else
      black_since=""
    fi
    sleep 1
  done
  echo "$5: $pictures pictures, the longest in black ${longest%.*} s, the pointer in $pointed"
  awk -v l="$longest" -v m=$LONGEST_BLACK 'BEGIN { exit !(l <= m) }' &&
    echo "ok: $5: no screen stayed black" || fail "$5: the window stayed black for ${longest%.*} s"
  # A pointer drawn over the story shows in nearly every picture; a story screen's own dark
  # blue where it was left may pass for its rim in a few.
  [ $((pointed * 10)) -lt $pictures ] && echo "ok: $5: no pointer drawn" ||
    fail "$5: the menu pointer was drawn in $pointed of $pictures pictures"
  [ $pictures -ge 10 ] || fail "$5: only $pictures pictures were taken"
}
expect_lit() {  # picture, what it shows
  local lit
  lit=$(lit_share "$1")
  [ "${lit:-0}" -ge $LIT ] && echo "ok: $2 is lit ($lit thousandths)" || fail "$2 is black ($lit thousandths lit)"
}
# The pointer onto a point of the game's screen (the ship moves as far), then the ship steered
# away from it by the arrow key, which leaves the pointer where it is.
park_pointer() {  # x y
  x mousemove_relative -- -2000 2000
  sleep "$FRAME"
  x mousemove_relative -- $(($1 + 400)) $((-($2 + 300)))
  sleep "$FRAME"
  x keydown Left
  sleep 2
  x keyup Left
  sleep "$FRAME"
}

click_at 0 -50
expect_log "Game type 0 (Single player), difficulty 0" 10 "the start screen"
# NEXT at (300, -250), where the pointer stays through the story: nothing moves it.
click_at 300 -250
expect_log "ContextNetManager::onStateChange(): State=7" 15 "the session runs"
wait_for_picture story 30 lit || fail "no story after the session started"
shot game-story-start
watch_until "Wave 0 is set up" 420 300 -250 "the new game's story"
wait_until 60 hud_shown || fail "no HUD after the story"
wait_for_picture wave0 20 lit
expect_lit wave0 "wave 0's play field"

# Wave 0 with the mouse: fire held, the ship sweeps left and right under the formation.
score_picture() { import -window "$(x getactivewindow)" -crop 220x36+0+0 +repage "$work/$1.png"; }
score_picture score-start
x mousedown 1
for sweep in 1 2 3; do
  press F5  # a life for each sweep, for a slow machine where the eggs hit often
  for _ in 1 2 3 4 5 6; do x mousemove_relative -- -40 0; sleep 0.25; done
  for _ in 1 2 3 4 5 6 7 8 9 10 11 12; do x mousemove_relative -- 40 0; sleep 0.25; done
  for _ in 1 2 3 4 5 6; do x mousemove_relative -- -40 0; sleep 0.25; done
  window_picture "sweep$sweep"
  expect_lit "sweep$sweep" "the play field in sweep $sweep"
  [ "$sweep" = 2 ] && shot game-wave0-mouse
done
x mouseup 1
score_picture score-later
apart=$(compare -metric AE "$work/score-start.png" "$work/score-later.png" null: 2>&1 | cut -d' ' -f1)
[ "${apart:-0}" -gt 0 ] && echo "ok: the score rose" || fail "the score did not change"

# No pointer over the play field; the pause screen draws its own where the mouse points.
park_pointer 250 200
window_picture play-pointer
rim=$(pointer_rim_at play-pointer 250 200)
[ "${rim:-0}" -lt $POINTER_ABSENT ] && echo "ok: no pointer over the play field" ||
  fail "the menu pointer is drawn over the play field ($rim pixels of its rim)"
press Escape
wait_for_picture pause 10 pause_shown || fail "no pause screen after Escape"
shot game-pause-pointer
rim=$(pointer_rim_at pause 250 200)
[ "${rim:-0}" -ge $POINTER_SEEN ] && echo "ok: the pause screen draws the pointer" ||
  fail "no pointer on the pause screen ($rim pixels of its rim)"
resume_game play || fail "Escape did not close the pause screen"
grep -q "> User requested exit." "$log" && fail "the game left during wave 0"

kill -0 "$game_pid" 2>/dev/null || fail "the program ended: $(tail -n 5 "$work/game.out")"

[ $failures -eq 0 ] && echo "all passed" || echo "$failures failure(s)"
[ $failures -eq 0 ]
