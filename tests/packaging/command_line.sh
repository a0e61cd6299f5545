#!/bin/bash
# kalkora --help and --version answer in French and leave with status 0 before
# any window: the platform is set to one that does not exist, so reaching Qt's
# display set-up would fail.
#   command_line.sh KALKORA VERSION
set -uo pipefail
exe=$1 version=$2
status=0
check() { # args... -- expected texts...
    local args=() wants=()
    while [ "$1" != -- ]; do args+=("$1"); shift; done
    shift
    wants=("$@")
    local out rc
    out=$(QT_QPA_PLATFORM=no-such-platform DISPLAY= WAYLAND_DISPLAY= "$exe" "${args[@]}" 2>&1)
    rc=$?
    if [ $rc -ne 0 ]; then
        echo "FAIL: kalkora ${args[*]} left with $rc: $out"
        status=1
        return
    fi
    for w in "${wants[@]}"; do
        if [[ $out != *"$w"* ]]; then
            echo "FAIL: kalkora ${args[*]} does not say \"$w\":"
            echo "$out"
            status=1
        fi
    done
}
check --help -- "Utilisation : kalkora" "--version" "-qwindowgeometry" "Qt"
check -h -- "Utilisation : kalkora"
# Qt's own options do not hide the help.
check -qwindowgeometry 1366x768 --help -- "Utilisation : kalkora"
check --version -- "Kalkora 2, version $version" "GPL"
check -v -- "Kalkora 2, version $version"
exit $status
