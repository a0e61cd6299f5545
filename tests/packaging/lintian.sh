#!/bin/bash
# Debian's own check of the package that packaging.deb built: nothing at
# warning level or above, every hint shown.
#   lintian.sh DEB_DIR
set -uo pipefail
command -v lintian >/dev/null || { echo "FAIL: lintian is missing (tools/setup.sh installs it)" >&2; exit 1; }
debs=("$1"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one .deb in $1" >&2; exit 1; }
# Root is warned against, not refused; the warning says nothing of the package.
lintian -EvIL +pedantic --fail-on error,warning "${debs[0]}" 2> >(grep -v 'running with root privileges' >&2)
