#!/bin/sh
# The two set-up commands of the README, runnable on a fresh Debian 12 machine
# (even one without make):
#   ./dev.sh run [ARGS...]   install what is missing, build and start the game
#   ./dev.sh test            install what is missing, build (benchmarks included,
#                            warnings fail) and run every test
#   ./dev.sh bench           build the Release tree (warnings fail) and run the benchmarks
#   ./dev.sh package         build the Debian package (build/release/package/)
set -eu
cd "$(dirname "$0")"
./tools/setup.sh
what="${1:-}"
[ $# -gt 0 ] && shift
case "$what" in
run) exec make --no-print-directory run ARGS="$*" ;;
test) exec make --no-print-directory test ;;
bench) exec make --no-print-directory bench ;;
package) exec make --no-print-directory package ;;
*)
    echo "usage: ./dev.sh run [ARGS...] | test | bench | package" >&2
    exit 2
    ;;
esac
