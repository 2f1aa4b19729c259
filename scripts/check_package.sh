#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package of a built tree and checks it as a user's system would take it:
# lintian, Debian's own checker, finds no error or warning in it; dpkg installs it into a
# scratch root, where the program, its desktop entry, its icon at every size, its AppStream
# description (valid to appstreamcli), its man page (naming every option --help lists), its
# copyright, its changelog and its bash completion must be in place; its dependencies must name
# Qt and libimagequant0 and recommend Qt's translations and its Wayland plugin; the desktop
# entry, the AppStream description and the program must name one id; and the command of the
# menu entry must start the program. With SOURCE_DATE_EPOCH set (the test command sets it, and
# BUILD_DIR must have been built with the same), a second build of the program in another folder
# must give the same package, byte for byte.
# Usage: scripts/check_package.sh [BUILD_DIR]  (default: build, the default preset's)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
scratch=$build/package-check
rm -rf "$scratch"
mkdir -p "$scratch"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" >"$scratch/cpack.log" \
    || { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/gaussbell_*.deb)
echo "package: $(basename "$deb"), depends: $(dpkg-deb -f "$deb" Depends)"

fail() {
    echo "package check: $*" >&2
    exit 1
}

dpkg-deb -f "$deb" Depends | grep -q "libqt6widgets6" || fail "Depends does not name Qt Widgets"
dpkg-deb -f "$deb" Depends | grep -q "libimagequant0" || fail "Depends does not name libimagequant0"
dpkg-deb -f "$deb" Depends | grep -q "liblouis20" || fail "Depends does not name liblouis"
dpkg-deb -f "$deb" Depends | grep -q "liblouis-data" \
    || fail "Depends does not name liblouis's braille tables"
dpkg-deb -f "$deb" Recommends | grep -q "qt6-translations-l10n" \
    || fail "Recommends does not name Qt's translations"
dpkg-deb -f "$deb" Recommends | grep -q "qt6-wayland" \
    || fail "Recommends does not name Qt's Wayland plugin"
# Nothing of another package is linked in statically, so there is nothing to name as built using.
[ -z "$(dpkg-deb -f "$deb" Built-Using)" ] || fail "Built-Using names what is not built in"

# No error and no warning: a warning that cannot be fixed is explained in docs/packaging.md
# and named here with --suppress-tags. The notes for information are shown.
lintian --fail-on error,warning --display-info "$deb" >"$scratch/lintian.log" 2>&1 \
    || { cat "$scratch/lintian.log"; fail "lintian finds faults"; }
sed 's/^/lintian: /' "$scratch/lintian.log"

# A dpkg of its own in the scratch root: the package's dependencies are this machine's, so
# only they are waived.
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-not-root --force-depends --force-script-chrootless \
    --log=/dev/null -i "$deb" >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log"; exit 1; }
dpkg --root="$root" -s gaussbell | grep -q "^Status: install ok installed" \
    || fail "dpkg does not list the package as installed"

[ -x "$root/usr/bin/gaussbell" ] || fail "no program at /usr/bin/gaussbell"
id=org.gaussbell.gaussbell
entry=$root/usr/share/applications/$id.desktop
[ -f "$entry" ] || fail "no desktop entry $id.desktop at /usr/share/applications"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qx "Icon=gaussbell" "$entry" || fail "the desktop entry names another icon"
for size in 16 22 24 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/gaussbell.png
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    header=($(od -An -tu1 -j16 -N8 "$icon"))
    width=$(( (header[0] << 24) | (header[1] << 16) | (header[2] << 8) | header[3] ))
    height=$(( (header[4] << 24) | (header[5] << 16) | (header[6] << 8) | header[7] ))
    [ "$width" = "$size" ] && [ "$height" = "$size" ] \
        || fail "the ${size}x${size} icon is ${width}x${height}"
done

docs=$root/usr/share/doc/gaussbell
[ -f "$docs/copyright" ] || fail "no copyright file at /usr/share/doc/gaussbell"
[ -f "$docs/changelog.gz" ] || fail "no changelog at /usr/share/doc/gaussbell"

metainfo=$root/usr/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no AppStream description at /usr/share/metainfo"
appstreamcli validate --no-net "$metainfo" || fail "the AppStream description is not valid"
grep -q "<id>$id</id>" "$metainfo" || fail "the AppStream id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || fail "the AppStream description launches another entry than $id.desktop"
# The app id Wayland compositors match the window to its entry by.
strings -el "$root/usr/bin/gaussbell" | grep -qx "$id" || fail "the program does not name $id as its desktop file"

completion=$root/usr/share/bash-completion/completions/gaussbell
[ -f "$completion" ] || fail "no bash completion at /usr/share/bash-completion/completions"
[ "$(bash -c "source '$completion' && complete -p gaussbell")" = "complete -F _gaussbell gaussbell" ] \
    || fail "the bash completion does not complete gaussbell"

manpage=$root/usr/share/man/man1/gaussbell.1.gz
[ -f "$manpage" ] || fail "no man page at /usr/share/man/man1"
# Every option --help lists must be in the man page, where groff writes a hyphen as \-.
manual=$(zcat "$manpage" | sed 's/\\-/-/g')
options=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/gaussbell" --help 2>/dev/null | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || fail "gaussbell --help lists no options"
for option in $options; do
    grep -q -- "$option" <<<"$manual" || fail "the man page does not name $option"
done
for section in KEYS ENVIRONMENT '"SEE ALSO"'; do
    grep -qx "\.SH $section" <<<"$manual" || fail "the man page has no $section section"
done
# A key paragraph for each row of README's keys table.
rows=$(sed -n '/^### Keys/,/^## /p' README.md | grep -c '^| [^-f]')
keys=$(sed -n '/^\.SH KEYS/,/^\.SH /p' <<<"$manual" | grep -c '^\.TP')
[ "$rows" = "$keys" ] || fail "the man page has $keys keys where README's table has $rows"

# The menu runs the entry's Exec line: with the scratch root's /usr/bin first on the path,
# the program must start and keep running in its message loop until stopped.
command=$(sed -n 's/^Exec=//p' "$entry")
status=0
PATH="$root/usr/bin:$PATH" QT_QPA_PLATFORM=offscreen timeout 5 sh -c "$command" \
    >"$scratch/run.log" 2>&1 || status=$?
[ "$status" = 124 ] || { cat "$scratch/run.log"; fail "'$command' ended with $status instead of running"; }
# The video writer is a module the program loads from beside its libraries: the installed
# program must find it where the package put it.
QT_QPA_PLATFORM=offscreen "$root/usr/bin/gaussbell" --save-animation "$scratch/bell.mp4" \
    || fail "the installed program cannot write a video"
[ -s "$scratch/bell.mp4" ] || fail "the installed program wrote no video"
# So are the WAV encoder and the sound output, loaded at their first use.
QT_QPA_PLATFORM=offscreen "$root/usr/bin/gaussbell" --save-sound "$scratch/bell.wav" \
    || fail "the installed program cannot write a sound"
[ -s "$scratch/bell.wav" ] || fail "the installed program wrote no sound"
for module in gaussbell-window gaussbell-video gaussbell-sound gaussbell-wav gaussbell-svg; do
    ls "$root"/usr/lib/*/gaussbell/$module.so >/dev/null 2>&1 || fail "no module $module.so"
done
# The same sources built again in another folder, at the same SOURCE_DATE_EPOCH, give the same
# package: no folder, time or order of the build goes into it.
reproduced=
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    again=$scratch/again
    cmake --preset release -B "$again" >"$scratch/again.log" 2>&1 \
        && cmake --build "$again" >>"$scratch/again.log" 2>&1 \
        && cpack --config "$again/CPackConfig.cmake" -G DEB -B "$again/package" >>"$scratch/again.log" 2>&1 \
        || { cat "$scratch/again.log"; fail "the second build failed"; }
    cmp "$deb" "$again"/package/gaussbell_*.deb \
        || fail "two builds at SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH give different packages (was $build built whole at that date?)"
    reproduced=", built again in another folder to the same bytes"
fi
# The braille tables come from their own package: the installed program must find them.
QT_QPA_PLATFORM=offscreen "$root/usr/bin/gaussbell" --save-tactile "$scratch/bell.pdf" \
    || fail "the installed program cannot write a tactile picture"
[ -s "$scratch/bell.pdf" ] || fail "the installed program wrote no tactile picture"
echo "package check: lintian clean, installs into a scratch root, all files in place, '$command' starts and writes a video, a sound and a tactile picture$reproduced"
