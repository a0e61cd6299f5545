#!/bin/bash
# Runs a test program on an X server of its own (Xvfb picks a free display,
# so that tests and other servers running at the same time never meet).
#   run_under_xvfb.sh PROGRAM [ARGUMENTS...]
set -uo pipefail
for tool in Xvfb xdpyinfo; do
    command -v $tool >/dev/null || { echo "FAIL: $tool is missing (Debian packages xvfb and x11-utils; tools/setup.sh installs them)" >&2; exit 1; }
done
scratch=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 1 300); do
    [ -s "$scratch/display" ] && break
    kill -0 $xvfb 2>/dev/null || { echo "FAIL: Xvfb did not start: $(cat "$scratch/xvfb.log")" >&2; exit 1; }
    sleep 0.1
done
[ -s "$scratch/display" ] || { echo "FAIL: Xvfb gave no display after 30 s" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$scratch/display") QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$scratch
# Seen once: a program started at once could not open the display. It
# starts when a client can (and the server, -noreset, does not start over
# when that client leaves).
for _ in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
unset WAYLAND_DISPLAY
"$@"
