#!/usr/bin/env bash
# Builds everything and runs every test. SV_SANITIZE=ON adds AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
# Sources that drift from .clang-format fail the run before anything is built.
scripts/format.sh --check

sanitize="${SV_SANITIZE:-OFF}"
build="build/test-$( [ "$sanitize" = ON ] && echo asan || echo plain )"
jobs="$(nproc)"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSV_SANITIZE="$sanitize" \
      -DSV_BUILD_TESTS=ON -DSV_BUILD_BENCH=ON -DSV_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 120

if [ -x scripts/fuzz.sh ]; then scripts/fuzz.sh; fi
echo "All tests passed."
