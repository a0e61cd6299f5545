#!/bin/sh
# Fails, naming the files, when a C++ file of the tree is not as the project's
# .clang-format lays it out. `make format` rewrites them.
set -eu
cd "$(dirname "$0")/.."
files=$(find src tests tools bench -name '*.cpp' -o -name '*.h' | sort)
# shellcheck disable=SC2086
if ! out=$(clang-format --dry-run --Werror $files 2>&1); then
    echo "Not formatted by .clang-format (run 'make format'):" >&2
    printf '%s\n' "$out" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/  \1/p' | sort -u >&2
    exit 1
fi
echo "format: every C++ file is formatted"
