#!/usr/bin/env bash
# Fails when a mode word (CurrentScreen, EditMode, SubMode) is assigned
# anywhere but in the two places that may: the screen host when a screen
# opens (ui/screenhost.cpp) and the one scope guard (core/modewords.cpp).
# Tests set them through tests/support/programstate.cpp.
# Usage: check-mode-words.sh [source folder]
set -uo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2

allowed='^(ui/screenhost\.cpp|core/modewords\.cpp|tests/support/programstate\.cpp):'
assignment='(^|[^[:alnum:]_.>])(CurrentScreen|EditMode|SubMode)[[:space:]]*((=[^=])|\+=|\.(clear|swap|append|prepend|replace|insert|remove|fill|resize|truncate|chop)[[:space:]]*\()'

# Each line is read without its comment.
hits=$(find . -type d \( -name '.git' -o -name 'build*' \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
           xargs -0 awk -v pattern="$assignment" '{ code = $0; sub(/\/\/.*/, "", code); if (code ~ pattern) print FILENAME ":" FNR ":" $0 }' |
           sed 's|^\./||' |
           grep -vE "$allowed")
if [ -n "$hits" ]; then
    echo "Mode words assigned outside the screen host and ModeWordScope:"
    echo "$hits"
    exit 1
fi
exit 0
