#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program of the build under wine, as CMake's emulator for the Windows cross
# build: wine-run.sh PROGRAM.exe [ARGUMENTS...]. No drive is mapped to the Linux root, so the
# program cannot read /proc or any other Linux file by accident: it is copied into the
# prefix's C: drive and runs from there. The prefix is made on first use, beside the build
# (the folder with CMakeCache.txt), or at WINEPREFIX when that is set.
set -euo pipefail
program=$(realpath "$1")
shift

if [ -z "${WINEPREFIX:-}" ]; then
    build=$(dirname "$program")
    while [ ! -f "$build/CMakeCache.txt" ]; do
        [ "$build" != / ] || { echo "wine-run.sh: $program is not in a build folder" >&2; exit 2; }
        build=$(dirname "$build")
    done
    export WINEPREFIX=$build/wineprefix
fi
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64

# One boot even when ctest starts several programs at once.
exec 9>"$WINEPREFIX.lock"
flock 9
if [ ! -f "$WINEPREFIX/.gaussbell-ready" ]; then
    rm -rf "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1
    wineserver --wait
    rm -f "$WINEPREFIX/dosdevices/z:"
    touch "$WINEPREFIX/.gaussbell-ready"
fi
flock -u 9

# The copy under a name of its own first, so that programs started at once never run a
# half-written file.
folder=$WINEPREFIX/drive_c/gaussbell
mkdir -p "$folder"
name=$(basename "$program")
cp "$program" "$folder/$name.$$"
mv -f "$folder/$name.$$" "$folder/$name"
cd "$folder"
exec wine "C:\\gaussbell\\$name" "$@"
