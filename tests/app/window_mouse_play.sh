#!/bin/bash
# Plays the game in the real window with the real mouse, under a private X server, and keeps a
# screenshot of every screen it passes: menu -> PLAY -> LV1 -> a dome drawn over the cat -> the
# level is won and its stars are saved (the win popup) -> back to the menu -> store -> six
# rewarded ads for coins (the first one's screen once rewarded) -> one skin unlocked for 300 of
# them (the new-skin popup) -> that skin selected. The save must then hold what the player did:
# the stars, no coins left, the bought skin selected.
# Usage: window_mouse_play.sh INKGUARD SAVE_DIR
# The screenshots are SAVE_DIR/*.png, named after the screens.
# Nothing waits by the clock: each step waits, up to a generous limit, for what shows that the
# game has followed (the window's picture, a service call, a save file).
set -u
game="$1"
save="$2"
shots="$save"
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
rm -rf "$save"
mkdir -p "$save"
display=":$((50 + RANDOM % 200))"
Xvfb "$display" -screen 0 1000x1400x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY="$display"
cleanup() { kill "$game_pid" "$xvfb" 2>/dev/null; wait 2>/dev/null; }
game_pid=0
trap cleanup EXIT
fail() {
  echo "$1"
  tail -20 "$save/game.log"
  exit 1
}
wait_for() {  # SECONDS WHAT COMMAND...: polls COMMAND until it succeeds, fails after SECONDS
  local end=$((SECONDS + $1)) what="$2"
  shift 2
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || fail "waited in vain for $what"
    sleep 0.05
  done
}
wait_for 20 "the X server" xdotool getmouselocation
"$game" --save-dir "$save" >"$save/game.log" 2>&1 &
game_pid=$!
window=""
found_window() {
  window=$(xdotool search --onlyvisible --name inkguard 2>/dev/null | head -1)
  [ -n "$window" ]
}
wait_for 20 "the game window" found_window
# What the window shows, as a digest: equal digests are the same picture.
picture() { import -window "$window" -depth 8 rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }
at_rest() {  # the same picture twice in a row: nothing moves
  local a b
  a=$(picture)
  b=$(picture)
  [ -n "$a" ] && [ "$a" = "$b" ] && [ "$a" = "$(picture)" ]
}
differs_from() { [ "$(picture)" != "$1" ]; }
wait_for 30 "the first screen to come to rest" at_rest
eval "$(xdotool getwindowgeometry --shell "$window")"
# Design coordinates (720 x 1280, from the top left) to screen pixels.
at() { echo "$((X + $1 * WIDTH / 720)) $((Y + $2 * HEIGHT / 1280))"; }
click() {  # X Y: a click at design coordinates, once the screen has followed it and is at rest
  local before
  before=$(picture)
  xdotool mousemove $(at "$1" "$2") click 1
  wait_for 30 "the screen to follow the click at $1,$2" differs_from "$before"
  wait_for 30 "the screen after the click at $1,$2 to come to rest" at_rest
}
count() {  # FILE TEXT: how many lines of the save folder's FILE hold TEXT
  local n
  n=$(grep -cF -- "$2" "$save/$1" 2>/dev/null)
  echo "${n:-0}"
}
more_than() { [ "$(count "$1" "$2")" -gt "$3" ]; }  # FILE TEXT N
shot() {  # NAME: what the window shows now, as $shots/NAME.png
  import -window "$window" "$shots/$1.png" || fail "the $1 screenshot could not be taken"
}
# The game writes as it goes: the stars and the skins to save.json, the coins to settings.json.
# skins (from save.json) prints the skins' states by name, one "NAME STATE" a line.
read_json() {  # FILE PYTHON-EXPRESSION on the file's object `s`
  python3 -c "import json,sys; s=json.load(open(sys.argv[1])); print($2)" "$save/$1" 2>/dev/null
}
coins() {
  local c
  c=$(read_json settings.json "s.get('Coins', 0)")
  echo "${c:-0}"
}
skins() {
  read_json save.json "'\\n'.join(k + ' ' + str(v) for m in s.values() if isinstance(m, dict) and 'SkinCat' in m for k, v in m.items())"
}
shot menu
click 360 780   # PLAY
click 110 260   # LV1
# Each sample of the stroke moves the pointer once the line has followed the last one.
first=1
for p in 210,1010 211,980 217,951 226,923 238,898 253,875 271,856 291,840 313,829 336,822 \
         360,820 383,822 406,829 428,840 448,856 466,875 481,898 493,923 502,951 508,980 510,1010; do
  before=$(picture)
  xdotool mousemove $(at "${p%,*}" "${p#*,}")
  if [ "$first" = 1 ]; then
    xdotool mousedown 1
    first=0
  else
    wait_for 10 "the line to reach $p" differs_from "$before"
  fi
done
xdotool mouseup 1
shot level
# The countdown runs 5 s, the end screen follows 0.8 s later; the stars are saved by then.
stars_saved() { [ -n "$(read_json save.json "s.get('Level1', '')")" ]; }
wait_for 30 "level 1's stars in save.json" stars_saved
[ "$(read_json save.json "s.get('Level1', 0)")" -ge 1 ] || fail "level 1 was not won: no stars saved"
echo "level 1 won and saved"
wait_for 30 "level 1 to be reported complete" more_than service_events.jsonl \
  '["type","Completed"],["environment","Levels"],["stage","Level1"]' 0
wait_for 30 "the win popup to come to rest" at_rest
shot win
click 360 840   # NEXT: level 2 starts
wait_for 30 "level 2 to start" more_than service_events.jsonl \
  '["type","Started"],["environment","Levels"],["stage","Level2"]' 0
click 640 75    # CLOSE: the levels
click 110 70    # BACK: the menu
click 360 940   # STORE
shot store_locked
# An ad loads again after the last one closed; a "more" before that only logs that it is not
# ready, so each 50 coins is asked for until it came.
ad_answered() {  # SHOWN NOT-READY: the ad showed, or the game logged that it was not ready
  more_than service_events.jsonl '"call":"Show","args":[["format","Rewarded"]' "$1" ||
    more_than game.log "Rewarded ad is not ready yet." "$2"
}
coins_reached() { [ "$(coins)" -ge "$1" ]; }
for want in 50 100 150 200 250 300; do
  for _ in 1 2 3 4 5 6 7 8; do
    coins_reached "$want" && break
    shown=$(count service_events.jsonl '"call":"Show","args":[["format","Rewarded"]')
    refused=$(count game.log "Rewarded ad is not ready yet.")
    xdotool mousemove $(at 650 70) click 1  # the coins panel's "+50": the rewarded ad's screen
    wait_for 30 "the rewarded ad or the word that it is not ready" ad_answered "$shown" "$refused"
    more_than service_events.jsonl '"call":"Show","args":[["format","Rewarded"]' "$shown" || continue
    wait_for 30 "the rewarded ad's screen to come to rest" at_rest
    rewarded=$(count service_events.jsonl '"call":"Reward"')
    closed=$(count service_events.jsonl '"call":"Closed","args":[["format","Rewarded"]')
    xdotool mousemove $(at 360 850) click 1  # GET REWARD
    wait_for 30 "the reward" more_than service_events.jsonl '"call":"Reward"' "$rewarded"
    wait_for 30 "the rewarded ad's screen to come to rest" at_rest
    [ -f "$shots/ad_rewarded.png" ] || shot ad_rewarded
    xdotool mousemove $(at 360 1050) click 1  # CLOSE
    wait_for 30 "the ad to close" more_than service_events.jsonl \
      '"call":"Closed","args":[["format","Rewarded"]' "$closed"
    wait_for 30 "$want coins" coins_reached "$want"
  done
  [ "$(coins)" = "$want" ] || fail "the rewarded ads gave $(coins) coins, not $want"
done
wait_for 30 "the store to come to rest" at_rest
echo "six rewarded ads gave 300 coins"
click 360 1140  # UNLOCK 300
shot new_skin_popup
click 360 880   # OK
shot store_unlocked
[ "$(coins)" = 0 ] || fail "the unlock left $(coins) coins, not 0"
# Locked 0, unlocked 1, selected 2; the cards stand in the skins' order, three a row.
order=(SkinCat SkinBear SkinBunny SkinFrog SkinDevil SkinAlien SkinChick SkinPanda)
bought=$(skins | awk '$2 == 1 && $1 != "SkinCat" {print $1}')
[ "$(echo "$bought" | wc -w)" = 1 ] || fail "the unlock did not unlock exactly one skin: $(skins)"
card=-1
for i in "${!order[@]}"; do [ "${order[$i]}" = "$bought" ] && card=$i; done
[ "$card" -ge 0 ] || fail "$bought has no card in the store"
click $((140 + card % 3 * 220)) $((400 + card / 3 * 256))
shot store_selected
[ "$(skins | awk '$2 == 2 {print $1}')" = "$bought" ] || fail "$bought was not selected: $(skins)"
[ "$(skins | awk '$1 == "SkinCat" {print $2}')" = 1 ] || fail "the cat was not deselected: $(skins)"
echo "$bought unlocked for 300 coins and selected"
