#!/bin/bash
# The running window is tied to its desktop entry, as docks and task switchers
# see it: WM_CLASS matches StartupWMClass, the window names the entry's file
# and carries the game's icon. Asked for a window larger than the screen, the
# game keeps it on the screen and says so. Starts its own Xvfb.
#   window_identity.sh KALKORA DESKTOP_FILE SCRATCH_DIR
set -uo pipefail
exe=$1 desktop=$2 scratch=$3
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in xprop xwininfo xdpyinfo Xvfb; do
    command -v $tool >/dev/null || fail "$tool is missing (Debian packages x11-utils and xvfb; tools/setup.sh installs them)"
done

rm -rf "$scratch"
mkdir -p "$scratch/data"
# Xvfb writes the display number it found free once it listens.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
pid=
trap 'kill $pid $xvfb 2>/dev/null; wait $pid $xvfb 2>/dev/null' EXIT
for _ in $(seq 1 300); do
    [ -s "$scratch/display" ] && break
    kill -0 $xvfb 2>/dev/null || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
    sleep 0.1
done
[ -s "$scratch/display" ] || fail "Xvfb gave no display after 30 s"
export DISPLAY=:$(head -n1 "$scratch/display")
# Seen once: the game, started at once, could not open the display. It
# starts when a client can (and the server, -noreset, does not start over
# when that client leaves).
for _ in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
# The window is looked for on X11, whatever platform the caller chose.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# The pupils' data of this run stay in the scratch folder.
XDG_DATA_HOME=$scratch/data "$exe" -qwindowgeometry 4000x3000 2>"$scratch/stderr" &
pid=$!

# The game's own window is the one that carries a WM_CLASS.
win=
for _ in $(seq 1 600); do
    win=$(xwininfo -root -tree | awk '/"Kalkora 2": \("/ { print $1; exit }')
    [ -n "$win" ] && break
    kill -0 $pid 2>/dev/null || fail "the game left before showing its window: $(cat "$scratch/stderr")"
    sleep 0.1
done
[ -n "$win" ] || fail "no window after 60 s"

value() { xprop -id "$win" "$1" | sed -n 's/^[^=]*= //p'; }
id=$(basename "$desktop" .desktop)
startup=$(sed -n 's/^StartupWMClass=//p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -n "$startup" ] || fail "$desktop has no StartupWMClass"
[ "$icon" = "$id" ] || fail "Icon=$icon differs from the entry's name $id"

wmclass=$(value WM_CLASS)
[[ $wmclass == *", \"$startup\"" ]] || fail "WM_CLASS $wmclass: its class is not StartupWMClass=$startup"
for property in _KDE_NET_WM_DESKTOP_FILE _GTK_APPLICATION_ID; do
    [ "$(value $property)" = "\"$id\"" ] || fail "$property = $(value $property), not \"$id\""
done
# The icon is there in the sizes a dock and a task switcher draw.
icons=$(xprop -id "$win" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
for size in 32 64; do
    [[ $icons == *"Icon ($size x $size)"* ]] || fail "_NET_WM_ICON lacks a ${size}x$size icon: ${icons:-none}"
done

# 4000x3000 on a 1366x768 screen: cut to the screen, and said.
read -r w h < <(xwininfo -id "$win" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
[ "$w" = 1366 ] && [ "$h" = 768 ] || fail "the window is ${w}x$h on a 1366x768 screen"
grep -q "la fenêtre 4000x3000 ne tient pas sur l'écran (1366x768) : elle est ramenée à 1366x768" "$scratch/stderr" ||
    fail "nothing said about the size: $(cat "$scratch/stderr")"
echo "window $win: WM_CLASS $wmclass, desktop file $id, icons $icons, ${w}x$h"
