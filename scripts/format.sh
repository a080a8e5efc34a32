#!/usr/bin/env bash
# Formats the tracked C++ sources with clang-format and the root .clang-format.
#   scripts/format.sh           rewrites every file that differs from the format
#   scripts/format.sh --check   changes nothing: lists the files that differ and exits 1 if any
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
case "${1:-}" in
    "") ;;
    --check) check=1 ;;
    *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac

if ! command -v clang-format >/dev/null; then
    echo "clang-format is missing (scripts/deps.sh test installs it)" >&2
    exit 2
fi

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
[ ${#files[@]} -eq 0 ] && exit 0
jobs="$(nproc)"

if [ "$check" -eq 0 ]; then
    printf '%s\0' "${files[@]}" | xargs -0 -n 32 -P "$jobs" clang-format -i --style=file
    exit 0
fi

unformatted="$(printf '%s\0' "${files[@]}" | xargs -0 -n 32 -P "$jobs" sh -c '
    for f; do clang-format --style=file "$f" | cmp -s - "$f" || printf "%s\n" "$f"; done' sh |
    sort)"
if [ -n "$unformatted" ]; then
    echo "Not formatted (scripts/format.sh formats them):"
    printf '%s\n' "$unformatted"
    exit 1
fi
echo "All ${#files[@]} C++ sources are formatted."
