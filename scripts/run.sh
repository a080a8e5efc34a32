#!/usr/bin/env bash
# Builds the application and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
build=build/release
# Configured once: from then on the build itself re-runs CMake when a CMakeLists.txt changes.
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSV_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j "$(nproc)"
exec "$build/stadix-vantora"
