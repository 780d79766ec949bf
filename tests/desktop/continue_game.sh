#!/usr/bin/env bash
# A won wave is kept across a quit and a new start of the program, on a real X display with a
# window manager, by real mouse and key events: a new game from the main menu, wave 0 ended
# with the cheat key F8 until the game saves its progress, Escape and the pause screen's Quit
# game, the program ended; started again, the profile comes back by itself, "Save the World"
# opens the start screen with "Continue mission" chosen, and NEXT resumes the game from the
# wave's savegame at the next wave.
#
# usage: continue_game.sh BVM_EXECUTABLE BVM_SETTINGS_EXECUTABLE
# With SHOTS_DIR set, the screen is saved there as PNG on the start screen and in the
# continued game.
# Exit status 77 (skipped) when Xvfb, openbox, xdotool or xprop are missing.
set -u
bvm=$1
settings_tool=$2
before_start() { XDG_DATA_HOME=$data "$settings_tool" allowCheats on >/dev/null || fail "bvm_settings failed"; }
. "$(dirname "$0")/desktop_session.sh"

click_at 0 -50
expect_log "Game type 0 (Single player), difficulty 0" 10 "the start screen"
grep -q "Found savegame" "$log" && fail "a savegame before any game"
click_at 300 -250
expect_log "ContextNetManager::onStateChange(): State=7" 15 "the session runs"
wait_for_picture story 30 lit || fail "no story after the session started"
sleep 1  # Escape ends a story that has shown for more than 0.75 s
press Escape
wait_until 60 hud_shown || fail "no HUD after the story"
end_wave 1
expect_log "Saving progress: WAVE (1)" 15 "wave 0 won and its progress saved"
press Escape
wait_for_picture pause 10 pause_shown || fail "no pause screen after Escape"
click_at 0 -25
expect_log "> User requested exit." 10 "Quit game on the pause screen left the game"
wait_for_picture menu 30 main_menu_shown || fail "no main menu after the game"
kill -TERM "$game_pid"
wait_until 15 sh -c "! kill -0 $game_pid 2>/dev/null" || fail "the program did not end on SIGTERM"

grep -q "Wave is now 1" "$log" || fail "no wave was won before the savegame"
# The second start writes a log of its own; the logo and the intro are skipped, and the main
# menu shows with the same profile.
mv "$log" "$work/first.log"
XDG_DATA_HOME=$data "$bvm" >"$work/game2.out" 2>&1 &
game_pid=$!
pids+=($game_pid)
expect_log "Changing profile to 'ada'" 60 "the profile came back on the second start"
expect_log "Global initialization complete" 60 "the second start loaded"
# Escape ends the logo, then the intro (one more would ask whether to quit).
wait_until 60 log_has "$configured" || fail "the second start did not load"
escape_to main_menu_shown 90 || fail "no main menu on the second start"
shot continue-main-menu
window_picture main-menu
click_at 0 -50
expect_log "Game type 0 (Single player)" 10 "the start screen on the second start"
wait_for_change start-screen main-menu 10 || fail "the start screen did not show"
shot continue-start-screen
# Continue mission is chosen when a savegame is there: NEXT resumes it.
click_at 300 -250
expect_log "Found savegame type 0." 15 "the wave's savegame is continued"
expect_log "ContextNetManager::onStateChange(): State=7" 15 "the continued session runs"
wait_until 60 hud_shown && echo "ok: the continued wave is in play" || fail "no HUD in the continued game"
shot game-continued
kill -0 "$game_pid" 2>/dev/null || fail "the program ended: $(tail -n 5 "$work/game2.out")"

[ $failures -eq 0 ] && echo "all passed" || echo "$failures failure(s)"
[ $failures -eq 0 ]
