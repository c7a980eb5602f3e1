#!/bin/bash
# A screenshot taken in a real window (under a private X server) is byte for byte the one a
# headless run takes, whatever renderer the window is asked to draw with: captures always go
# through the software renderer.
# Usage: window_capture_matches_headless.sh INKGUARD OUT_DIR
set -u
game="$1"
out="$2"
command -v Xvfb >/dev/null || { echo "skipped: Xvfb is not installed"; exit 77; }
rm -rf "$out"
mkdir -p "$out"
display=":$((50 + RANDOM % 200))"
Xvfb "$display" -screen 0 1000x1400x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait 2>/dev/null' EXIT
sleep 1
shot() {  # NAME ARGS...: one run that writes $out/NAME.png at frame 30
  local name="$1"
  shift
  "$@" --frames 30 --screenshot "$out/$name.png" --save-dir "$out/save-$name" \
    >"$out/$name.log" 2>&1 || { echo "the $name run failed"; cat "$out/$name.log"; exit 1; }
}
SDL_VIDEODRIVER=dummy shot headless "$game" --headless
DISPLAY="$display" shot window "$game"
DISPLAY="$display" shot window-gpu "$game" --renderer gpu
DISPLAY="$display" INKGUARD_RENDERER=gpu shot window-env "$game"
for run in window window-gpu window-env; do
  cmp -s "$out/headless.png" "$out/$run.png" || { echo "the $run capture differs"; exit 1; }
done
echo "window and headless captures are the same"
