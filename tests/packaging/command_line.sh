#!/bin/bash
# kalkora --help and --version answer in French and leave with status 0 before
# any window: the platform is set to one that does not exist, so reaching Qt's
# display set-up would fail. A mistake on the command line is said on stderr
# with the usage (status 2); no usable display is said in one French line
# (status 1), never by Qt's abort.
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
check --help -- "Ctrl+Q" "Quitter"

# refused STATUS ENV -- ARGS... -- expected stderr texts...: the status, an
# empty stdout, and the texts on stderr.
refused() {
    local want=$1 env=$2
    shift 3
    local args=()
    while [ "$1" != -- ]; do args+=("$1"); shift; done
    shift
    local out err rc
    err=$(mktemp)
    out=$(env -u WAYLAND_DISPLAY $env "$exe" "${args[@]}" 2>"$err")
    rc=$?
    local said
    said=$(cat "$err")
    rm -f "$err"
    if [ $rc -ne "$want" ]; then
        echo "FAIL: kalkora ${args[*]} ($env) left with $rc, not $want: $said"
        status=1
    fi
    if [ -n "$out" ]; then
        echo "FAIL: kalkora ${args[*]} wrote on stdout: $out"
        status=1
    fi
    for w in "$@"; do
        if [[ $said != *"$w"* ]]; then
            echo "FAIL: kalkora ${args[*]} ($env) does not say \"$w\" on stderr:"
            echo "$said"
            status=1
        fi
    done
    if [ "$want" = 1 ] && [ "$(printf '%s\n' "$said" | wc -l)" != 1 ]; then
        echo "FAIL: kalkora ${args[*]} ($env) says more than one line:"
        echo "$said"
        status=1
    fi
}
# Mistakes are answered before any display is looked for.
nodisplay="QT_QPA_PLATFORM=no-such-platform DISPLAY="
refused 2 "$nodisplay" -- --fullscreen -- "option inconnue « --fullscreen »" "Utilisation : kalkora"
refused 2 "$nodisplay" -- partie.sqlite -- "argument inattendu « partie.sqlite »" "Utilisation : kalkora"
refused 2 "$nodisplay" -- -qwindowgeometry 0x0 -- "« 0x0 » est refusée" "Utilisation : kalkora"
refused 2 "$nodisplay" -- -platform -- "« -platform » attend une valeur"
# No display: over ssh, a display that is not there, a platform that does not exist.
refused 1 "DISPLAY= QT_QPA_PLATFORM=" -- -- "aucun écran utilisable (DISPLAY n'est pas défini)"
refused 1 "DISPLAY=:999 QT_QPA_PLATFORM=" -- -- "aucun écran utilisable (écran « :999 »)"
refused 1 "DISPLAY= QT_QPA_PLATFORM=" -- -display :998 -- "aucun écran utilisable (écran « :998 »)"
refused 1 "QT_QPA_PLATFORM=" -- -platform nonexistent -- "aucun écran utilisable (système d'affichage « nonexistent »)"
exit $status
