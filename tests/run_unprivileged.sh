#!/bin/sh
# Runs a test executable with the rights of an ordinary account. As root, file
# permissions do not stop reads or writes, so tests of what a pupil's account
# meets there would prove nothing: root runs them as nobody, on a copy of the
# executable in a scratch folder that nobody owns.
#   run_unprivileged.sh EXECUTABLE [ARGS...]
set -eu
exe=$1
shift
if [ "$(id -u)" -ne 0 ]; then
    exec "$exe" "$@"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$exe" "$scratch/"
chown -R nobody "$scratch"
HOME=$scratch TMPDIR=$scratch setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups \
    "$scratch/$(basename "$exe")" "$@"
