#!/bin/sh
# Every include of a layer's files names a folder that layer may use.
#   check_layers.sh SRC_DIR LAYER_ROOTS
# LAYER_ROOTS is where the build made each layer's include root (a folder of
# links to what it may use) and NAME.folders (its own folders). The compiler
# already refuses a wrong include in a file the layer compiles; this finds one
# in a header that only a higher layer's files include.
set -eu
src=$1
roots=$2
status=0
found=0
for list in "$roots"/*.folders; do
    [ -e "$list" ] || continue
    found=1
    layer=$(basename "$list" .folders)
    root=$roots/$layer
    while IFS= read -r folder; do
        [ -n "$folder" ] || continue
        for file in "$src/$folder"/*.cpp "$src/$folder"/*.h; do
            [ -e "$file" ] || continue
            # "dir/name.h" includes only: a bare name is the build's own (liens_settings.h)
            # or a sibling, which the layer may use anyway.
            grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/[^"]*"' "$file" |
                sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1 \2/' >"${TMPDIR:-/tmp}/layers.$$" || true
            while read -r line path; do
                case "/$path/" in
                */../* | */./*)
                    echo "${file#"$src"/}:$line: includes \"$path\": write includes from src/, without ./ or ../"
                    status=1
                    continue
                    ;;
                esac
                if [ ! -e "$root/$path" ]; then
                    echo "${file#"$src"/}:$line: includes \"$path\", which layer $layer may not use" \
                        "(it sees $(cd "$root" && find . -mindepth 1 -maxdepth 2 -type l | sed 's|^\./||' |
                            sort | tr '\n' ' ' | sed 's/ $//'))"
                    status=1
                fi
            done <"${TMPDIR:-/tmp}/layers.$$"
        done
    done <"$list"
done
rm -f "${TMPDIR:-/tmp}/layers.$$"
if [ "$found" = 0 ]; then
    echo "no layers under $roots: configure the build first"
    exit 1
fi
exit $status
