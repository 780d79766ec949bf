#!/usr/bin/env bash
# The debug gift key on a real X display with a window manager, by real mouse and key events:
# the settings allow the cheat keys and open the debug lock before the first start; the hovered
# main-menu button's label reads through the lock's pick marks; a new game
# from the main menu ("Save the World", NEXT), the story ended by Escape; in wave 0 F7 drops a
# power-up and, with the lock open, a gift of a random weapon, and raises the ship's weapon a
# level. The ship sweeps the bottom of the field with the mouse and fire held until it has
# flown under a falling gift: the server's log names the weapon the gift gave.
#
# usage: gift_weapons.sh BVM_EXECUTABLE BVM_SETTINGS_EXECUTABLE
# With SHOTS_DIR set, the screen is saved there as PNG with the hovered button and once the ship
# carries the gift's weapon.
# Exit status 77 (skipped) when Xvfb, openbox, xdotool, xprop or ImageMagick are missing.
set -u
bvm=$1
settings_tool=$2
command -v import >/dev/null 2>&1 && command -v convert >/dev/null 2>&1 ||
  { echo "SKIP: ImageMagick is not installed"; exit 77; }
before_start() {
  XDG_DATA_HOME=$data "$settings_tool" allowCheats on >/dev/null || fail "bvm_settings allowCheats failed"
  XDG_DATA_HOME=$data "$settings_tool" debugCode 86071 >/dev/null || fail "bvm_settings debugCode failed"
}
. "$(dirname "$0")/desktop_session.sh"
grep -q "^debugCode=86071" "$data/Corvantis/BVM/4.05int/BVM.cfg" && echo "ok: the debug lock's code is in the settings" ||
  fail "no debug code in the settings"

# With the lock open the button under the pointer carries the debug overlay's pick marks: its
# label still reads through them.
expect_hovered_label main-menu-hovered-debug
start_first_wave
take_a_gift
[ "$(gifts_taken)" -gt 0 ] && echo "ok: $(grep -m 1 -o -- "Player [0-9]* $gift_line [0-9]* level [0-9]*" "$log")" ||
  fail "no gift was taken after $presses presses of F7"
# The new weapon in the picture, fired for a moment where the ship is.
sleep 1.5  # for the picture
shot desktop-gift-weapon
x mouseup 1
grep -q "> User requested exit." "$log" && fail "the game left during wave 0"
kill -0 "$game_pid" 2>/dev/null || fail "the program ended: $(tail -n 5 "$work/game.out")"

[ $failures -eq 0 ] && echo "all passed" || echo "$failures failure(s)"
[ $failures -eq 0 ]
