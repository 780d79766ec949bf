#!/usr/bin/env bash
# The help screen on a real X display with a window manager, by real mouse events: from the
# main menu to Options, its Help entry and the Documentation link. The program must end in the
# usual orderly way (exit status 0, a clean exit in the log, the settings written, the pid file
# gone), and only then the opener get "readme.htm", as one argument, in the program folder,
# which holds the file. The opener is a stand-in named by BVM_OPENER that records what it was
# given: no browser starts.
#
# usage: help_screen.sh BVM_EXECUTABLE
# With SHOTS_DIR set (and ImageMagick's import installed), the help screen is saved there
# (help-screen.png) with the pointer on the documentation link, its hint shown.
# Exit status 77 (skipped) when Xvfb, openbox, xdotool or xprop are missing.
set -u
bvm=$1
before_start() {
  record=$work/opened
  cat >"$work/opener" <<OPENER
#!/bin/sh
{
  printf 'target=%s\n' "\$*"
  printf 'folder=%s\n' "\$PWD"
  grep -q "Done. Clean exit." "$log" && echo "after=clean exit"
} >"$record.tmp"
mv "$record.tmp" "$record"
OPENER
  chmod 700 "$work/opener"
  export BVM_OPENER=$work/opener
}
. "$(dirname "$0")/desktop_session.sh"
folder=$(cd "$(dirname "$bvm")" && pwd)

# The main menu's Options at (0, -150), then the options menu's Help at (0, -200).
click_at 0 -150
click_at 0 -200
expect_log "openHelp(): Help screen." 10 "Options, then Help opened the help screen"
[ -e "$record" ] && fail "something was opened before a link was chosen"
# Documentation at (0, 50): the pointer over it shows its hint, then the click.
x mousemove_relative -- -2000 2000
sleep "$FRAME"
x mousemove_relative -- 520 -350  # (120, 50), clear of the caption
sleep 1.5  # the hint shows, for the picture
shot help-screen
press_button 1
expect_log "Leaving; 'readme.htm' opens once the program has ended." 10 "the documentation link was chosen"
game_exited() { ! kill -0 "$game_pid" 2>/dev/null; }
if wait_until 20 game_exited; then
  wait "$game_pid"
  status=$?
  [ "$status" -eq 0 ] && echo "ok: the program ended with status 0" || fail "the program ended with status $status"
else
  fail "the program did not end after the link"
fi
tail -n 1 "$log" | grep -q "Oxa::~Oxa(): Done. Clean exit." && echo "ok: a clean exit, the log's last line" ||
  fail "no clean exit: $(tail -n 2 "$log")"
[ -s "$data/Corvantis/BVM/4.05int/BVM.cfg" ] && echo "ok: the settings were written" || fail "no settings file"
[ -e "$data/Corvantis/BVM/4.05int/BVM.pid" ] && fail "the pid file is left"
has_record() { [ -s "$record" ]; }
if wait_until 10 has_record; then
  grep -qx "target=readme.htm" "$record" && echo "ok: the opener got readme.htm" || fail "opener got: $(cat "$record")"
  grep -qx "folder=$folder" "$record" && echo "ok: in the program folder" || fail "opener ran in: $(grep folder= "$record")"
  grep -qx "after=clean exit" "$record" && echo "ok: only after the program had shut down" ||
    fail "the opener ran before the clean exit"
  [ -s "$folder/readme.htm" ] && echo "ok: the program folder holds readme.htm" || fail "no $folder/readme.htm"
else
  fail "the opener was never run"
fi

[ $failures -eq 0 ] && echo "all passed" || echo "$failures failure(s)"
[ $failures -eq 0 ]
