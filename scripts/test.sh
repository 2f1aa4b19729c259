#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the documentation and the tree agree, then builds gaussbell and passes every
# test: the optimised build and its suite, the program alone as a packager builds it and its
# Debian package installed into a scratch root, the core under valgrind, a bounded fuzz run of
# the size control's text reading, the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the project built with clang, the core with double as its widest
# type, and the core, the memory question and the text reading built for Windows and tested
# under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

echo "== The tree as its documentation names it"
scripts/check_tree.py

echo "== Every text a user reads or hears has its translation"
scripts/translations.sh check

export QT_QPA_PLATFORM=offscreen

echo "== Optimised build"
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default -j2

echo "== The program alone, as a packager builds it, and its Debian package"
# Tests off, and GoogleTest and Google Benchmark hidden from CMake: the program needs Qt, giflib
# and libwebp only.
# At the date of the changelog's last entry, as Debian's package builds take it: the package
# check builds the program again in another folder and must get the same package. Qt's rcc
# writes the date into the resources, and a build tree made at another date (or none) would
# keep its resources as they were: such a tree is made anew.
SOURCE_DATE_EPOCH=$(date -d "$(sed -n 's/^ -- .*>  //p' packaging/changelog | head -n 1)" +%s)
export SOURCE_DATE_EPOCH
if [ "$(cat build-release/source-date-epoch 2>/dev/null)" != "$SOURCE_DATE_EPOCH" ]; then
    rm -rf build-release
fi
cmake --preset release >/dev/null
echo "$SOURCE_DATE_EPOCH" >build-release/source-date-epoch
cmake --build --preset release
scripts/check_package.sh build-release
unset SOURCE_DATE_EPOCH

echo "== The core under valgrind memcheck"
# valgrind computes x87 long double in 64 bits, so the bit-exact values of the
# CorrectlyRounded suite cannot hold there, and it aborts on a failed allocation
# instead of throwing std::bad_alloc; everything else runs.
valgrind --quiet --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite,indirect \
    build/tests/core/core_tests --gtest_brief=1 --gtest_filter='-CorrectlyRounded.*:AllocationFailure.*'

echo "== Fuzzing the size control's text reading for 60 s"
mkdir -p build-fuzz
if ! scripts/fuzz.sh 60 >build-fuzz/fuzz.log 2>&1; then
    tail -n 60 build-fuzz/fuzz.log
    echo "fuzzing found a fault; the input is in build-fuzz/findings/" >&2
    exit 1
fi
grep -E "^stat::number_of_executed_units|^Done" build-fuzz/fuzz.log || true

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
# Leak checking runs without suppressions: nothing leaks, in Qt's libraries either. The
# init-order checks guard the module-level state (Form1, Grid) against static initialisers.
ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1:strict_init_order=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --preset sanitize -j2

echo "== clang, warnings as errors"
cmake --preset clang >/dev/null
cmake --build --preset clang
ctest --preset clang -j2

echo "== The core with double as its widest type"
cmake --preset widest-double >/dev/null
cmake --build --preset widest-double
ctest --preset widest-double -j2

echo "== The core for Windows (mingw-w64), tested under wine with no drive on the Linux root"
cmake --preset windows-core >/dev/null
cmake --build --preset windows-core
status=0
ctest --preset windows-core -j2 || status=$?
WINEPREFIX=$PWD/build-mingw/wineprefix wineserver -k 2>/dev/null || true
exit $status
