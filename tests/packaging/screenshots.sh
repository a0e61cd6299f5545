#!/bin/bash
# The AppStream screenshots still show the game as it looks: the scenario that
# takes them is played again and each picture compared with the committed one.
# The metadata names only pictures that the scenario takes.
#   screenshots.sh DRIVER COMPARE SOURCE_DIR SCRATCH_DIR
set -uo pipefail
driver=$1 compare=$2 source=$3 scratch=$4
shots=$source/data/screenshots
rm -rf "$scratch"
mkdir -p "$scratch"
(cd "$scratch" && "$driver" "$shots/take.scn") || { echo "FAIL: the scenario did not play" >&2; exit 1; }
mapfile -t names < <(sed -n 's/^shot \([^ ]*\.png\)$/\1/p' "$shots/take.scn")
[ ${#names[@]} -gt 0 ] || { echo "FAIL: take.scn takes no picture" >&2; exit 1; }
status=0
for listed in $(sed -n 's:.*data/screenshots/\([^<]*\.png\)</image>.*:\1:p' "$source/data/org.kalkora.kalkora2.metainfo.xml.in"); do
    [[ " ${names[*]} " == *" $listed "* ]] || { echo "FAIL: the metadata names $listed, which take.scn does not take"; status=1; }
done
if ! "$compare" "$shots" "$scratch" "${names[@]}"; then
    echo "The game no longer looks like data/screenshots/: look at $scratch, and if it is right,"
    echo "retake them with: cmake --build BUILD_DIR --target screenshots"
    status=1
fi
exit $status
