#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes the size control's text reading (TextToInt) against an independent reference for a
# bounded time: scripts/fuzz.sh [seconds], default 60. Exits non-zero on any finding; the input
# that found it is kept in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
# libFuzzer reads a time limit of 0 as no limit at all.
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [seconds, at least 1]" >&2
    exit 2
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target int_text_fuzz

# Fuzz a copy so that the seeds in the repository do not grow.
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp tests/fuzz/corpus/* "$corpus/"
mkdir -p build-fuzz/findings

build-fuzz/tests/fuzz/int_text_fuzz "$corpus" \
    -dict=tests/fuzz/int_text.dict -use_value_profile=1 \
    -max_total_time="$seconds" -timeout=10 \
    -artifact_prefix=build-fuzz/findings/ -print_final_stats=1
