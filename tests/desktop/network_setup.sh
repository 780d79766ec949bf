#!/usr/bin/env bash
# The network set-up from the options menu, on a real X display with a window manager, by real
# mouse events, against a stand-in web service on 127.0.0.1: in full screen with "Run test on
# desktop" ticked the wizard's first Next switches to a window and the second posts the form,
# whose address reply becomes the master server; Next opens the speed test, then the network
# configuration (dial-up caps the players at 2) and the country picker, where Finish waits for
# a click on the map and then ends the set-up. A machine too busy for the speed test's frame
# rate fails it instead, and Next stays off.
#
# usage: network_setup.sh BVM_EXECUTABLE
# With SHOTS_DIR set, the four screens are saved there as PNG.
# Exit status 77 (skipped) when Xvfb, openbox, xdotool, xprop or python3 are missing.
set -u
bvm=$1
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }
service_dir=$(mktemp -d "${TMPDIR:-/tmp}/bvm-web.XXXXXX")
python3 "$(dirname "$0")/fake_web_service.py" "$service_dir/port" "$service_dir/bodies" "127.0.0.1:23017" \
  >"$service_dir/out" 2>&1 &
service_pid=$!
for _ in $(seq 1 50); do [ -s "$service_dir/port" ] && break; sleep 0.1; done
[ -s "$service_dir/port" ] || { echo "FAIL: the stand-in web service did not start"; kill "$service_pid"; exit 1; }
before_start() {
  local cfg=$data/Corvantis/BVM/4.05int/BVM.cfg
  mkdir -p "$(dirname "$cfg")"
  printf '[OxaNetwork]\nwebServiceHost=127.0.0.1:%s\n' "$(cat "$service_dir/port")" >"$cfg"
}
. "$(dirname "$0")/desktop_session.sh"
pids+=("$service_pid")
trap 'cleanup; rm -rf "$service_dir"' EXIT

# In a window the pointer is placed absolutely: a point of the game's screen (origin at the
# centre, y up) within the window's geometry, the window focused first.
click_in_window() {
  local id X Y WIDTH HEIGHT SCREEN WINDOW
  id=$(x search --onlyvisible --pid "$game_pid" | head -n 1)
  eval "$(x getwindowgeometry --shell "$id")"
  x windowactivate --sync "$id" 2>/dev/null
  x mousemove $((X + ($1 + 400) * WIDTH / 800)) $((Y + (300 - $2) * HEIGHT / 600))
  sleep "$FRAME"
  press_button 1
  sleep "$FRAME"
}
# A click that opens another screen: the window's picture changes.
click_for_screen() {  # x, y, what opens
  window_picture screen-before
  click_at "$1" "$2"
  wait_for_change screen-after screen-before 10 || fail "no $3 after the click at ($1, $2)"
}

click_for_screen 0 -150 "options menu"
click_at 0 -100
expect_log "MessageViewer::addMessage(): > This wizard" 5 "the network wizard"
sleep 1  # drawn, for the picture
shot network-wizard
restarts=$(grep -c "Restarting to apply configuration." "$log")
click_at 300 -250
restarted() { [ "$(grep -c "Restarting to apply configuration." "$log")" -gt "$restarts" ]; }
wait_until 20 restarted &&
  echo "ok: the first Next switched to a window" || fail "the first Next did not switch the display"
log_has "> Starting..." && fail "the first Next started the test"
click_in_window 300 -250
expect_log "> Connection test was successful." 15 "the connection test succeeded"
expect_log "> Done." 5 "the test is done"
grep -q "name=\"gameName\"" "$service_dir/bodies" && grep -q "^BVM" "$service_dir/bodies" &&
  grep -q "name=\"gameVersion\"" "$service_dir/bodies" && grep -q "^4.05int" "$service_dir/bodies" &&
  echo "ok: the form carried the game's name and version" || fail "the form: $(cat "$service_dir/bodies")"
click_in_window 300 -250
expect_log "> Your computer speed is now being measured." 5 "the speed test"
expect_log "> Average frames per second: " 30 "the speed test's verdict"
# The verdict is the machine's: a loaded one may draw fewer frames than the test asks for. Then
# Next stays off and the set-up goes no further, which is checked instead of the rest.
if wait_until 2 log_has "> Success."; then
  echo "ok: the speed test passed"
  shot network-speed-test
  # Leaving the wizard brought full screen back: the pointer moves by relative motion again.
  click_for_screen 300 -250 "network configuration"
  # The connection type's left arrow twice: ISDN, then dial-up.
  click_at -104 100
  click_at -104 100
  sleep 0.5  # for the picture
  shot network-configuration
  click_for_screen 300 -250 "country picker"
  # Finish waits while no location is set: some frames, and no end.
  click_at 300 -250
  sleep 2
  log_has "Network set-up finished" && fail "Finish worked before a location was set"
  # The country item's right arrow twice (AD, then AE), then a click on the map right of and
  # above its centre moves the pin there.
  click_at 232 220
  click_at 232 220
  click_at 90 45
  sleep 0.5  # for the picture
  shot network-country-picker
  click_at 300 -250
  expect_log "Network set-up finished: country AE, at " 5 "Finish ended the set-up"
  # Right of and above the map's centre: east and north, x and y above nought.
  grep "Network set-up finished" "$log" | grep -Eq "at 0\.[0-9]*[1-9][0-9]* 0\.[0-9]*[1-9][0-9]* " &&
    echo "ok: the map's point was taken" || fail "the location: $(grep "Network set-up finished" "$log")"
else
  expect_log "> You need at least 20 frames per second." 2 "the speed test failed on this machine: $(grep -o "> Average frames per second: .*" "$log")"
  window_picture verdict
  click_at 300 -250
  sleep 2  # some frames, and no next screen
  window_picture after-next
  colours_near verdict 70 after-next && echo "ok: Next stays off after a failed speed test" ||
    fail "Next went on after a failed speed test"
fi
bvm_cfg=$data/Corvantis/BVM/4.05int/BVM.hst
kill -0 "$game_pid" 2>/dev/null || fail "the program ended: $(tail -n 5 "$work/game.out")"
# The program asked to close ends normally and saves the set-up.
XDG_DATA_HOME=$data "$bvm" -U3stop >/dev/null 2>&1
wait_until 10 eval '! kill -0 '"$game_pid"' 2>/dev/null' || fail "the program did not end"
[ -s "$bvm_cfg" ] && echo "ok: the settings were saved" || fail "no settings file"

[ $failures -eq 0 ] && echo "all passed" || echo "$failures failure(s)"
[ $failures -eq 0 ]
