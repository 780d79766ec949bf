# Shared by the desktop runs: a real X server (Xvfb) with a window manager (openbox), the
# helpers that drive the program by real mouse and key events (xdotool) and read its log, and
# the start up to the main menu. Every run has its own display and data folder, so runs may go
# side by side. The program always plays on that display with SDL's X11 video and dummy audio
# drivers, whatever drivers or data folder the caller's environment names.
# Sourced with $bvm set to the program and, optionally:
# - before_start() defined to prepare the data folder ($data) before the program first runs;
# - $savegame_tool (bvm_savegame) and $from_planet set: a later chapter's start. The tool first
#   leaves in the data folder the profile "ada" with the savegames that the end of the planet
#   before $from_planet writes, which continue at its first wave, and the program starts as on
#   a later start (the logo and the intro skipped); without them, a first start (English flag,
#   the logo and the intro skipped, the name "ada"). $savegame_option, when set, goes to the
#   tool first (--planet-level=LEVEL: the planet's savegame with that weapon level, continued
#   in place of the wave's).
# Exit status 77 (skipped) when Xvfb, openbox, xdotool or xprop are missing.

SKIP=77
for tool in Xvfb openbox xdotool xprop; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit $SKIP; }
done
[ -x "$bvm" ] || { echo "FAIL: no program at $bvm"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/bvm-start.XXXXXX")
pids=()
failures=0
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null; done
  sleep 0.5
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
  wait 2>/dev/null
  # DESKTOP_LOG_DIR keeps the game's log of the run (as DESKTOP_LOG_NAME, by default BVM.log).
  [ -n "${DESKTOP_LOG_DIR:-}" ] &&
    cp "$work/data/Corvantis/BVM/4.05int/BVM.log" "$DESKTOP_LOG_DIR/${DESKTOP_LOG_NAME:-BVM.log}" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# A loaded machine stretches whatever the program does, so a run paces itself by what it checks
# (a log line, a picture of the window), each wait with a limit by the clock, never by a guessed
# pause. wait_until tries a command until it passes, at least once, for up to SECONDS (may be a
# fraction).
usec_now() { echo "${EPOCHREALTIME/./}"; }
usec_of() { awk -v s="$1" 'BEGIN { printf "%d", s * 1000000 }'; }
wait_until() {  # seconds, command...
  local end=$(($(usec_now) + $(usec_of "$1")))
  shift
  while :; do
    "$@" && return 0
    [ "$(usec_now)" -lt "$end" ] || return 1
    sleep 0.1
  done
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
has_display_number() { [ -s "$work/display" ]; }
wait_until 15 has_display_number || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
cat >"$work/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc"><focus><focusNew>yes</focusNew></focus></openbox_config>
XML
openbox --config-file "$work/rc.xml" >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
wait_until 15 wm_running || { echo "FAIL: openbox did not start"; exit 1; }

# An offscreen driver from the caller would leave no window to drive.
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
unset U3_APP_DATA_PATH
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
x() { timeout 5 xdotool "$@"; }
# The program reads its keys and buttons once a frame, and the software renderer of a loaded
# machine draws some six frames a second: a key or button is held down for longer than a frame
# (DESKTOP_HOLD seconds), never tapped.
HOLD=${DESKTOP_HOLD:-0.25}
# Between two moves of the pointer that must be read apart (the second from where the first
# left it), and after a click before the next move: two frames at six frames a second.
FRAME=${DESKTOP_FRAME:-0.35}
press() {  # key... (one after another)
  local key
  for key in "$@"; do
    x keydown "$key"
    sleep "$HOLD"
    x keyup "$key"
  done
}
press_button() {  # button (1 left, 2 middle, 3 right)
  x mousedown "$1"
  sleep "$HOLD"
  x mouseup "$1"
}
# Text typed key by key. The program reads which keys are down once a frame, and a change
# between two reads waits for the next (a short tap is not lost), but of two keys first down in
# one read only one is typed, and a key seen down in two reads a quarter of a second apart repeats
# (its repeat delay, by the frame's clock): each key is held for less than that (DESKTOP_TYPE_HOLD
# seconds) and the next pressed some frames later (DESKTOP_TYPE_GAP). xdotool type holds a key
# for a quarter of its delay and waits as long again after it.
TYPE_HOLD=${DESKTOP_TYPE_HOLD:-0.1}
TYPE_GAP=${DESKTOP_TYPE_GAP:-0.6}
type_text() {  # text
  local i delay
  delay=$(awk -v h="$TYPE_HOLD" 'BEGIN { printf "%d", 4000 * h }')
  for ((i = 0; i < ${#1}; i++)); do
    x type --delay "$delay" -- "${1:i:1}"
    sleep "$TYPE_GAP"
  done
}
# Keys of a text entry (BackSpace, Return) pressed as type_text presses its keys.
press_typed() {  # key... (one after another)
  local key
  for key in "$@"; do
    x keydown "$key"
    sleep "$TYPE_HOLD"
    x keyup "$key"
    sleep "$TYPE_GAP"
  done
}
shot() { [ -n "${SHOTS_DIR:-}" ] && command -v import >/dev/null && import -window root "$SHOTS_DIR/$1.png"; }
# The game's window as a picture ($work/NAME.png); what share of it is lit, in thousandths (a
# pixel with any channel above 40); and how many pixels of the menu pointer's dark blue rim lie
# in the 64 by 64 window pixels below and right of a point of the game's screen (origin at the
# centre, y up), where the pointer's picture stands when it points there. They need
# ImageMagick's import and convert. The picture is packed at the quickest compression: at the
# default a loaded machine takes seconds over a window full of stars, a tenth of that so.
window_picture() { import -window "$(x getactivewindow)" -define png:compression-level=1 "$work/$1.png" 2>/dev/null; }
lit_share() {
  convert "$work/$1.png" -separate -evaluate-sequence max -threshold 15.7% -format '%[fx:round(1000 * mean)]' info:
}
# Pictures of the game's window ($work/NAME.png) until a test passes on one (the test's
# arguments, then the picture's name), for up to SECONDS.
picture_passes() {  # name, test...
  local name=$1
  shift
  window_picture "$name" && "$@" "$name"
}
wait_for_picture() {  # name, seconds, test...
  local name=$1 seconds=$2
  shift 2
  wait_until "$seconds" picture_passes "$name" "$@"
}
# What share of two pictures' pixels differ by more than a tenth in some channel, in
# thousandths (1000 when their sizes differ: the window changed).
changed_share() {  # picture, picture
  local size apart
  size=$(identify -format '%w %h' "$work/$1.png" 2>/dev/null) || { echo 1000; return; }
  apart=$(compare -metric AE -fuzz 10% "$work/$1.png" "$work/$2.png" null: 2>&1)
  case ${apart%% *} in
    '' | *[!0-9.e+]*) echo 1000 ;;
    *) awk -v a="${apart%% *}" -v s="$size" 'BEGIN { split(s, d, " "); printf "%d", 1000 * a / (d[1] * d[2]) }' ;;
  esac
}
# A picture that differs from BEFORE in at least THOUSANDTHS of its pixels.
differs_from() {  # before, thousandths, picture
  [ "$(changed_share "$1" "$3")" -ge "$2" ]
}
# Pictures until one differs from the picture BEFORE in at least THOUSANDTHS of its pixels
# (by default 10: more than the pointer and the stars' drift, less than a new screen).
wait_for_change() {  # name, before, seconds, [thousandths]
  wait_for_picture "$1" "$3" differs_from "$2" "${4:-10}"
}
# How far apart two pictures' colours are: the share of pixels, in thousandths, whose colour
# (four levels a channel) would have to change to turn the one picture's mix of colours into the
# other's. Things moving over a standing screen keep its mix (some tens); a new screen brings
# its own (a hundred and more).
colour_mix() {  # picture
  convert "$work/$1.png" -resize '256x192!' -posterize 4 -depth 8 -format %c histogram:info:- 2>/dev/null |
    awk '{ n = $1; sub(":", "", n); print $3, n }' | sort
}
colours_apart() {  # picture, picture
  join -a 1 -a 2 -e 0 -o 0,1.2,2.2 <(colour_mix "$1") <(colour_mix "$2") |
    awk '{ d = $2 - $3; s += d < 0 ? -d : d } END { printf "%d", s * 1000 / 2 / 49152 }'
}
colours_differ() {  # before, thousandths, picture
  [ "$(colours_apart "$1" "$3")" -ge "$2" ]
}
colours_near() {  # before, thousandths, picture
  [ "$(colours_apart "$1" "$3")" -lt "$2" ]
}
pointer_rim_at() {  # picture, x, y
  local size w h
  size=$(identify -format '%w %h' "$work/$1.png")
  w=${size% *} h=${size#* }
  convert "$work/$1.png" -crop "64x64+$((($2 + 400) * w / 800 - 4))+$(((300 - $3) * h / 600 - 4))" +repage \
    -fx '(r < 0.3 && g < 0.4 && b > 0.45 && b - g > 0.2) ? 1 : 0' -format '%[fx:round(mean * w * h)]' info:
}
# How many pixels of a rectangle of the game's screen (left bottom right top, origin at the
# centre, y up) pass a test of their colour (an ImageMagick fx expression), in a picture.
pixels_in() {  # picture, left, bottom, right, top, test
  local size w h
  size=$(identify -format '%w %h' "$work/$1.png")
  w=${size% *} h=${size#* }
  convert "$work/$1.png" -crop "$((($4 - $2) * w / 800))x$((($5 - $3) * h / 600))+$((($2 + 400) * w / 800))+$(((300 - $5) * h / 600))" \
    +repage -fx "($6) ? 1 : 0" -format '%[fx:round(mean * w * h)]' info: 2>/dev/null
}
# The pointer on the main menu's "Save the World", right of its label: the label turns white,
# and reads on its button (white over less than a third of the label's place).
label_counts() {  # picture: the white pixels of the label's place, and all of them
  echo "$(pixels_in "$1" -100 -70 80 -30 'r > 0.94 && g > 0.94 && b > 0.94') $(pixels_in "$1" -100 -70 80 -30 '1')"
}
label_reads() {  # picture
  local white all
  read -r white all < <(label_counts "$1")
  [ "${white:-0}" -ge 40 ] && [ "$((${white:-0} * 3))" -lt "${all:-0}" ]
}
# The two moves must be read in two frames (the second from the corner the first left the
# pointer in): when the label does not read, the pointer is brought there again with a longer
# pause between them, for a machine that draws fewer frames.
expect_hovered_label() {  # picture
  local white all pause
  for pause in "$FRAME" 1 2; do
    x mousemove_relative -- -2000 2000
    sleep "$pause"
    x mousemove_relative -- 500 -250
    wait_for_picture "$1" 10 label_reads && break
  done
  shot "$1"
  read -r white all < <(label_counts "$1")
  echo "the hovered label: ${white:-?} white pixels of ${all:-?}"
  label_reads "$1" && echo "ok: the hovered button's label is white on its button" || fail "the hovered button's label does not read"
}
# A picture counts as lit from this many thousandths of lit pixels; a black screen has none.
LIT=5
lit() { [ "$(lit_share "$1")" -ge "$LIT" ]; }
# What share of a rectangle of the game's screen (as pixels_in) passes a colour test, in
# thousandths, read off the picture scaled to a quarter: quick enough to wait on.
share_in() {  # picture, left, bottom, right, top, test
  local size w h
  size=$(identify -format '%w %h' "$work/$1.png" 2>/dev/null) || return 1
  w=${size% *} h=${size#* }
  convert "$work/$1.png" -crop "$((($4 - $2) * w / 800))x$((($5 - $3) * h / 600))+$((($2 + 400) * w / 800))+$(((300 - $5) * h / 600))" \
    +repage -scale 25% -fx "($6) ? 1 : 0" -format '%[fx:round(1000 * mean)]' info: 2>/dev/null
}
# The main menu: its first button's blue fills the place of "Save the World" at (0, -50) (the
# pause screen's buttons there cover less of it).
main_menu_shown() {  # picture
  [ "$(share_in "$1" -100 -60 100 -40 'b > 0.5 && b > r + 0.35 && r < 0.3 && g < 0.5 && g > 0.15')" -ge 300 ]
}
# The pause screen: its panel's empty navy below the buttons.
pause_shown() {  # picture
  [ "$(share_in "$1" -150 -120 150 -60 'abs(r - 0.078) < 0.03 && abs(g - 0.102) < 0.03 && abs(b - 0.29) < 0.04')" -ge 600 ]
}
# Escape until a picture $work/NAME.png passes the test (as wait_for_picture): once more when
# the first press leaves it failing for 10 s, one the game did not read; the pause screen also
# drops a press in its first 0.75 s of the game's clock, which a busy machine may not have run
# by the time the screen is seen. A second press after the first was read would undo it.
escape_until() {  # name, test...
  press Escape
  wait_for_picture "$1" 10 "${@:2}" && return 0
  press Escape
  wait_for_picture "$1" 10 "${@:2}"
}
# Escape in a game until the pause screen shows, and on it until it goes.
pause_game() { escape_until "$1" pause_shown; }  # name
resume_game() { escape_until "$1" not pause_shown; }  # name
# The name entry: its panel's navy fills the middle of the screen (the pause screen's fills
# less).
name_entry_shown() {  # picture
  [ "$(share_in "$1" -250 -50 250 80 'abs(r - 0.075) < 0.03 && abs(g - 0.09) < 0.03 && abs(b - 0.267) < 0.04')" -ge 700 ]
}
# Escape through the screens before SCREEN (a test of a picture): each press once the window
# has changed since the last one, or after some seconds without a change (a press too early for
# its screen); none once SCREEN shows, where one more might mean something else.
escape_to() {  # test, seconds
  local end=$(($(usec_now) + $(usec_of "$2"))) settled
  window_picture escape-before
  while ! "$1" escape-before; do
    [ "$(usec_now)" -lt "$end" ] || return 1
    press Escape
    wait_for_picture escape-after 4 screen_changed_or "$1"
    # A screen fading out or in first stands still (for some seconds at most): the next press
    # is for the screen after.
    settled=$(($(usec_now) + 3000000))
    while ! "$1" escape-after && colours_differ escape-before 20 escape-after && [ "$(usec_now)" -lt "$settled" ]; do
      mv "$work/escape-after.png" "$work/escape-before.png"
      window_picture escape-after
    done
    mv "$work/escape-after.png" "$work/escape-before.png"
  done
}
screen_changed_or() {  # test, picture
  "$1" "$2" || colours_differ escape-before 70 "$2" || { lit "$2" && ! lit escape-before; }
}
data=$work/data
mkdir -p "$data"
log=$data/Corvantis/BVM/4.05int/BVM.log
log_has() { grep -q -- "$1" "$log" 2>/dev/null; }
# One unit of the game's 800 x 600 screen per pixel of motion: far down and left puts the
# pointer at the bottom left corner; from there a point of the screen's world (origin at the
# centre, y up) is (x + 400, y + 300) away.
click_at() {
  x mousemove_relative -- -2000 2000
  sleep "$FRAME"
  x mousemove_relative -- $(($1 + 400)) $((-($2 + 300)))
  sleep "$FRAME"
  press_button 1
  sleep "$FRAME"
}
expect_log() {  # text, seconds, what it shows
  wait_until "$2" log_has "$1" && echo "ok: $3" || fail "$3: no \"$1\" in the log"
}
not() { ! "$@"; }
# A key pressed, and again every few seconds, until the log has a text (for up to SECONDS, by
# default 90).
press_until_logged() {  # key, text, [seconds]
  local end=$(($(usec_now) + $(usec_of "${3:-90}")))
  while ! log_has "$2"; do
    [ "$(usec_now)" -lt "$end" ] || return 1
    press "$1"
    wait_until 3 log_has "$2"
  done
}
# F8 (a cheat key) ends a wave while it is played; pressed again until the wave is won, when
# the controller announces the number of the next.
end_wave() {  # the number the next wave is announced with, [seconds]
  press_until_logged F8 "Wave is now $1" "${2:-90}"
}
# The wave's title ("Wave N" or its own header) stands 105 pixels above the window's middle
# from the set-up for 3 s of the game's clock, over an empty field, until its enemies come: in
# a picture of its band alone (quick to take), the columns with white letters (three pixels or
# more high, as stars are not) make one run about the centre, gaps between letters and words
# bridged, and next to nothing beside it (a formation of enemies there makes many runs).
title_band() {  # name
  local id WIDTH HEIGHT
  id=$(x getactivewindow) && eval "$(x getwindowgeometry --shell "$id")" &&
    import -window "$id" -crop "${WIDTH}x30+0+$((HEIGHT / 2 - 120))" +repage \
      "$work/$1.png" 2>/dev/null
}
title_shown() {
  title_band title && convert "$work/title.png" -resize '800x30!' -fx '(r > 0.8 && g > 0.8 && b > 0.8) ? 1 : 0' \
    -scale '800x1!' -depth 16 txt:- 2>/dev/null |
    awk -F'[(,)]' 'NR > 1 && $4 / 65535 * 30 >= 2.5 {
        if (n == 0 || $1 - last > 14) { n++; first[n] = $1 }
        last = $1; end[n] = $1; cols[n]++
      }
      END {
        for (i = 1; i <= n; i++) {
          if (end[i] - first[i] >= 40 && end[i] - first[i] <= 250 && first[i] + end[i] >= 720 && first[i] + end[i] <= 880) title = i
          else other += cols[i]
        }
        exit !(title && other < 20)
      }'
}
# The chapter's first wave is set up some 7 seconds after the start (the chapter title comes
# first), each later one 2.5 seconds after the last one's end; 3 seconds after its set-up the
# wave is in play.
wave_set_up() { log_has "Wave $1 is set up"; }
# A wave set up is in play once its title has shown and gone (the game's clock, which a loaded
# machine slows, not the wall's); false when the title was not seen to show and go within the
# limits (the wave then plays on: what it shows is checked after).
wave_in_play() {
  wait_until 10 title_shown && wait_until 15 not title_shown
}
# The HUD's score panel at the top left of the window.
hud_shown() {
  import -window "$(x getactivewindow)" -crop 220x70+0+0 +repage "$work/hud.png" 2>/dev/null &&
    [ "$(convert "$work/hud.png" -fx '(b > 0.7 && r < 0.6) ? 1 : 0' -format '%[fx:round(mean * w * h)]' info:)" -gt 200 ]
}
# The debug gift key, with the cheat keys allowed and the debug lock open: each F7 drops one gift
# of a random weapon at a random place along the top (it falls for 6 to 12 s) and raises every
# ship's weapon a level. The ship, at the bottom of its field (far down and left with the mouse;
# the game lets the mouse go when its pointer leaves the window, and a click takes it again),
# sweeps it with fire held, 40 units a step (less than the reach of a pick-up, so no gift falls
# between two steps), until it has taken a gift; F5 keeps its lives up against the enemies'
# shots. $presses counts the presses of F7; the server's log names each gift taken.
gift_line="takes a gift: weapon"
gifts_taken() { grep -c -- "$gift_line" "$log" 2>/dev/null; }
sweep_pass() {  # the direction, 1 or -1
  for _ in $(seq 1 18); do
    x mousemove_relative -- "$(($1 * 40))" 0
    sleep 0.03
  done
}
take_a_gift() {
  x mouseup 1
  x mousemove_relative -- -2000 2000
  sleep "$FRAME"
  press_button 1
  sleep "$FRAME"
  x mousemove_relative -- 20 0
  x mousedown 1
  presses=0
  local end=$(($(usec_now) + 240000000))
  # A frame finds the ship within reach of a gift only on some passes when the machine draws few
  # frames a second: up to twelve gifts, each swept under for two rounds.
  for round in $(seq 1 40); do
    [ "$(gifts_taken)" -gt 0 ] && break
    [ "$(usec_now)" -lt "$end" ] || break
    if [ $presses -lt 12 ] && [ $((round % 2)) = 1 ]; then
      press F7
      presses=$((presses + 1))
    fi
    press F5
    sweep_pass 1
    sweep_pass -1
  done
}
# From the main menu a new game ("Save the World", NEXT), its story ended, until wave 0 is in
# play. Escape ends the story once it has shown for more than 0.75 s; should it come too early,
# the left button (fire in the game) steps through the story's screens instead, until the HUD
# shows.
start_first_wave() {
  click_at 0 -50
  expect_log "Game type 0 (Single player), difficulty 0" 10 "the start screen"
  click_at 300 -250
  expect_log "ContextNetManager::onStateChange(): State=7" 15 "the session runs"
  wait_for_picture story 30 lit || fail "no story after the session started"
  sleep 1
  press Escape
  local end=$(($(usec_now) + 90000000))
  while ! wait_until 4 hud_shown && [ "$(usec_now)" -lt "$end" ]; do press_button 1; done
  hud_shown && echo "ok: the wave is in play" || fail "no HUD after the story"
}

if [ -n "${from_planet:-}" ]; then
  "$savegame_tool" ${savegame_option:+"$savegame_option"} "$data" "$from_planet" ada >"$work/savegame.out" 2>&1 ||
    { echo "FAIL: bvm_savegame: $(tail -n 3 "$work/savegame.out")"; exit 1; }
  echo "ok: the savegames of planet $from_planet's first wave are in the data folder"
  mv "$log" "$work/savegame.log"
fi
# The display auto-configuration ends the loading; the company logo comes next.
configured="ContextAutoConfigure::onExit(): Best intensity"
declare -F before_start >/dev/null && before_start
XDG_DATA_HOME=$data "$bvm" >"$work/game.out" 2>&1 &
game_pid=$!
pids+=($game_pid)
if [ -n "${from_planet:-}" ]; then
  # A later start: the profile comes back by itself; Escape ends the logo, then the intro (one
  # more would ask whether to quit).
  expect_log "Changing profile to 'ada'" 60 "the profile came back"
  wait_until 60 log_has "$configured" || { fail "the program did not load"; exit 1; }
  escape_to main_menu_shown 90 || fail "no main menu after the logo and the intro"
  return 0
fi
wait_until 60 log_has "Multilanguage mode" || { fail "no language selection"; tail -n 5 "$log"; exit 1; }
wait_for_picture flags 30 lit || fail "no flags to choose from"
for _ in 1 2 3 4 5 6 7 8 9 10; do
  click_at -51 101  # the English flag
  wait_until 3 log_has "font/1252/font-tiny-1.tga" && break
done
# Keys before the logo would be lost, and the name's first letter would skip the intro.
wait_until 60 log_has "$configured" || { fail "the program did not load"; exit 1; }
escape_to name_entry_shown 90 || fail "no name entry after the logo and the intro"
type_text "ada"
press_typed Return
expect_log "Changing profile to 'ada'" 30 "a name was given"
wait_for_picture menu 30 main_menu_shown || fail "no main menu after the name"
