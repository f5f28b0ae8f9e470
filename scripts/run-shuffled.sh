#!/usr/bin/env bash
# Runs every test program whole, in shuffled order, with fixed seeds that
# it prints: a test that passes only alone, after a state another test
# left behind, fails here.
# Usage: run-shuffled.sh [build folder] [seeds...]
set -uo pipefail
build=${1:-build}
shift || true
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3)
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

failed=0
for program in "$build"/tests/*_tests; do
    [ -x "$program" ] || continue
    for seed in "${seeds[@]}"; do
        log=$(mktemp)
        # A hang fails the run instead of holding it for ever.
        if timeout 900 "$program" --gtest_shuffle --gtest_random_seed="$seed" >"$log" 2>&1; then
            echo "passed: $(basename "$program") shuffled with seed $seed"
        else
            echo "FAILED: $(basename "$program") shuffled with seed $seed"
            grep -E '^\[  FAILED  \]|Failure' "$log" | head -n 20
            failed=1
        fi
        rm -f "$log"
    done
done
exit $failed
