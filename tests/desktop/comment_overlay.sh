#!/usr/bin/env bash
# The testers' comment screen on a real X display by real key and mouse events: the settings
# open the debug lock and point the web service at a server of this run's own on 127.0.0.1;
# a new game, the story ended by Escape; in wave 0 F4 opens the comment screen, the comment is
# typed (backspaces take a typo back) and "Send comment" posts the form: the server receives
# the three fields with the screenshot W000.BVM.4.05int.betacomment.jpg, which the data folder
# keeps, and the log says the comment was sent.
#
# usage: comment_overlay.sh BVM_EXECUTABLE BVM_SETTINGS_EXECUTABLE
# With SHOTS_DIR set, the screen is saved there as PNG with the comment typed.
# Exit status 77 (skipped) when Xvfb, openbox, xdotool, xprop, ImageMagick or python3 are missing.
set -u
bvm=$1
settings_tool=$2
command -v import >/dev/null 2>&1 && command -v convert >/dev/null 2>&1 ||
  { echo "SKIP: ImageMagick is not installed"; exit 77; }
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

# The web service's stand-in: POSTs taken on 127.0.0.1, the last one's path and body kept.
start_service() {
  python3 - "$work/service" <<'PY' &
import http.server, sys
out = sys.argv[1]
class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        with open(out + ".body", "wb") as f:
            f.write(body)
        with open(out + ".path", "w") as f:
            f.write(self.path)
        self.send_response(200)
        self.send_header("Content-Length", "7")
        self.end_headers()
        self.wfile.write(b"stored\n")
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
with open(out + ".port", "w") as f:
    f.write(str(server.server_port))
server.serve_forever()
PY
  pids+=($!)
}
before_start() {
  start_service
  for _ in $(seq 1 50); do [ -s "$work/service.port" ] && break; sleep 0.1; done
  [ -s "$work/service.port" ] || fail "the stand-in web service did not start"
  XDG_DATA_HOME=$data "$settings_tool" debugCode 86071 >/dev/null || fail "bvm_settings debugCode failed"
  XDG_DATA_HOME=$data "$settings_tool" webServiceHost "http://127.0.0.1:$(cat "$work/service.port")" >/dev/null ||
    fail "bvm_settings webServiceHost failed"
}
. "$(dirname "$0")/desktop_session.sh"

start_first_wave

# White pixels in the band of the window where the comment's first line stands (the panel
# behind it is blue, the stars there few).
comment_band_lit() {
  window_picture "$1" && convert "$work/$1.png" -resize '800x600!' -crop 600x24+100+48 +repage \
    -fx '(r > 0.8 && g > 0.8 && b > 0.8) ? 1 : 0' -format '%[fx:round(mean * w * h)]' info:
}
before_lit=$(comment_band_lit before)
x key F4
sleep 1.5
x type --delay 120 "The eggs come too fasst"
x key BackSpace BackSpace
x type --delay 120 "t!"
sleep 0.5
typed_lit=$(comment_band_lit typed)
shot comment-overlay
[ "${typed_lit:-0}" -gt "$((${before_lit:-0} + 100))" ] && echo "ok: the comment shows ($before_lit -> $typed_lit)" ||
  fail "no comment on the screen ($before_lit -> $typed_lit)"

click_at -150 50
expect_log "the comment was sent" 15 "the service took the comment"
shot_file="$data/Corvantis/BVM/4.05int/W000.BVM.4.05int.betacomment.jpg"
[ -s "$shot_file" ] && echo "ok: the screenshot is kept in the data folder" || fail "no $shot_file"
[ "$(cat "$work/service.path" 2>/dev/null)" = "/bvm/betacommentupload.php" ] && echo "ok: posted to the comment path" ||
  fail "nothing posted to /bvm/betacommentupload.php"
for field in 'name="id"' 'name="screenshot"; filename="W000.BVM.4.05int.betacomment.jpg"' \
  'name="netTraffic"; filename="W000.BVM.4.05int.net"'; do
  grep -aqF -- "$field" "$work/service.body" 2>/dev/null && echo "ok: the form holds $field" || fail "no $field in the form"
done
python3 -c 'import sys; sys.exit(0 if open(sys.argv[1], "rb").read() in open(sys.argv[2], "rb").read() else 1)' \
  "$shot_file" "$work/service.body" && echo "ok: the form carries the screenshot kept" || fail "the screenshot sent differs"
kill -0 "$game_pid" 2>/dev/null || fail "the program ended: $(tail -n 5 "$work/game.out")"

[ $failures -eq 0 ] && echo "all passed" || echo "$failures failure(s)"
[ $failures -eq 0 ]
