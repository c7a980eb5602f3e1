#!/bin/bash
# Plays level 1 in the real game window with the real mouse, under a private X server:
# menu -> PLAY -> LV1 -> a dome drawn over the cat -> the level is won and its stars are saved.
# Usage: window_mouse_play.sh INKGUARD SAVE_DIR
set -u
game="$1"
save="$2"
for tool in Xvfb xdotool; do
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
sleep 1
"$game" --save-dir "$save" >"$save/game.log" 2>&1 &
game_pid=$!
window=""
for _ in $(seq 50); do
  window=$(xdotool search --name inkguard 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "the game window never appeared"; cat "$save/game.log"; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
# Design coordinates (720 x 1280, from the top left) to screen pixels.
at() { echo "$((X + $1 * WIDTH / 720)) $((Y + $2 * HEIGHT / 1280))"; }
xdotool mousemove $(at 360 780) click 1   # PLAY
sleep 1
xdotool mousemove $(at 110 260) click 1   # LV1
sleep 2
first=1
for p in 210,1010 211,980 217,951 226,923 238,898 253,875 271,856 291,840 313,829 336,822 \
         360,820 383,822 406,829 428,840 448,856 466,875 481,898 493,923 502,951 508,980 510,1010; do
  xdotool mousemove $(at "${p%,*}" "${p#*,}")
  if [ "$first" = 1 ]; then xdotool mousedown 1; first=0; fi
  sleep 0.05
done
xdotool mouseup 1
# The countdown runs 5 s, the end screen follows 0.8 s later; the stars are saved by then.
for _ in $(seq 60); do
  grep -q '"Level1"' "$save/save.json" 2>/dev/null && { echo "level 1 won and saved"; exit 0; }
  sleep 0.25
done
echo "level 1 was not won: no stars saved"
tail -20 "$save/game.log"
exit 1
