#!/usr/bin/env bash
# One chapter after the first, played on a real X display with a window manager, by real mouse
# and key events, from the savegames a player has at its start: bvm_savegame leaves them in the
# run's own data folder (the profile "ada" at the first wave of the chapter's planet), the
# program starts, "Save the World" opens the start screen with "Continue mission" chosen, and
# NEXT resumes the game at that wave. Then F8 (a cheat key, allowed with bvm_settings) ends
# each wave, seen in play for a few seconds first, up to the chapter's last: its end saves the
# progress of the next planet, the trip and its story play, and the run ends once the next
# chapter's first wave is set up (the next chapter is the next run's).
# Chapter 12 ends the campaign: its last wave won, the victory and the ending's four screens
# play (the second and third cut short with a click), then the Hall of Fame; a new start offers
# no "Continue mission", the won game having left no savegame.
#
# usage: play_chapter.sh BVM_EXECUTABLE BVM_SETTINGS_EXECUTABLE BVM_SAVEGAME_EXECUTABLE CHAPTER
# CHAPTER from 2 to 12. With SHOTS_DIR set, the screen is saved there as PNG on the start
# screen, at the chapter's title and in each wave played.
# In chapter 2 the wingman flies in behind the ship, seen on the screen (saved as game-wingman),
# waves 10 to 19 play (the crab of wave 19 saved as game-crab once it is at its post, and its
# bar read off the screen, filling under the ship's held fire: game-crab-hit), and the
# split-up scene is saved as story-split-up. In chapter 3 the ship's heading on the screen,
# read off pictures of the window, stays up in wave 20 and turns with the view in wave 22, and
# in wave 21 a UFO is seen to zap (two bolts side by side); in wave 29 the egg cannon comes and
# leaves, and the mother-hen egg comes in and fires at the ship (colours read off pictures);
# then the wingman-leaves scene shows the wingman and the chapter map its gold names. In
# chapter 4 the twins of wave 39 are saved as game-twins; after them the chapter map shows its
# gold names and the space-burger scene its burger (saved as story-space-burger). In chapter 5
# the crab of wave 49 is fought as in chapter 2 (its bar read off the screen), then the chapter
# map shows its gold names and the egg-city scene its city (saved as story-egg-city). In chapter 6
# the egg city of wave 59 is seen in the pulled-back view (saved as game-egg-city), then the
# wingman in the black-hole entry, the chapter map's gold names and the exit's green haze. In
# chapter 7 the mothership of wave 69 comes in wave by wave with the invaders before it, the
# portal flight shows its portal, the chapter map its gold names and the supernova its star and
# blast. In chapter 8 the supernova's waves 70 to 78 and the apple core of wave 79 are played,
# then the escape from the supernova, the chapter map and the return to the chickens' galaxy. In
# chapter 9 the violet portal flight, the chapter map and the burger headquarters follow waves 80
# to 89. In chapter 10 the chef of wave 99 is seen, and the Milky Way intro's blue portal, the
# chapter map and the Milky Way's sun follow the droids' waves 90 to 99, and in chapter 11 the
# chapter map and the solar system's green planet and egg cannon follow waves 100 to 109. In
# chapter 12 the egg cannon of wave 119 is seen, then the cannon's blast, the Earth, the closing
# credits and the end droid's swarm.
# Exit status 77 (skipped) when Xvfb, openbox, xdotool or xprop are missing, or in chapter 2
# ImageMagick's import and convert, which read the wingman off the screen.
set -u
bvm=$1
settings_tool=$2
savegame_tool=$3
chapter=$4
[ "$chapter" -ge 2 ] && [ "$chapter" -le 12 ] || { echo "FAIL: chapter $chapter is not one from 2 to 12"; exit 1; }
from_planet=$((chapter - 1))
first_wave=$((10 * from_planet))
if [ "$chapter" = 2 ]; then
  for tool in import convert; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
  done
fi
before_start() { XDG_DATA_HOME=$data "$settings_tool" allowCheats on >/dev/null || fail "bvm_settings failed"; }
. "$(dirname "$0")/desktop_session.sh"

click_at 0 -50
expect_log "Game type 0 (Single player), difficulty 0" 10 "the start screen"
sleep 1  # drawn, for the picture
shot "chapter$chapter-start-screen"
# Continue mission is chosen when a savegame is there: NEXT resumes it, the wave's savegame
# before the planet's.
click_at 300 -250
expect_log "Found savegame type 0." 15 "the savegame is continued"
expect_log "ContextNetManager::onStateChange(): State=7" 15 "the continued session runs"
grep -q "Found savegame type 1" "$log" && fail "the planet's savegame was continued before the wave's"
# The chapter's title, for the picture.
[ -n "${SHOTS_DIR:-}" ] && wait_until 30 title_shown && shot "chapter$chapter-title"

# The wingman's hull is the only tan on the field before wave 10's enemies come: some hundreds of
# its pixels in one ship-sized patch, in the strip at the bottom centre where the ship (left
# where the game puts it) and the wingman behind it fly.
wingman_in_view() {
  import -window root "$work/wingman.png" 2>/dev/null || return 1
  local count box
  read -r count box < <(convert "$work/wingman.png" -crop 400x208+312+560 +repage -fuzz 8% \
    -fill black +opaque "rgb(217,184,140)" -fill white +opaque black \
    -format '%[fx:round(mean*w*h)] %@' info: 2>/dev/null)
  local width=${box%%x*} rest=${box#*x}
  [ "${count:-0}" -ge 200 ] && [ "$width" -le 130 ] && [ "${rest%%+*}" -le 130 ]
}
if [ "$chapter" = 2 ]; then
  seen=""
  deadline=$((SECONDS + 20))  # each look takes a while: by the clock, not by tries
  while [ $SECONDS -lt $deadline ]; do
    wingman_in_view && { seen=1; break; }
    sleep 0.3
  done
  if [ -n "$seen" ]; then
    echo "ok: the wingman flies in behind the ship"
    [ -n "${SHOTS_DIR:-}" ] && cp "$work/wingman.png" "$SHOTS_DIR/game-wingman.png"
  else
    fail "no wingman in view behind the ship"
  fi
fi

# The lit pixels of the boss's bar at the top centre of the game's window (a picture of
# window_picture): its frame, the fill of the damage done and the share written on it.
boss_bar_lit() {
  local size w h
  size=$(identify -format '%w %h' "$work/$1.png") || return 1
  w=${size% *} h=${size#* }
  convert "$work/$1.png" -crop "$((200 * w / 800))x$((16 * h / 600))+$((300 * w / 800))+$((7 * h / 600))" +repage \
    -separate -evaluate-sequence max -threshold 50% -format '%[fx:round(mean * w * h)]' info: 2>/dev/null
}

# Which way the ship points on the screen, in degrees clockwise from up (nothing when no ship
# is seen): from the centre of its light blue hull to its cyan canopy, in a picture of the game's
# window below the HUD's top panels. The field turns with the view, the ship with it.
ship_heading() {
  local blobs='-define connected-components:verbose=true -define connected-components:area-threshold=10 -connected-components 8'
  # A mask of the pixels whose blue is above $1, blue minus red above $2, green above $3 and
  # red below $4 (thresholds in percent).
  mask() {
    convert "$work/$pic.png" -crop "$((w))x$((h - 40 * h / 768))+0+$((40 * h / 768))" +repage -write mpr:i +delete \
      \( mpr:i -channel B -separate +channel -threshold "$1%" \) \
      \( mpr:i -channel R -separate +channel mpr:i -channel B -separate +channel -compose minus_dst -composite \
         -threshold "$2%" \) -compose multiply -composite \
      \( mpr:i -channel G -separate +channel -threshold "$3%" \) -compose multiply -composite \
      \( mpr:i -channel R -separate +channel -threshold "$4%" -negate \) -compose multiply -composite \
      $blobs null: 2>/dev/null | awk '/gray\(255\)|srgb\(255/ { print $3, $4 }'
  }
  local pic=$1 size w h
  size=$(identify -format '%w %h' "$work/$pic.png") || return 1
  w=${size% *} h=${size#* }
  { mask 55 12 35 100 | sed 's/^/hull /'; mask 75 35 55 45 | sed 's/^/canopy /'; } | awk '
    { split($2, c, ","); n[$1]++; x[$1, n[$1]] = c[1]; y[$1, n[$1]] = c[2]; a[$1, n[$1]] = $3 }
    END {
      best = 0
      for (i = 1; i <= n["hull"]; i++) if (a["hull", i] > best) { best = a["hull", i]; hx = x["hull", i]; hy = y["hull", i] }
      if (best < 600) exit
      near = 40
      for (i = 1; i <= n["canopy"]; i++) {
        d = sqrt((x["canopy", i] - hx) ^ 2 + (y["canopy", i] - hy) ^ 2)
        if (d < near) { near = d; cx = x["canopy", i]; cy = y["canopy", i] }
      }
      if (near >= 40 || near < 3) exit
      printf "%d\n", atan2(cx - hx, hy - cy) * 45 / atan2(1, 1)
    }'
}
# Pictures of the window, about a second apart, for as many seconds as given, in a folder of
# their own: they are read after the wave, as reading takes longer than the ship would live.
take_pictures() {  # folder, count
  local i
  mkdir -p "$work/$1"
  for i in $(seq 1 "$2"); do window_picture "$1/$i"; sleep 0.7; done
}
# The ship's headings in the pictures of a folder, one line each (a picture without a ship
# gives none).
ship_headings() {  # folder
  local pic
  for pic in "$work/$1"/*.png; do pic=${pic#"$work/"}; ship_heading "${pic%.png}"; done
}
# A zapper UFO fires its two bolts side by side: in how many pictures of a folder two small
# deep blue spots stand at one height, 60 to 260 pixels apart (the ship's blue wings are larger
# and closer).
zaps_seen() {  # folder
  local pic
  for pic in "$work/$1"/*.png; do
    convert "$pic" -crop "100%x94%+0+$(($(identify -format '%h' "$pic") * 6 / 100))" +repage -write mpr:i +delete \
      \( mpr:i -channel B -separate +channel -threshold 70% \) \
      \( mpr:i -channel R -separate +channel -threshold 35% -negate \) -compose multiply -composite \
      \( mpr:i -channel G -separate +channel -threshold 70% -negate \) -compose multiply -composite \
      -define connected-components:verbose=true -define connected-components:area-threshold=4 \
      -connected-components 8 null: 2>/dev/null |
      awk '/gray\(255\)|srgb\(255/ && $4 <= 30 { split($3, c, ","); n++; x[n] = c[1]; y[n] = c[2] }
           END { for (i = 1; i <= n; i++) for (j = 1; j < i; j++) {
                   dy = y[i] - y[j]; dx = x[i] - x[j]
                   if (dy < 0) dy = -dy; if (dx < 0) dx = -dx
                   if (dy <= 2 && dx >= 60 && dx <= 260) { print "zap"; exit } } }'
  done | grep -c zap
}
# The sizes in pixels of the patches of a picture whose colour lies in a box (red, green and
# blue each above a low and below a high share, in percent), one line each, left out the HUD's
# panels at the top and the bottom.
colour_patches() {  # picture, red low, red high, green low, green high, blue low, blue high
  local pic=$1 size w h args=() ch lo hi
  size=$(identify -format '%w %h' "$pic") || return 1
  w=${size% *} h=$((${size#* } * 88 / 100))
  shift
  for ch in R G B; do
    lo=$1 hi=$2
    shift 2
    [ "$lo" -gt 0 ] && args+=(\( mpr:i -channel "$ch" -separate +channel -threshold "$lo%" \) -compose multiply -composite)
    [ "$hi" -lt 100 ] && args+=(\( mpr:i -channel "$ch" -separate +channel -threshold "$hi%" -negate \) -compose multiply -composite)
  done
  convert "$pic" -crop "${w}x$h+0+$((${size#* } * 6 / 100))" +repage -write mpr:i +delete -size "${w}x$h" xc:white \
    "${args[@]}" -define connected-components:verbose=true -define connected-components:area-threshold=1 \
    -connected-components 8 null: 2>/dev/null | awk '/gray\(255\)|srgb\(255/ { print $4 }'
}
# The largest patch of a picture in a colour box (as colour_patches), in pixels as in a 1024 by
# 768 window.
largest_patch() {  # picture, red low, red high, green low, green high, blue low, blue high
  local scale
  scale=$(identify -format '%[fx:w * h / 786432]' "$1") || return 1
  colour_patches "$@" | awk -v s="$scale" 'BEGIN { m = 0 } $1 / s > m { m = $1 / s } END { printf "%d", m }'
}
# What the pictures of a folder show of the egg-cannon wave, one line each in the order they
# were taken: the largest patch of the cannon's pink chamber, the number of the egg's chips
# (cream tiles) and of red bolts, sizes as in a 1024 by 768 window.
egg_wave_read() {  # folder
  local i pic scale
  for i in $(seq 1 "$(ls "$work/$1" | wc -l)"); do
    pic=$work/$1/$i.png
    scale=$(identify -format '%[fx:w * h / 786432]' "$pic") || continue
    echo "$(largest_patch "$pic" 55 100 0 45 30 100)" \
      "$(colour_patches "$pic" 80 100 75 100 55 90 | awk -v s="$scale" '$1 / s >= 80' | wc -l)" \
      "$(colour_patches "$pic" 70 100 0 30 0 30 | awk -v s="$scale" '$1 / s >= 15 && $1 / s <= 60' | wc -l)"
  done
}
# The widest turn between two headings, in degrees (0 to 180).
widest_turn() {
  awk '{ h[NR] = $1 } END { m = 0; for (i = 1; i <= NR; i++) for (j = 1; j < i; j++) {
         d = h[i] - h[j]; if (d < 0) d = -d; d = d % 360; if (d > 180) d = 360 - d; if (d > m) m = d }
       print m }'
}

# Pictures of the window about 2 s apart, each named by the second it was taken and its number
# (SECOND_N), until the given wave is set up (at most 240 s): the story before it. A shorter
# pause between pictures (in seconds) catches a brief sight.
story_n=0
story_pictures() {  # wave, pause
  mkdir -p "$work/story"
  story_start=$SECONDS
  local deadline=$((SECONDS + 240))
  while [ $SECONDS -lt $deadline ] && ! wave_set_up "$1"; do
    window_picture "story/${SECONDS}_$((story_n += 1))"
    sleep "${2:-1.5}"
  done
  story_end=$SECONDS
}

# In how many story pictures taken from FROM to TO seconds after its start a colour box (as
# colour_patches) covers at least SIZE pixels, in its largest patch, all its patches or its big
# ones (500 pixels or more) (or has SIZE patches of 40 pixels or more: many), sizes as in a 1024
# by 768 window; then the first such picture's name (none when there is none).
story_sightings() {  # from, to, largest|all|big|many, size, red low, red high, green low, green high, blue low, blue high
  local from=$1 to=$2 how=$3 size=$4 pic taken scale n=0 first="" last=""
  shift 4
  for pic in $(ls "$work/story" | sort -t_ -k1,1n -k2,2n); do
    taken=$(story_second "$pic")
    [ "$taken" -ge "$from" ] && [ "$taken" -le "$to" ] || continue
    scale=$(identify -format '%[fx:w * h / 786432]' "$work/story/$pic") || continue
    if colour_patches "$work/story/$pic" "$@" | awk -v how="$how" -v size="$size" -v s="$scale" '
        { a = $1 / s; sum += a; if (a > m) m = a; if (a >= 40) k++; if (a >= 500) big += a }
        END { exit !((how == "all" ? sum : how == "big" ? big : how == "many" ? k : m) >= size) }'; then
      n=$((n + 1))
      [ -z "$first" ] && first=$pic
      last=$pic
    fi
  done
  echo "$n $first $last"
}
# The second of the story (from its start) a picture of it was taken at.
story_second() { echo $((${1%%_*} - story_start)); }
# The chapter map's gold names, as story_sightings reads them.
CHAPTER_MAP=(all 150 85 100 65 90 0 25)
# When the chapter map's leg is first seen in the story, in seconds from its start (nothing when
# it is not seen): the scene before it lies in the pictures up to then, however far the slower
# game clock of a loaded machine pushes it.
map_seen_at() {
  local first
  read -r _ first _ < <(story_sightings 0 "$span" "${CHAPTER_MAP[@]}")
  [ -n "$first" ] && story_second "$first"
}
# The scene before the chapter map's leg, and the map: in how many story pictures up to the
# map a colour box (as story_sightings) is seen, then that the map is seen.
scene_before_map() {  # what the scene shows, what is seen in it, largest|all|big|many, size, red low, ... blue high
  local scene=$1 thing=$2 map_at seen first last where="not seen"
  shift 2
  map_at=$(map_seen_at)
  [ -n "$map_at" ] && where="seen at $map_at s"
  read -r seen first last < <(story_sightings 0 "${map_at:-$span}" "$@")
  [ "$seen" -ge 1 ] || echo "the largest patch in the colour box of the $thing in the pictures up to the map: $(
    for pic in "$work"/story/*.png; do [ "$(story_second "${pic##*/}")" -le "${map_at:-$span}" ] && largest_patch "$pic" "${@:3}" && echo; done |
      sort -n | tail -1) pixels"
  [ "$seen" -ge 1 ] &&
    echo "ok: $scene plays ($thing seen in $seen pictures, $(story_second "$first") to $(story_second "$last") s into the story)" ||
    fail "no $thing was seen in the story after wave $((next_wave - 1)) before the chapter map (the map $where of the story's $span s, in $(ls "$work/story" | wc -l) pictures)"
  [ -n "$map_at" ] && echo "ok: the chapter map shows the way on after $scene ($map_at s into the story)" ||
    fail "no chapter map was seen after $scene"
}

stuck="" readers=() watched_waves=()
# The egg cannon's pink chamber in wave 119, as in a 1024 by 768 window.
CANNON_PINK=400
# Waves FROM to TO, each set up, seen in play and ended; one that does not end (or never comes)
# sets stuck.
play_waves() {  # from, to
  local wave set_up=60
  for wave in $(seq "$1" "$2"); do
    wait_until "$set_up" wave_set_up "$wave" || { fail "wave $wave was not set up"; stuck=$wave; break; }
    set_up=30
    # In play from 3 s after its set-up, by the game's clock: then its enemies come in. The egg
    # cannon's visit is short: its wave is watched from the moment it comes into play.
    # A life first, as the ship waits for the title to go.
    press F5
    wave_in_play || echo "wave $wave: its title was not seen to show and go"
    # Its enemies coming in for a while (the egg cannon's visit is short: watched at once).
    [ "$chapter" = 3 ] && [ "$wave" = 29 ] || sleep 2.5
    shot "game-wave$wave"
    # F5 gives every player a life: the ship waits in each wave, where the enemies may shoot it
    # down, the longer the more it is watched.
    press F5 F5 F5
    # The crab glides down to its post before it fights; then the ship's fire, held for a while
    # (F5 keeping the ship in play), hits it and fills the boss's bar at the top of the screen.
    if { [ "$chapter" = 2 ] && [ "$wave" = 19 ]; } || { [ "$chapter" = 5 ] && [ "$wave" = 49 ]; }; then
      sleep 6
      [ "$chapter" = 2 ] && shot "game-crab"
      window_picture crab-bar-before
      x mousedown 1
      for _ in 1 2 3 4 5; do sleep 2; press F5; done
      x mouseup 1
      window_picture crab-bar-after
      before=$(boss_bar_lit crab-bar-before) after=$(boss_bar_lit crab-bar-after)
      [ "${after:-0}" -gt $((${before:-0} + 40)) ] && echo "ok: the crab's bar in wave $wave fills as the ship hits it" ||
        fail "the crab's bar in wave $wave did not move: ${before:-?} lit pixels before the fire, ${after:-?} after"
      [ -n "${SHOTS_DIR:-}" ] && [ "$chapter" = 2 ] && cp "$work/crab-bar-after.png" "$SHOTS_DIR/game-crab-hit.png"
    fi
    # The ship points up in the roundabout; in the gyroscope malfunction the view turns to a new
    # angle every 3 s, and the ship with it.
    # The UFOs of wave 21 zap at their turning points while the ship's fire brings some down.
    watched=""
    if [ "$chapter" = 3 ] && { [ "$wave" = 20 ] || [ "$wave" = 22 ]; }; then
      take_pictures "wave$wave" 12
      watched=1
    elif [ "$chapter" = 3 ] && [ "$wave" = 21 ]; then
      x mousedown 1
      take_pictures "wave$wave" 12
      x mouseup 1
      watched=1
      [ -n "${SHOTS_DIR:-}" ] && cp "$work/wave$wave/6.png" "$SHOTS_DIR/game-wave21.png"
    elif [ "$chapter" = 4 ] && [ "$wave" = 39 ]; then
      # The twins drop in and fly their lap, joined by their fence.
      sleep 8
      shot "game-twins"
    elif [ "$chapter" = 6 ] && [ "$wave" = 59 ]; then
      # The egg city drifts in from the edge and wanders there, its cream egg big in the view
      # pulled back to three times the field, while the ship's fire (F5 keeping it in play) hits.
      x mousedown 1
      take_pictures "wave$wave" 14
      x mouseup 1
      best=0 bestpic=""
      for i in $(seq 1 14); do
        pic=$work/wave$wave/$i.png
        size=$(largest_patch "$pic" 85 100 80 95 70 88) || continue
        [ "$size" -gt "$best" ] && best=$size bestpic=$pic
      done
      [ "$best" -ge 3000 ] && echo "ok: the egg city comes into view in wave 59 (its cream egg $best pixels)" ||
        fail "the egg city was not seen in wave 59 (its largest cream patch $best pixels)"
      [ -n "${SHOTS_DIR:-}" ] && [ -n "$bestpic" ] && cp "$bestpic" "$SHOTS_DIR/game-egg-city.png"
    elif [ "$chapter" = 7 ] && [ "$wave" = 69 ]; then
      # The mothership has come down from above the field: its pale hull of tiles.
      window_picture mothership
      size=$(largest_patch "$work/mothership.png" 75 100 70 100 85 100)
      [ "${size:-0}" -ge 5000 ] && echo "ok: the mothership is in view in wave 69 (its hull $size pixels)" ||
        fail "the mothership was not seen in wave 69 (its largest pale patch ${size:-0} pixels)"
    elif [ "$chapter" = 8 ] && [ "$wave" = 79 ]; then
      # The apple core's rings glide in from the edge, their green barriers first, then the
      # core's red halves at their centre.
      take_pictures "wave$wave" 8
      rings=0 core=0 corepic=""
      for i in $(seq 1 8); do
        pic=$work/wave$wave/$i.png
        [ "$(largest_patch "$pic" 30 60 70 95 40 70)" -ge 500 ] && rings=$((rings + 1))
        [ "$(largest_patch "$pic" 75 100 0 30 0 30)" -ge 120 ] && core=$((core + 1)) corepic=$pic
      done
      [ "$rings" -ge 4 ] && echo "ok: the apple core's barrier rings are in view in wave 79 (in $rings pictures)" ||
        fail "the apple core's barrier rings were seen in $rings pictures of wave 79, not 4"
      [ "$core" -ge 1 ] && echo "ok: the apple core is in view in wave 79 (in $core pictures)" ||
        fail "the apple core was not seen in wave 79"
      [ -n "${SHOTS_DIR:-}" ] && [ -n "$corepic" ] && cp "$corepic" "$SHOTS_DIR/game-wave79-core.png"
    elif [ "$chapter" = 10 ] && [ "$wave" = 99 ]; then
      # The chef comes down after the ship's line, its white body and hat big between its arms.
      take_pictures "wave$wave" 10
      best=0
      for i in $(seq 1 10); do
        size=$(largest_patch "$work/wave$wave/$i.png" 85 100 85 100 85 100) || continue
        [ "$size" -gt "$best" ] && best=$size
      done
      [ "$best" -ge 4000 ] && echo "ok: the chef is in view in wave 99 (its white body $best pixels)" ||
        fail "the chef was not seen in wave 99 (its largest white patch $best pixels)"
    elif [ "$chapter" = 12 ] && [ "$wave" = 119 ]; then
      # The egg cannon has glided in from the right edge of the view pulled back to three times
      # the field: its pink chamber.
      take_pictures "wave$wave" 8
      seen=0
      for i in $(seq 1 8); do
        [ "$(largest_patch "$work/wave$wave/$i.png" 55 100 0 45 30 100)" -ge "$CANNON_PINK" ] && seen=$((seen + 1))
      done
      [ "$seen" -ge 4 ] && echo "ok: the egg cannon is in view in wave 119 (in $seen pictures)" ||
        fail "the egg cannon was seen in $seen pictures of wave 119, not 4"
    elif [ "$chapter" = 3 ] && [ "$wave" = 29 ]; then
      # The egg cannon glides in and out again in the wave's first 11 s, while the mother-hen egg
      # comes in; then the egg fights the ship's held fire.
      take_pictures "wave$wave-cannon" 14
      press F5 F5 F5
      x mousedown 1
      take_pictures "wave$wave-egg" 12
      x mouseup 1
      watched=1
    fi
    press F5
    end_wave $((wave + 1)) && echo "ok: wave $wave played and ended" || { fail "wave $wave did not end"; stuck=$wave; break; }
    # Read beside the next wave.
    if [ -n "$watched" ]; then
      if [ "$wave" = 21 ]; then
        zaps_seen "wave$wave" >"$work/read$wave" &
      elif [ "$wave" = 29 ]; then
        { egg_wave_read "wave$wave-cannon"; egg_wave_read "wave$wave-egg" | sed 's/^/egg /'; } >"$work/read$wave" &
      else
        ship_headings "wave$wave" >"$work/read$wave" &
      fi
      readers+=($!)
      watched_waves+=("$wave")
    fi
  done
}
play_waves "$first_wave" $((first_wave + 9))
[ -n "${stuck:-}" ] && { log_has "Finalizing game." && echo "the game was over in wave $stuck"; exit 1; }
for pid in "${readers[@]}"; do wait "$pid"; done
for wave in "${watched_waves[@]}"; do
  if [ "$wave" = 21 ]; then
    zaps=$(cat "$work/read21")
    [ "${zaps:-0}" -ge 1 ] && echo "ok: a UFO zaps in wave 21 (two bolts side by side in $zaps pictures)" ||
      fail "no UFO was seen to zap in wave 21"
    continue
  fi
  if [ "$wave" = 29 ]; then
    echo "wave 29: the cannon's pink, the egg's chips and the red bolts in each picture:" $(tr '\n' ';' <"$work/read29")
    # The cannon is in the field in the first 8 pictures (some 10 s) and gone from the 12th, after
    # its 11 s; the egg is in by then and stays, and it fires at the ship.
    awk '!/^egg/ { c++; if (c <= 8 && $1 >= 2000) found = 1 } END { exit !found }' "$work/read29" &&
      echo "ok: the egg cannon glides in" || fail "no egg cannon was seen in wave 29"
    awk '/^egg/ { $1 = ""; $0 = $0 } !/^ / { c++ } /^ / || c >= 12 { n++; if ($1 >= 2000) left = 1 }
         END { exit !(n > 0 && !left) }' "$work/read29" &&
      echo "ok: the egg cannon leaves" || fail "the egg cannon was still seen late in wave 29"
    awk '/^egg/ { $1 = ""; $0 = $0 } !/^ / { c++ } /^ / || c >= 12 { n++; if ($2 >= 60) egg++ }
         END { exit !(n > 0 && egg * 2 >= n) }' "$work/read29" &&
      echo "ok: the mother-hen egg comes in" || fail "the mother-hen egg was not seen in most of the late pictures of wave 29"
    awk '/^egg/ && $4 >= 4 { firing++ } END { exit !(firing >= 3) }' "$work/read29" &&
      echo "ok: the egg fights, firing red bolts at the ship" || fail "the egg was not seen firing in wave 29"
    continue
  fi
  headings=$(cat "$work/read$wave")
  turn=$(echo "$headings" | widest_turn)
  echo "wave $wave: the ship's headings on the screen:" $headings
  if [ "$(echo "$headings" | grep -c .)" -lt 3 ]; then
    fail "wave $wave: the ship was seen in fewer than 3 pictures"
  elif [ "$wave" = 20 ]; then
    [ "$turn" -le 15 ] && echo "ok: the view stays still in wave 20" || fail "the view turned by $turn degrees in wave 20"
  else
    [ "$turn" -ge 30 ] && echo "ok: the view turns in wave 22" || fail "the view did not turn in wave 22 (at most $turn degrees)"
  fi
done

next_wave=$((first_wave + 10))
if [ "$chapter" != 12 ]; then
  expect_log "Saving progress: PLANET ($chapter)" 15 "the chapter's end saves the next planet's progress"
  # The trip to the next planet and its story, then the next chapter's first wave: set up, the
  # run ends there (that chapter is the next run's); not in this build, it ends the game.
  if [ "$chapter" = 2 ]; then
    # The chapter map's second leg (16 s) and the split-up scene (75 s), for the picture.
    [ -n "${SHOTS_DIR:-}" ] && { sleep 50; shot "story-split-up"; }
  fi
  if [ "$chapter" -ge 3 ]; then
    # The supernova's blast lasts two or three seconds and the escape's swirl is brief: pictures
    # close together catch them on a busy machine too.
    if [ "$chapter" = 7 ] || [ "$chapter" = 8 ]; then story_pictures "$next_wave" 0.5; else story_pictures "$next_wave"; fi
    span=$((story_end - story_start))
    echo "the story after wave $((next_wave - 1)): $(ls "$work/story" | wc -l) pictures in $span s"
  fi
  if [ "$chapter" = 3 ]; then
    # The wingman-leaves scene (156 s), where the wingman's tan ship stays for minutes (seen in
    # ten pictures, not a passing tan thing), then the chapter map's leg (16 s) with the gold
    # names and marks of the planets, in the last 40 s before the next wave (whose chapter
    # title comes first).
    read -r seen _ < <(story_sightings 0 150 largest 200 77 93 65 80 47 63)
    [ "$seen" -ge 10 ] && echo "ok: the wingman-leaves scene plays (the wingman seen in $seen pictures)" ||
      fail "the wingman was seen in $seen pictures of the story after wave 29, not 10"
    read -r seen _ < <(story_sightings $((span - 40)) "$span" all 150 85 100 65 90 0 25)
    [ "$seen" -ge 1 ] && echo "ok: the chapter map shows the way on before wave $next_wave" ||
      fail "no chapter map was seen before wave $next_wave"
  elif [ "$chapter" = 4 ]; then
    # The chapter map's leg (16 s) with its gold names, then the space-burger scene (57 s), where
    # the burger's orange bun stays in view beside the ship.
    read -r seen _ < <(story_sightings 0 40 all 150 85 100 65 90 0 25)
    [ "$seen" -ge 1 ] && echo "ok: the chapter map shows the way on after wave 39" || fail "no chapter map was seen after wave 39"
    read -r seen first _ < <(story_sightings 16 100 largest 300 80 100 50 70 15 35)
    [ "$seen" -ge 10 ] && echo "ok: the space-burger scene plays (the burger seen in $seen pictures)" ||
      fail "the burger was seen in $seen pictures of the story after wave 39, not 10"
    [ -n "${SHOTS_DIR:-}" ] && [ -n "$first" ] && cp "$work/story/$first" "$SHOTS_DIR/story-space-burger.png"
  elif [ "$chapter" = 5 ]; then
    # The chapter map's leg (16 s) with its gold names, then the egg-city scene (61 s): past the
    # black hole the city's cream egg slides into view for its last 20 s, the swarm pouring out
    # of it at the end (the map's sun, cream too, is gone by 30 s).
    read -r seen _ < <(story_sightings 0 40 all 150 85 100 65 90 0 25)
    [ "$seen" -ge 1 ] && echo "ok: the chapter map shows the way on after wave 49" || fail "no chapter map was seen after wave 49"
    read -r seen _ last < <(story_sightings 30 100 largest 3000 85 100 80 95 70 88)
    [ "$seen" -ge 3 ] && echo "ok: the egg-city scene plays (the city seen in $seen pictures)" ||
      fail "the egg city was seen in $seen pictures of the story after wave 49, not 3"
    [ -n "${SHOTS_DIR:-}" ] && [ -n "$last" ] && cp "$work/story/$last" "$SHOTS_DIR/story-egg-city.png"
  elif [ "$chapter" = 6 ]; then
    # The black-hole entry (118 s): the wingman's tan ship flies beside the ship towards the
    # hole for most of it; the chapter map's leg (16 s) with its gold names; the exit (47 s) in
    # a green haze, in the story's last 45 s before wave 60.
    read -r seen _ < <(story_sightings 10 110 largest 200 77 93 65 80 47 63)
    [ "$seen" -ge 10 ] && echo "ok: the black-hole entry plays (the wingman seen in $seen pictures)" ||
      fail "the wingman was seen in $seen pictures of the black-hole entry, not 10"
    read -r seen _ < <(story_sightings 110 145 all 150 85 100 65 90 0 25)
    [ "$seen" -ge 1 ] && echo "ok: the chapter map shows the way on after the black hole" || fail "no chapter map was seen after the black-hole entry"
    read -r seen _ < <(story_sightings $((span - 45)) "$span" all 4000 5 20 15 35 0 15)
    [ "$seen" -ge 3 ] && echo "ok: the black-hole exit plays (its green haze seen in $seen pictures)" ||
      fail "the exit's green haze was seen in $seen pictures of the story's end, not 3"
  elif [ "$chapter" = 7 ]; then
    # After the trip (some 12 s), the portal flight (13 s), where the ship reaches the green
    # portal's spiral arms; the chapter map's leg (16 s) with its gold names; the supernova
    # (116 s): the orange star big in the view when the camera is at it (some 15 s at first,
    # 10 s at the end), and its white blast in the story's last seconds.
    scene_before_map "the portal flight" "green portal" largest 120 0 25 30 75 0 30
    read -r seen _ < <(story_sightings 40 "$span" largest 3000 80 100 50 80 0 35)
    [ "$seen" -ge 5 ] && echo "ok: the supernova scene plays (the star seen in $seen pictures)" ||
      fail "the orange star was seen in $seen pictures of the supernova scene, not 5"
    read -r seen _ < <(story_sightings $((span - 25)) "$span" largest 30000 90 100 88 100 80 100)
    [ "$seen" -ge 1 ] && echo "ok: the star explodes (its white blast seen in $seen pictures)" ||
      fail "the star's white blast was not seen at the supernova scene's end"
  elif [ "$chapter" = 8 ]; then
    # After the trip (some 12 s), the escape (13 s), where the ship dives into the purple swirl
    # the supernova left; the chapter map's leg (16 s) with its gold names; the return to the
    # chickens' galaxy (48 s), where the planet the chickens pour out of waits ahead of the ship.
    # The swirl is black streaks with violet rims falling in, each for half a second of the
    # game's clock, one added a frame: some thirty at sixty frames a second, their rims one
    # patch, but one or two at the two to four frames a second of a loaded machine (a frame of
    # half a second or more, the longest the game takes, lets none stand), each rim a patch of
    # its own of a thousand pixels or more, where nothing else before the map makes one of 500:
    # its big patches are counted together.
    scene_before_map "the escape" "black swirl" big 1000 8 40 0 15 15 60
    read -r seen first _ < <(story_sightings 40 "$span" largest 800 60 100 55 90 30 70)
    [ "$seen" -ge 10 ] && echo "ok: the return to the chickens' galaxy plays (the planet seen in $seen pictures)" ||
      fail "the chickens' planet was seen in $seen pictures of the return, not 10"
  elif [ "$chapter" = 9 ]; then
    # After the trip (some 12 s), the portal flight (13 s) to the violet portal; the chapter
    # map's leg (16 s) with its gold names; the burger headquarters (133 s), its burgers' orange
    # buns in view for most of it.
    scene_before_map "the portal flight" "violet portal" largest 2000 10 45 0 30 60 100
    read -r seen _ < <(story_sightings 45 "$span" largest 300 80 100 50 70 15 35)
    [ "$seen" -ge 20 ] && echo "ok: the burger headquarters plays (burgers seen in $seen pictures)" ||
      fail "burgers were seen in $seen pictures of the burger headquarters, not 20"
  elif [ "$chapter" = 10 ]; then
    # After the trip (some 12 s), the Milky Way intro (13 s), where the ship flies to the blue
    # portal; the chapter map's leg (16 s) with its gold names; the Milky Way (64 s), its yellow
    # sun in view.
    scene_before_map "the Milky Way intro" "blue portal" largest 2000 0 15 5 45 50 100
    read -r seen first _ < <(story_sightings 40 "$span" largest 3000 75 100 60 90 0 45)
    [ "$seen" -ge 5 ] && echo "ok: the Milky Way plays (its sun seen in $seen pictures)" ||
      fail "the Milky Way's sun was seen in $seen pictures, not 5"
  elif [ "$chapter" = 11 ]; then
    # After the trip (some 12 s), the chapter map's leg (16 s) with its gold names; the solar
    # system (56 s): the camera comes to the green planet, which stays in view, and waits for
    # the egg cannon, whose pink chamber drifts in for the scene's last 25 s.
    read -r seen _ < <(story_sightings 0 40 all 150 85 100 65 90 0 25)
    [ "$seen" -ge 1 ] && echo "ok: the chapter map shows the way on after wave 109" || fail "no chapter map was seen after wave 109"
    read -r seen _ < <(story_sightings 25 "$span" largest 800 50 80 70 92 45 75)
    [ "$seen" -ge 5 ] && echo "ok: the solar system plays (the green planet seen in $seen pictures)" ||
      fail "the green planet was seen in $seen pictures of the solar system scene, not 5"
    read -r seen _ < <(story_sightings 40 "$span" largest 700 45 80 15 45 30 60)
    [ "$seen" -ge 5 ] && echo "ok: the egg cannon drifts into the solar system (seen in $seen pictures)" ||
      fail "the egg cannon was seen in $seen pictures of the solar system scene, not 5"
  elif [ "$chapter" = 2 ]; then
    wait_until 240 wave_set_up "$next_wave"
  fi
  wave_set_up "$next_wave" && echo "ok: after the story the next chapter's first wave, $next_wave, is set up" ||
    fail "after the story wave $next_wave was not set up"
else
  # The last wave won ends the game as a won one, saving no planet; the victory (some 11 s)
  # opens the ending: the wrecked cannon's blast (31 s), the flight home past the Earth (cut
  # short by a click at 75 s, once the Earth is in view), the closing titles with the credits
  # from their 18th second (cut short at 110 s) and the end droid (13 s), after which the
  # session ends.
  expect_log "Finalizing game." 15 "the last wave won ends the game"
  log_has "Saving progress: PLANET (12)" && fail "the won game saved a planet to continue"
  mkdir -p "$work/story"
  story_start=$SECONDS
  clicks=(75 110) next_click=0
  while [ $SECONDS -lt $((story_start + 170)) ] && ! log_has "ContextNetManager::onStateChange(): State=8"; do
    window_picture "story/${SECONDS}_$((story_n += 1))"
    if [ $next_click -lt ${#clicks[@]} ] && [ $((SECONDS - story_start)) -ge "${clicks[$next_click]}" ]; then
      press_button 1
      next_click=$((next_click + 1))
    fi
    sleep 1
  done
  # The wreck's pink chamber in the middle of the view until it blows apart at some 27 s.
  read -r seen first _ < <(story_sightings 10 26 largest 2000 55 100 0 45 30 100)
  read -r gone _ < <(story_sightings 30 42 largest 500 55 100 0 45 30 100)
  [ "$seen" -ge 3 ] && [ "$gone" = 0 ] && echo "ok: the wrecked egg cannon is seen ($seen pictures) and blows apart" ||
    fail "the wrecked cannon was seen in $seen pictures of the first victory screen (not 3), and in $gone after its blast"
  [ -n "${SHOTS_DIR:-}" ] && [ -n "$first" ] && cp "$work/story/$first" "$SHOTS_DIR/ending-victory-1.png"
  read -r seen first _ < <(story_sightings 50 75 largest 4000 0 40 20 60 55 100)
  [ "$seen" -ge 3 ] && echo "ok: the ship flies home past the Earth (seen in $seen pictures)" ||
    fail "the Earth was seen in $seen pictures of the second victory screen, not 3"
  [ -n "${SHOTS_DIR:-}" ] && [ -n "$first" ] && cp "$work/story/$first" "$SHOTS_DIR/ending-victory-2.png"
  read -r seen first _ < <(story_sightings 96 110 many 20 75 100 75 100 75 100)
  [ "$seen" -ge 2 ] && echo "ok: the closing titles show the credits (in $seen pictures)" ||
    fail "the credits were seen in $seen pictures of the closing titles, not 2"
  [ -n "${SHOTS_DIR:-}" ] && [ -n "$first" ] && cp "$work/story/$first" "$SHOTS_DIR/ending-credits.png"
  read -r seen first _ < <(story_sightings 112 123 largest 600 55 85 55 85 55 90)
  [ "$seen" -ge 3 ] && echo "ok: the end droid drifts off (seen in $seen pictures)" ||
    fail "the end droid was seen in $seen pictures of the last screen, not 3"
  [ -n "${SHOTS_DIR:-}" ] && [ -n "$first" ] && cp "$work/story/$first" "$SHOTS_DIR/ending-droid.png"
  expect_log "ContextNetManager::onStateChange(): State=8" 30 "after the ending the session stopped"
  sleep 2  # the Hall of Fame drawn, for the picture
  shot "chapter12-hall-of-fame"
  # Escape leaves the Hall of Fame for the main menu; the start screen then has no game to
  # continue: NEXT starts a new one, reading no savegame.
  press Escape
  wait_for_picture menu 30 main_menu_shown || fail "Escape did not leave the Hall of Fame for the main menu"
  click_at 0 -50
  expect_log "Game type 0 (Single player)" 10 "the start screen after the ending"
  sleep 1  # drawn, for the picture
  shot "chapter12-new-start-screen"
  found=$(grep -c "Found savegame type" "$log")
  click_at 300 -250
  sessions_started() { [ "$(grep -c "ContextNetManager::onStateChange(): State=7" "$log")" -ge 2 ]; }
  wait_until 15 sessions_started && echo "ok: after the ending NEXT starts a new game" || fail "no new game started"
  [ "$(grep -c "Found savegame type" "$log")" = "$found" ] && echo "ok: the won game left no savegame to continue" ||
    fail "a savegame was continued after the won game"
fi
kill -0 "$game_pid" 2>/dev/null || fail "the program ended: $(tail -n 5 "$work/game.out")"

[ $failures -eq 0 ] && echo "all passed" || echo "$failures failure(s)"
[ $failures -eq 0 ]
