#!/bin/bash
# Builds the Debian package from an already built tree, unpacks it into a
# scratch root and checks that every file named by the desktop entry and the
# AppStream metadata is there, and nothing else.
#   check_deb.sh BUILD_DIR SOURCE_DIR SCRATCH_DIR
set -euo pipefail
build=$1 source=$2 scratch=$3
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch/out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack did not build the package"; }
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb in $scratch/out"
deb=${debs[0]}

# The dependencies are read from the linked libraries, plus the fonts.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 \
    libqt6charts6 libqrencode4 libsodium23 libsqlite3-0 libzxing2 fonts-sil-andika fonts-noto-color-emoji; do
    [[ ", $depends," == *", $p "* || ", $depends," == *", $p,"* ]] || fail "Depends lacks $p"
done
[ "$(dpkg-deb -f "$deb" Package)" = kalkora2 ] || fail "package name"
# The maintainer: the setting, else the mail contact, else the placeholder.
maintainer=$(dpkg-deb -f "$deb" Maintainer)
echo "Maintainer: $maintainer"
setting=$(sed -n 's/^KALKORA_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")
contact=$(sed -n 's/^KALKORA_MAIL_CONTACT:STRING=//p' "$build/CMakeCache.txt")
contact=${contact#mailto:}
if [ -n "$setting" ]; then
    [ "$maintainer" = "$setting" ] || fail "Maintainer $maintainer is not KALKORA_MAINTAINER=$setting"
elif [[ $contact == *@*.* ]]; then
    [ "$maintainer" = "Kalkora 2 <$contact>" ] || fail "Maintainer $maintainer is not the mail contact $contact"
else
    [ "$maintainer" = "Kalkora 2 <kalkora2@kalkora2.invalid>" ] || fail "Maintainer $maintainer"
fi

root=$scratch/root
dpkg -x "$deb" "$root"
usr=$root/usr

# What the desktop entry names.
desktops=("$usr"/share/applications/*.desktop)
[ ${#desktops[@]} -eq 1 ] && [ -f "${desktops[0]}" ] || fail "expected one desktop entry"
desktop=${desktops[0]}
id=$(basename "$desktop" .desktop)
key() { sed -n "s/^$1=//p" "$desktop" | head -n1; }
exe=$(key Exec | cut -d' ' -f1)
icon=$(key Icon)
[ -x "$usr/bin/$exe" ] || fail "Exec=$exe is not an executable in /usr/bin"
[ "$icon" = "$id" ] || fail "Icon=$icon differs from the application id $id"
expected=("usr/bin/$exe" "usr/share/applications/$id.desktop" "usr/share/icons/hicolor/scalable/apps/$icon.svg")
for size in 16 22 24 32 48 64 128 256 512; do
    png=usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
    [ -f "$root/$png" ] || fail "missing $png"
    # A PNG's width and height are the two big-endian words at bytes 16 and 20.
    read -r w h < <(od -An -tu1 -j16 -N8 "$root/$png" |
        awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "$png is ${w}x${h}"
    expected+=("$png")
done

# What the metadata names.
metainfo=usr/share/metainfo/$id.metainfo.xml
[ -f "$root/$metainfo" ] || fail "missing $metainfo"
expected+=("$metainfo")
tag() { sed -n "s:.*<$1[^>]*>\\([^<]*\\)</$1>.*:\\1:p" "$root/$metainfo"; }
[ "$(tag id)" = "$id" ] || fail "metainfo id $(tag id) differs from $id"
[ "$(tag launchable)" = "$id.desktop" ] || fail "launchable $(tag launchable)"
[ "$(tag binary)" = "$exe" ] || fail "provided binary $(tag binary) differs from Exec=$exe"
[ "$(tag project_license)" = GPL-3.0-or-later ] || fail "licence $(tag project_license)"
# Screenshots are web addresses: under the publishing address when one is set,
# none at all otherwise.
base=$(sed -n 's/^KALKORA_SCREENSHOTS_BASE:STRING=//p' "$build/CMakeCache.txt")
shots=$(tag image)
if [ -z "$base" ]; then
    [ -z "$shots" ] || fail "no publishing address is set, yet the metadata has screenshots: $shots"
    ! grep -q '<screenshot' "$root/$metainfo" || fail "an empty <screenshots> in $metainfo"
else
    [ -n "$shots" ] || fail "no screenshot"
    for url in $shots; do
        path=data/screenshots/${url##*/data/screenshots/}
        [ "$url" = "$base$path" ] || fail "screenshot $url is not under $base"
        [ -f "$source/$path" ] || fail "screenshot $path is not in the source tree"
    done
fi
! grep -q '\.invalid' "$root/$metainfo" || fail "$metainfo names a host that does not exist"

doc=usr/share/doc/kalkora2
grep -q 'GPL-3.0-or-later' "$root/$doc/copyright" || fail "no licence in $doc/copyright"
grep -q '/usr/share/common-licenses/GPL-3' "$root/$doc/copyright" || fail "$doc/copyright does not point to the licence"
# Debian's changelog of a native package, its first entry this very version.
first=$(zcat "$root/$doc/changelog.gz" | head -n1)
[[ $first == "kalkora2 ($(dpkg-deb -f "$deb" Version)) "* ]] || fail "changelog.gz begins with: $first"
[ "$(zcat "$root/$doc/changelog.gz" | sed -n 's/^ -- \(.*>\)  .*/\1/p' | head -n1)" = "$(dpkg-deb -f "$deb" Maintainer)" ] ||
    fail "the changelog is not signed by the package's maintainer"
# The French manual page: how to quit, where the pupils' data are and how to reset them.
man=usr/share/man/man6/kalkora.6.gz
page=$(zcat "$root/$man")
for said in "Ctrl+Q" "Quitter" ".local/share/kalkora/kalkora2" "rm \\-r" "\\-qwindowgeometry"; do
    [[ $page == *"$said"* ]] || fail "$man does not say $said"
done
expected+=("$doc/copyright" "$doc/changelog.gz" "$man" "usr/share/lintian/overrides/kalkora2")

# Nothing more: no tests, no driver, no build leftovers.
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . -type f -o -type l | sed 's:^\./::' | sort) ||
    fail "the package holds other files than those above (< expected, > found)"

# AppStream's own look at the unpacked tree: metadata, desktop entry and icon together.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"
echo "package $(basename "$deb"): ${#expected[@]} files in place"
