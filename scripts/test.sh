#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the documentation and the tree agree, then builds gaussbell and passes every
# test: the optimised build and its suite, the core under valgrind, a bounded fuzz run of the
# size control's text reading beside the program alone as a packager builds it and its Debian
# package installed into a scratch root, the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the project built with clang, the core with double as its widest
# type, and the core, the memory question and the text reading built for Windows and tested
# under wine. At the end it prints how long each stage took.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

# The stages' names and times, in order, for the summary at the end.
stage_names=()
stage_times=()
stage_start=$SECONDS
stage() {
    if [ ${#stage_names[@]} -gt 0 ]; then
        stage_times+=($((SECONDS - stage_start)))
    fi
    stage_names+=("$1")
    stage_start=$SECONDS
    echo "== $1"
}
summary() {
    stage_times+=($((SECONDS - stage_start)))
    echo "== Time per stage (seconds)"
    for i in "${!stage_names[@]}"; do
        printf '%5d  %s\n' "${stage_times[$i]}" "${stage_names[$i]}"
    done
    printf '%5d  in all\n' "$SECONDS"
}

stage "The tree as its documentation names it"
scripts/check_tree.py

stage "Every text a user reads or hears has its translation"
scripts/translations.sh check

export QT_QPA_PLATFORM=offscreen
# Twice as many tests at a time as there are cores: many of them spend part of their time
# waiting, for the display's refreshes or for a program they started, and each passes on one
# core with two at a time.
test_jobs=$((2 * $(nproc)))

stage "Optimised build and its suite"
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default -j$test_jobs

stage "The core under valgrind memcheck"
# valgrind computes x87 long double in 64 bits, so the bit-exact values of the
# CorrectlyRounded suite cannot hold there, and it aborts on a failed allocation
# instead of throwing std::bad_alloc; everything else runs.
valgrind --quiet --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite,indirect \
    build/tests/core/core_tests --gtest_brief=1 --gtest_filter='-CorrectlyRounded.*:AllocationFailure.*'

stage "Fuzzing the size control's text reading for 60 s, beside the program alone and its package"
# libFuzzer runs on one core, so the packager's build takes the other meanwhile; at a lower
# priority, so that the fuzzer keeps its core and makes as many runs in its 60 s as alone.
# In a session of its own, so that the fuzzer goes down with this script if a build fails.
mkdir -p build-fuzz
setsid scripts/fuzz.sh 60 >build-fuzz/fuzz.log 2>&1 &
fuzz=$!
trap 'kill -- -$fuzz 2>/dev/null || true' EXIT
# Tests off, and GoogleTest and Google Benchmark hidden from CMake: the program needs Qt with
# Qt Multimedia, giflib, libimagequant, libwebp, FFmpeg's libraries and libsndfile only.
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
nice -n 19 cmake --build --preset release
nice -n 19 scripts/check_package.sh build-release
unset SOURCE_DATE_EPOCH
fuzz_status=0
wait $fuzz || fuzz_status=$?
trap - EXIT
if [ $fuzz_status -ne 0 ]; then
    tail -n 60 build-fuzz/fuzz.log
    echo "fuzzing found a fault; the input is in build-fuzz/findings/" >&2
    exit 1
fi
grep -E "^stat::number_of_executed_units|^Done" build-fuzz/fuzz.log || true

stage "AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
# Leak checking runs without suppressions: nothing leaks, in Qt's libraries either. The
# init-order checks guard the module-level state (Form1, Grid) against static initialisers.
ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1:strict_init_order=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --preset sanitize -j$test_jobs

stage "clang, warnings as errors"
cmake --preset clang >/dev/null
cmake --build --preset clang
ctest --preset clang -j$test_jobs

stage "The core with double as its widest type"
cmake --preset widest-double >/dev/null
cmake --build --preset widest-double
ctest --preset widest-double -j$test_jobs

stage "The core for Windows (mingw-w64), tested under wine with no drive on the Linux root"
cmake --preset windows-core >/dev/null
cmake --build --preset windows-core
status=0
ctest --preset windows-core -j$test_jobs || status=$?
WINEPREFIX=$PWD/build-mingw/wineprefix wineserver -k 2>/dev/null || true
summary
exit $status
