#!/usr/bin/env bash
# A person's way into a game on a real X display with a window manager, by real mouse and key
# events: first start (English flag, a name), the main menu and its hovered "Save the World"
# (with ImageMagick: its label white on the button), the start screen stepped through every
# kind of game and back and every difficulty it allows, each career screen opened from its
# panel and closed with Escape, NEXT, the session running with its story ended by Escape,
# Escape for the pause screen and its Quit game, and the main menu again (whose "Save the
# World" opens the start screen once more).
#
# usage: start_game.sh BVM_EXECUTABLE
# With SHOTS_DIR set (and ImageMagick's import installed), the screen is saved there as PNG with
# the hovered button, at the story, in the game and on the pause screen.
# Exit status 77 (skipped) when Xvfb, openbox, xdotool or xprop are missing.
set -u
bvm=$1
. "$(dirname "$0")/desktop_session.sh"

# The main menu: "Save the World" at (0, -50), its label white under the pointer.
command -v convert >/dev/null 2>&1 && expect_hovered_label main-menu-hovered
click_at 0 -50
expect_log "GameStartScreen::tickContents(): Game type 0 (Single player), difficulty 0" 10 "the start screen, one player first"
# The kinds of game: the selector's right arrow four times, then the left arrow back.
names=("Two players" "Local network" "Internet with friends" "Internet")
for i in 1 2 3 4; do
  click_at 358 -120
  expect_log "Game type $i (${names[$((i - 1))]})" 5 "kind of game $i"
done
for i in 3 2 1 0; do click_at 86 -120; done
expect_log "Game type 0 (Single player), difficulty 0" 5 "back to one player"
# The difficulties: Veteran, then Superstar Hero (locked: stays Veteran), then Rookie.
click_at -220 -40
expect_log "Game type 0 (Single player), difficulty 1" 5 "Veteran chosen"
click_at -220 -80
click_at -220 0
expect_log "Game type 0 (Single player), difficulty 0" 5 "Rookie chosen again"
grep -q "difficulty 2" "$log" && fail "the locked difficulty was chosen"

# The career panel (its title at (222, 164)) opens to the medals, the statistics and the
# unlockables; Escape brings each back to the start screen.
window_picture start-screen
click_at 222 164
wait_for_change career-panel start-screen 10 || fail "the career panel did not open"
for item in "100 medals" "50 statistics" "0 unlockables"; do
  set -- $item
  click_at 222 "$1"
  expect_log "Career screen: $2" 5 "the career's $2 opened"
  wait_for_change "career-$2" career-panel 10 || fail "the career's $2 did not show"
  shot "career-$2-desktop"
  press Escape
  wait_for_picture back 10 colours_near career-panel 30 || fail "Escape did not close the career's $2"
done

# NEXT at (300, -250): the session runs and shows the planet's intro; Escape ends the intro,
# Escape again pauses the game, and the pause screen's Quit game at (0, -25) leaves it.
click_at 300 -250
expect_log "Starting net manager for gametype 0" 10 "NEXT made the session manager"
expect_log "ContextNetManager::onStateChange(): State=7" 15 "the session runs"
wait_for_picture story 30 lit || fail "no story after the session started"
sleep 1  # Escape ends a story that has shown for more than 0.75 s
shot game-story
press Escape
wait_until 60 hud_shown && echo "ok: Escape ended the story" || fail "no HUD after Escape in the story"
shot game-play
grep -q "> User requested exit." "$log" && fail "Escape in the intro left the game"
press Escape
wait_for_picture pause 10 pause_shown && echo "ok: Escape in the game paused it" || fail "no pause screen after Escape"
shot game-pause
grep -q "> User requested exit." "$log" && fail "Escape in the game left it without the pause screen"
click_at 0 -25
expect_log "> User requested exit." 10 "Quit game on the pause screen left the game"
expect_log "ContextNetManager::onStateChange(): State=8" 5 "the session stopped"
wait_for_picture menu 30 main_menu_shown || fail "no main menu after the game"
before=$(grep -c "Game type 0 (Single player)" "$log")
click_at 0 -50
wait_until 5 test "$(grep -c "Game type 0 (Single player)" "$log")" -gt "$before" &&
  echo "ok: back at the main menu, Save the World opens the start screen again" ||
  fail "not back at the main menu after the game"
kill -0 "$game_pid" 2>/dev/null || fail "the program ended: $(tail -n 5 "$work/game.out")"

[ $failures -eq 0 ] && echo "all passed" || echo "$failures failure(s)"
[ $failures -eq 0 ]
