#!/usr/bin/env bash
# A game played on a real X display with a window manager, by real mouse and key events: from
# the main menu ("Save the World", NEXT) past the story (Escape) into wave 0, where the ship
# flies in, follows the mouse and fires the machine gun while the left button is held; enemies
# hit by it die and the score on the HUD rises; the middle button fires a super missile (F6, a
# cheat key, gives the missile: a new game starts without one). Then F8 ends each wave: wave 1
# plays, waves 3, 4, 6, 8 and the boss of wave 9 are seen in play, and after the boss the
# planet's progress is saved and the hyperspace trip shows the chapter map, where the run ends:
# the next chapter is played by its own run, from the savegames of its start
# (play_chapter.sh). The cheat keys are allowed with bvm_settings before the first start.
#
# usage: play_waves.sh BVM_EXECUTABLE BVM_SETTINGS_EXECUTABLE
# With SHOTS_DIR set, the screen is saved there as PNG twice in wave 0, once in waves 1, 3, 4, 6,
# 8 and 9 and on the chapter map.
# Exit status 77 (skipped) when Xvfb, openbox, xdotool, xprop or ImageMagick's import are missing.
set -u
bvm=$1
settings_tool=$2
command -v import >/dev/null 2>&1 && command -v compare >/dev/null 2>&1 ||
  { echo "SKIP: ImageMagick is not installed"; exit 77; }
before_start() { XDG_DATA_HOME=$data "$settings_tool" allowCheats on >/dev/null || fail "bvm_settings failed"; }
. "$(dirname "$0")/desktop_session.sh"

# The top left corner of the game's window: the player's score on the HUD.
score_picture() { import -window "$(x getactivewindow)" -crop 220x36+0+0 +repage "$work/$1.png"; }
pixels_apart() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 | cut -d' ' -f1; }
steer() {  # x y in the game's units, relative
  x mousemove_relative -- "$1" "$((-$2))"
}

start_first_wave
score_picture score-start
# Fire held; the ship sweeps left and right under the formation.
x mousedown 1
# F5 gives every player a life each sweep: on a slow machine (the sanitizer build) the eggs
# may shoot the ship down more often than its lives allow before the cheat keys below.
for sweep in 1 2 3 4 5 6; do
  press F5
  for _ in 1 2 3 4 5 6; do steer -40 0; sleep 0.25; done
  for _ in 1 2 3 4 5 6 7 8 9 10 11 12; do steer 40 0; sleep 0.25; done
  for _ in 1 2 3 4 5 6; do steer -40 0; sleep 0.25; done
  [ "$sweep" = 3 ] && shot game-wave0
done
x mouseup 1
score_picture score-later
apart=$(pixels_apart score-start score-later)
[ "${apart:-0}" -gt 0 ] && echo "ok: the score rose ($apart pixels of it changed)" || fail "the score did not change"
# The super missile: the middle button, with a missile from the cheat key F6 (a new game
# starts without one).
press F6
press_button 2
sleep 0.6  # the missile on its way, for the picture
shot game-wave0-later
grep -q "> User requested exit." "$log" && fail "the game left during wave 0"

end_wave 1 && echo "ok: wave 0 ended, wave 1 follows" || fail "wave 0 did not end"
press F5
wait_until 30 log_has "Wave 1 is set up" || fail "wave 1 was not set up"
sleep 3  # its enemies on their way in, for the picture
press F5
x mousedown 1
for _ in 1 2 3 4 5 6; do steer 30 0; sleep 0.3; done
shot game-wave1
x mouseup 1
# Waves 1 to 8 ended the same way, each seen in play a few seconds after it was set up (its
# script three seconds later and the enemies' way in), with the fire held.
# F5 gives every player a life: the ship waits in each wave, where the enemies may shoot it down.
for n in 2 3 4 5 6 7 8 9; do
  press F5 F5
  end_wave $n || fail "wave $((n - 1)) did not end"
  wait_until 30 log_has "Wave $n is set up" || fail "wave $n was not set up"
  sleep 5  # its enemies on their way in, for the picture
  case $n in
    9)
      # The boss comes once its astronaut decoy is gone: three super missiles (F6 each) blast
      # it, then the boss flies in with its music some seconds later.
      for _ in 1 2 3; do
        press F6
        press_button 2
        sleep 2
      done
      sleep 14  # for the picture
      x mousedown 1
      for _ in 1 2 3 4; do steer 30 0; sleep 0.3; done
      shot game-wave9
      x mouseup 1
      ;;
    3 | 4 | 6 | 8)
      x mousedown 1
      for _ in 1 2 3 4; do steer -30 0; sleep 0.3; done
      shot "game-wave$n"
      for _ in 1 2 3 4; do steer 30 0; sleep 0.3; done
      x mouseup 1
      ;;
  esac
done
echo "ok: the boss wave reached"
press_until_logged F8 "Saving progress: PLANET (1)"
expect_log "Saving progress: PLANET (1)" 5 "the planet is cleared after the boss"
sleep 17  # the hyperspace trip to the chapter map, for the picture
shot chapter-map-desktop
kill -0 "$game_pid" 2>/dev/null || fail "the program ended: $(tail -n 5 "$work/game.out")"

[ $failures -eq 0 ] && echo "all passed" || echo "$failures failure(s)"
[ $failures -eq 0 ]
