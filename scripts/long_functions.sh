#!/usr/bin/env bash
# Lists the program's functions (every tracked C++ source but tests/ and bench/) longer than a
# limit, 80 lines unless given, counted from the line of the function's name to its closing
# brace, longest first. Exits 1 when it lists any. Reads the sources with universal-ctags.
#   scripts/long_functions.sh [LIMIT]
set -euo pipefail
cd "$(dirname "$0")/.."

limit="${1:-80}"
case "$limit" in
    '' | *[!0-9]*) echo "usage: scripts/long_functions.sh [LIMIT]" >&2; exit 2 ;;
esac

if ! ctags --version 2>/dev/null | grep -q 'Universal Ctags'; then
    echo "universal-ctags is missing (scripts/deps.sh test installs it)" >&2
    exit 2
fi

# One line per function definition: first line, last line, file, scope, name.
found="$(git ls-files -- '*.cpp' '*.h' | grep -Ev '^(tests|bench)/' |
    ctags -x -L - --languages=C++ --map-C++=+.h --kinds-C++=f --fields=+ne \
        --_xformat='%{line} %{end} %F %{scope} %N' |
    awk -v limit="$limit" '
        $2 !~ /^[0-9]+$/ { print "no end found: " $0 > "/dev/stderr"; next }
        $2 - $1 + 1 > limit {
            scope = $4 "::"
            gsub(/__anon[0-9a-f]+::/, "", scope)
            name = (scope == "-::" ? "" : scope) $5
            print $2 - $1 + 1, $3 ":" $1, name
        }' |
    sort -k1,1nr -k2,2)"

if [ -n "$found" ]; then
    echo "Functions over $limit lines:"
    printf '%s\n' "$found"
    exit 1
fi
echo "No function is over $limit lines."
