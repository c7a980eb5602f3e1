#!/bin/bash
# Plays the game in the real window with the real mouse, under a private X server, and keeps a
# screenshot of every screen it passes: menu -> PLAY -> LV1 -> a dome drawn over the cat -> the
# level is won and its stars are saved (the win popup) -> back to the menu -> store -> six
# rewarded ads for coins (the first one's screen once rewarded) -> one skin unlocked for 300 of
# them (the new-skin popup) -> that skin selected. The save must then hold what the player did:
# the stars, no coins left, the bought skin selected.
# Usage: window_mouse_play.sh INKGUARD SAVE_DIR
# The screenshots are SAVE_DIR/*.png, named after the screens.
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
sleep 1
"$game" --save-dir "$save" >"$save/game.log" 2>&1 &
game_pid=$!
window=""
for _ in $(seq 50); do
  window=$(xdotool search --name inkguard 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || fail "the game window never appeared"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
# Design coordinates (720 x 1280, from the top left) to screen pixels.
at() { echo "$((X + $1 * WIDTH / 720)) $((Y + $2 * HEIGHT / 1280))"; }
click() {  # X Y [SECONDS]: a click at design coordinates, then a pause for the screen to follow
  xdotool mousemove $(at "$1" "$2") click 1
  sleep "${3:-0.5}"
}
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
click 360 780 1   # PLAY
click 110 260 2   # LV1
first=1
for p in 210,1010 211,980 217,951 226,923 238,898 253,875 271,856 291,840 313,829 336,822 \
         360,820 383,822 406,829 428,840 448,856 466,875 481,898 493,923 502,951 508,980 510,1010; do
  xdotool mousemove $(at "${p%,*}" "${p#*,}")
  if [ "$first" = 1 ]; then xdotool mousedown 1; first=0; fi
  sleep 0.05
done
xdotool mouseup 1
sleep 0.5
shot level
# The countdown runs 5 s, the end screen follows 0.8 s later; the stars are saved by then.
for _ in $(seq 60); do
  [ -n "$(read_json save.json "s.get('Level1', '')")" ] && break
  sleep 0.25
done
[ "$(read_json save.json "s.get('Level1', 0)")" -ge 1 ] || fail "level 1 was not won: no stars saved"
echo "level 1 won and saved"
sleep 1
shot win
click 360 840 1.5 # NEXT: level 2 starts
click 640 75 1    # CLOSE: the levels
click 110 70 1    # BACK: the menu
click 360 940 1   # STORE
shot store_locked
# An ad loads again after the last one closed; a "more" before that only logs that it is not
# ready, so each 50 coins is asked for until it came.
for want in 50 100 150 200 250 300; do
  for _ in 1 2 3 4; do
    [ "$(coins)" -ge "$want" ] && break
    click 650 70 0.7   # the coins panel's "+50": the rewarded ad's screen
    click 360 850 0.3  # GET REWARD
    [ -f "$shots/ad_rewarded.png" ] || shot ad_rewarded
    click 360 1050 0.6 # CLOSE
  done
  [ "$(coins)" = "$want" ] || fail "the rewarded ads gave $(coins) coins, not $want"
done
echo "six rewarded ads gave 300 coins"
click 360 1140 1  # UNLOCK 300
shot new_skin_popup
click 360 880 1   # OK
shot store_unlocked
[ "$(coins)" = 0 ] || fail "the unlock left $(coins) coins, not 0"
# Locked 0, unlocked 1, selected 2; the cards stand in the skins' order, three a row.
order=(SkinCat SkinBear SkinBunny SkinFrog SkinDevil SkinAlien SkinChick SkinPanda)
bought=$(skins | awk '$2 == 1 && $1 != "SkinCat" {print $1}')
[ "$(echo "$bought" | wc -w)" = 1 ] || fail "the unlock did not unlock exactly one skin: $(skins)"
card=-1
for i in "${!order[@]}"; do [ "${order[$i]}" = "$bought" ] && card=$i; done
[ "$card" -ge 0 ] || fail "$bought has no card in the store"
click $((140 + card % 3 * 220)) $((400 + card / 3 * 256)) 1
shot store_selected
[ "$(skins | awk '$2 == 2 {print $1}')" = "$bought" ] || fail "$bought was not selected: $(skins)"
[ "$(skins | awk '$1 == "SkinCat" {print $2}')" = 1 ] || fail "the cat was not deselected: $(skins)"
echo "$bought unlocked for 300 coins and selected"
