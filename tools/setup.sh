#!/bin/sh
# Installs the Debian packages the game, its tests and its tools need.
# Does nothing (in well under a second) when they are all there.
set -eu

PACKAGES="build-essential cmake ninja-build pkg-config make clang-format
qt6-base-dev qt6-svg-dev qt6-multimedia-dev qt6-charts-dev libqt6opengl6-dev
libxkbcommon-dev libqrencode-dev libsodium-dev libsqlite3-dev libzxing-dev
libgtest-dev libgmock-dev googletest libbenchmark-dev
fonts-sil-andika fonts-noto-color-emoji
xvfb xauth zbar-tools
librsvg2-bin desktop-file-utils appstream dpkg-dev file lld
lintian x11-utils libxcb1-dev libxcb-shm0-dev libx11-dev libxtst-dev python3"

missing=""
for p in $PACKAGES; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing="$missing $p"
done

[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1; then
  SUDO="sudo"
else
  echo "These packages are missing and neither root nor sudo is available:$missing" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
