#!/usr/bin/env bash
# The testers' comment screen on a real X display by real key and mouse events: the settings
# open the debug lock and point the web service at a server of this run's own on 127.0.0.1,
# named as the network set-up names it (no scheme; it offers plain HTTP only); a new game, the
# story ended by Escape; in wave 0 F4 opens the comment screen, the comment is typed
# (backspaces take a typo back) and "Send comment" posts the form: the server receives the
# three fields with the screenshot W000.BVM.4.05int.betacomment.jpg, which the data folder
# keeps, the log says the comment was sent and the screen says "Thank you!". With the service
# gone, a second comment is not sent and the screen says why, in a longer line.
#
# usage: comment_overlay.sh BVM_EXECUTABLE BVM_SETTINGS_EXECUTABLE
# With SHOTS_DIR set, the screen is saved there as PNG with the comment typed and with the
# thanks.
# Exit status 77 (skipped) when Xvfb, openbox, xdotool, xprop, ImageMagick or python3 are missing.
set -u
bvm=$1
settings_tool=$2
command -v import >/dev/null 2>&1 && command -v convert >/dev/null 2>&1 ||
  { echo "SKIP: ImageMagick is not installed"; exit 77; }
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

# The web service's stand-in on 127.0.0.1 (plain HTTP only), named as the network set-up names
# it: a host without a scheme.
before_start() {
  python3 "$(dirname "$0")/fake_web_service.py" "$work/service.port" "$work/service.body" "stored" \
    >"$work/service.out" 2>&1 &
  service_pid=$!
  pids+=("$service_pid")
  for _ in $(seq 1 50); do [ -s "$work/service.port" ] && break; sleep 0.1; done
  [ -s "$work/service.port" ] || fail "the stand-in web service did not start"
  XDG_DATA_HOME=$data "$settings_tool" debugCode 86071 >/dev/null || fail "bvm_settings debugCode failed"
  XDG_DATA_HOME=$data "$settings_tool" webServiceHost "127.0.0.1:$(cat "$work/service.port")" >/dev/null ||
    fail "bvm_settings webServiceHost failed"
}
. "$(dirname "$0")/desktop_session.sh"

start_first_wave
# The chapter's title and the wave's come first, in the middle of the screen where the thanks
# will show: the comment waits for the wave's chickens (their yellow).
chickens_in() { [ "$(share_in "$1" -400 -300 400 300 'r > 0.8 && g > 0.7 && b < 0.35')" -ge 3 ]; }
wait_for_picture in-play 90 chickens_in || fail "wave 0's chickens did not come"

# The band of the window where the messenger shows its line in the middle of the screen (rows
# 278 to 308 of the 800 x 600 screen), alone: quick enough to take many one after another.
band_picture() {  # name
  local id WIDTH HEIGHT
  id=$(x getactivewindow) && eval "$(x getwindowgeometry --shell "$id")" &&
    import -window "$id" -crop "${WIDTH}x$((30 * HEIGHT / 600))+0+$((278 * HEIGHT / 600))" +repage "$work/$1.png" 2>/dev/null
}
# The first and last column (of the 800 x 600 screen) of the messenger's line: in its band, the
# columns with three white pixels or more (stars are one or two high), gaps between letters and
# words bridged, the run nearest the centre.
message_extent() {
  band_picture "$1" && extent_in "$1"
}
extent_in() {  # band picture
  convert "$work/$1.png" -resize '800x30!' \
    -fx '(r > 0.8 && g > 0.8 && b > 0.8) ? 1 : 0' -scale '800x1!' -depth 16 txt:- |
    awk -F'[(,)]' 'NR > 1 && $4 / 65535 * 30 >= 2.5 {
        if (n == 0 || $1 - last > 14) { n++; first[n] = $1 }
        last = $1; end[n] = $1
      }
      END {
        best = 0
        for (i = 1; i <= n; i++) {
          d = first[i] > 400 ? first[i] - 400 : end[i] < 400 ? 400 - end[i] : 0
          if (best == 0 || d < bestd) { best = i; bestd = d }
        }
        if (best) print first[best], end[best]
      }'
}
# White pixels in the band of the window where the comment's first line stands (the panel
# behind it is blue, the stars there few).
comment_band_lit() {
  window_picture "$1" && convert "$work/$1.png" -resize '800x600!' -crop 600x24+100+48 +repage \
    -fx '(r > 0.8 && g > 0.8 && b > 0.8) ? 1 : 0' -format '%[fx:round(mean * w * h)]' info:
}
# Where the comment's first line ends, in columns of the 800 x 600 screen: the last column of
# the run of columns with two white pixels or more that starts at its left (gaps between
# letters and words bridged, a star beyond it left out). "The eggs come too fast!" ends at
# column 257; a letter lost or typed twice moves the end further.
COMMENT_END=257
comment_end() {  # picture
  convert "$work/$1.png" -resize '800x600!' -crop 600x24+100+48 +repage \
    -fx '(r > 0.8 && g > 0.8 && b > 0.8) ? 1 : 0' -scale '600x1!' -depth 16 txt:- |
    awk -F'[(,)]' 'NR > 1 && $4 / 65535 * 24 >= 1.5 {
        if (n && $1 - last > 14) exit
        n = 1; last = $1
      }
      END { print n ? last + 100 : 0 }'
}
# The comment screen's blue panel over the top of the field.
panel_shown() {  # picture
  [ "$(share_in "$1" -300 20 300 150 'b > 0.45 && b > r + 0.3 && g < 0.45 && r < 0.3')" -ge 500 ]
}
before_lit=$(comment_band_lit before)
press F4
wait_for_picture comment 10 panel_shown || fail "F4 did not open the comment screen"
type_text "The eggs come too fasst"
press_typed BackSpace BackSpace
type_text "t!"
comment_ends_right() { [ "${typed_end:-0}" -ge $((COMMENT_END - 2)) ] && [ "${typed_end:-0}" -le $((COMMENT_END + 2)) ]; }
comment_typed() {
  typed_lit=$(comment_band_lit typed) && typed_end=$(comment_end typed) &&
    [ "${typed_lit:-0}" -gt "$((${before_lit:-0} + 100))" ] && comment_ends_right
}
wait_until 10 comment_typed
shot comment-overlay
[ "${typed_lit:-0}" -gt "$((${before_lit:-0} + 100))" ] && echo "ok: the comment shows ($before_lit -> $typed_lit)" ||
  fail "no comment on the screen ($before_lit -> $typed_lit)"
comment_ends_right && echo "ok: the comment typed, its typo taken back, ends at column $typed_end" ||
  fail "the comment typed ends at column ${typed_end:-?}, not $COMMENT_END: a letter was lost or typed twice"

# The thanks stands for 2 s once its letters have come in, shorter than a full picture of the
# window takes on a busy machine: the band it shows in, read picture after picture from the
# click on (the log's line comes in the frame before the thanks).
click_at -150 50
thanks_read() {  # band picture
  read -r thanks_first thanks_last < <(extent_in "$1")
  thanks_width=$((${thanks_last:-0} - ${thanks_first:-0}))
  [ "$thanks_width" -ge 60 ] && [ "$thanks_width" -le 130 ] &&
    [ "$(((${thanks_first:-0} + ${thanks_last:-0}) / 2))" -ge 380 ] &&
    [ "$(((${thanks_first:-0} + ${thanks_last:-0}) / 2))" -le 420 ]
}
thanks_shown() { band_picture thanks && thanks_read thanks; }
wait_until 30 thanks_shown && shot comment-sent
expect_log "the comment was sent" 15 "the service took the comment"
thanks_read thanks &&
  echo "ok: \"Thank you!\" shows, centred (columns ${thanks_first:-} to ${thanks_last:-})" ||
  fail "no thanks in the middle of the screen (columns ${thanks_first:-none} to ${thanks_last:-none})"
shot_file="$data/Corvantis/BVM/4.05int/W000.BVM.4.05int.betacomment.jpg"
[ -s "$shot_file" ] && echo "ok: the screenshot is kept in the data folder" || fail "no $shot_file"
grep -aqx "/bvm/betacommentupload.php" "$work/service.body" 2>/dev/null && echo "ok: posted to the comment path" ||
  fail "nothing posted to /bvm/betacommentupload.php"
# Plain HTTP: the id and the recording go as fields without content.
for field in 'name="id"\r\n\r\n\r\n--' 'name="screenshot"; filename="W000.BVM.4.05int.betacomment.jpg"' \
  'name="netTraffic"; filename="W000.BVM.4.05int.net"\r\nContent-Type: application/octet-stream\r\n\r\n\r\n--'; do
  python3 -c 'import sys; sys.exit(0 if sys.argv[1].encode().decode("unicode_escape").encode() in open(sys.argv[2], "rb").read() else 1)' \
    "$field" "$work/service.body" 2>/dev/null && echo "ok: the form holds $field" || fail "no $field in the form"
done
python3 -c 'import sys; sys.exit(0 if open(sys.argv[1], "rb").read() in open(sys.argv[2], "rb").read() else 1)' \
  "$shot_file" "$work/service.body" && echo "ok: the form carries the screenshot kept" || fail "the screenshot sent differs"

# The service gone: the next comment is not sent, and the line that says so is far longer.
kill "$service_pid" 2>/dev/null
wait_for_picture closed 15 not panel_shown || fail "the comment screen did not close after the thanks"
press F4
wait_for_picture comment 10 panel_shown || fail "F4 did not open the comment screen again"
type_text "Again"
click_at -150 50
expect_log "the comment was not sent" 15 "a comment to no service is not sent"
failure_read() {
  read -r failed_first failed_last < <(message_extent failed)
  [ "$((${failed_last:-0} - ${failed_first:-0}))" -gt $((2 * thanks_width)) ]
}
wait_until 10 failure_read &&
  echo "ok: the failure shows in a longer line (columns ${failed_first:-} to ${failed_last:-})" ||
  fail "no failure line (columns ${failed_first:-none} to ${failed_last:-none})"
kill -0 "$game_pid" 2>/dev/null || fail "the program ended: $(tail -n 5 "$work/game.out")"

[ $failures -eq 0 ] && echo "all passed" || echo "$failures failure(s)"
[ $failures -eq 0 ]
