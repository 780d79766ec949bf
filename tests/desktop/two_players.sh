#!/usr/bin/env bash
# Two players on one computer, on a real X display with a window manager, by real key events:
# the start screen's kind of game set to "Two players", NEXT, the story ended by Escape; in
# wave 0 the first player steers with the arrow keys, the second with D (the second key set),
# and each ship is seen to move on its own: the bottom band of the window, where the
# ships fly before the chickens come down, is read back after each player's keys.
#
# usage: two_players.sh BVM_EXECUTABLE
# With SHOTS_DIR set, the screen is saved there as PNG with both ships in play.
# Exit status 77 (skipped) when Xvfb, openbox, xdotool, xprop or ImageMagick are missing.
set -u
bvm=$1
command -v import >/dev/null 2>&1 && command -v convert >/dev/null 2>&1 ||
  { echo "SKIP: ImageMagick is not installed"; exit 77; }
. "$(dirname "$0")/desktop_session.sh"

# The bounding box (width, height, left, top) of what is lit in the band of the window where the
# ships fly, above the HUD's bottom panels; the opening drops the stars, the ships stay.
ships_box() {
  import -window "$(x getactivewindow)" "$work/window.png"
  convert "$work/window.png" -gravity south -crop 100%x22%+0+50 +repage -colorspace gray \
    -threshold 50% -morphology Open Disk:3 -trim -format '%w %h %X %Y' info: 2>/dev/null | tr -d '+'
}
# The band read again until it stands: each edge within a few pixels of the last reading's.
settled() {
  local now
  now=$(ships_box)
  set -- $box $now
  [ $# = 8 ] && [ $(($1 - $5)) -le 6 ] && [ $(($5 - $1)) -le 6 ] && [ $(($3 - $7)) -le 6 ] && [ $(($7 - $3)) -le 6 ] ||
    { box=$now; false; }
}
# A key held for some frames at six frames a second (the ship flies as far as the time held),
# then the ships' band once it stands.
hold() {  # key, seconds
  x keydown "$1"
  sleep "$2"
  x keyup "$1"
  box=$(ships_box)
  wait_until 10 settled
  echo "$box"
}

click_at 0 -50
expect_log "Game type 0 (Single player), difficulty 0" 10 "the start screen"
click_at 358 -120
expect_log "Game type 1 (Two players)" 5 "two players on one computer chosen"
click_at 300 -250
expect_log "ContextNetManager::onStateChange(): State=7" 15 "the session runs"
# The pointer, left on NEXT, goes up out of the ships' band while the story shows.
wait_for_picture story 30 lit || fail "no story after the session started"
x mousemove_relative -- 0 -400
sleep 1  # Escape ends a story that has shown for more than 0.75 s
press Escape
# The ships fly in behind their coronas and settle at the bottom: two pictures of the band
# alike.
wait_until 60 hud_shown || fail "no HUD after the story"
box=$(ships_box)
# They come in as slowly as the frames: on a loaded machine 30 s was not enough.
wait_until 90 settled || fail "the ships did not settle"
read -r w0 _ l0 _ <<<"$box"
echo "both ships: ${w0:-?} wide from ${l0:-?}"
# The second player's set: D right. The span's right edge moves out: one ship went right.
read -r w1 _ l1 _ <<<"$(hold d 0.7)"
echo "after D: ${w1:-?} wide from ${l1:-?}"
[ -n "${w1:-}" ] && [ -n "${w0:-}" ] && [ "$((l1 + w1))" -gt "$((l0 + w0 + 40))" ] &&
  echo "ok: the second player's ship flew right" || fail "the second player's ship did not move right"
# The first player's set: the right arrow, for half as long. The span's left edge moves in:
# the other ship went right and stays left of the second.
read -r w2 _ l2 _ <<<"$(hold Right 0.35)"
echo "after Right: ${w2:-?} wide from ${l2:-?}"
[ -n "${l2:-}" ] && [ -n "${l1:-}" ] && [ "$l2" -gt "$((l1 + 40))" ] &&
  echo "ok: the first player's ship flew right" || fail "the first player's ship did not move right"
# Both fire: Space for the first set, the left Shift for the second.
x keydown space keydown Shift_L
sleep 1.5  # the shots fly up into the picture
shot game-two-players
x keyup space keyup Shift_L
grep -q "> User requested exit." "$log" && fail "the game left during wave 0"
kill -0 "$game_pid" 2>/dev/null || fail "the program ended: $(tail -n 5 "$work/game.out")"

[ $failures -eq 0 ] && echo "all passed" || echo "$failures failure(s)"
[ $failures -eq 0 ]
