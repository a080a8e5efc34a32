#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) in build/fuzz and runs
# each for a short, bounded time from its seed corpus. Fails on any crash, leak or sanitizer
# report. SV_FUZZ_SECONDS sets the time per target (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."

build="build/fuzz"
seconds="${SV_FUZZ_SECONDS:-30}"

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSV_FUZZ=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target plist_reader_fuzz

# A working corpus in the build folder, so that new inputs never touch the sources.
corpus="$build/corpus/plist_reader"
artifacts="$build/artifacts/"
log="$build/plist_reader_fuzz.log"
mkdir -p "$corpus" "$artifacts"
if ! "$build/tests/plist/fuzz/plist_reader_fuzz" "$corpus" tests/plist/fixtures \
    -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts" -print_final_stats=1 >"$log" 2>&1; then
    cat "$log"
    echo "Fuzzing found a failure; the input is in $artifacts" >&2
    exit 1
fi
grep -E "^(Done|stat::)" "$log"
echo "Fuzzing passed."
