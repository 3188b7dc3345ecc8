#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (seconds, default
# 60). Any finding fails the run; its input is kept in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build-fuzz/findings
for target in fuzz_readers fuzz_plan fuzz_plancode fuzz_planfile; do
    corpus=build-fuzz/corpus/$target
    mkdir -p "$corpus"
    # A few well-formed inputs, so that the run reaches past the checks at once.
    if [ -d fuzz/seeds/$target ]; then cp -n fuzz/seeds/$target/* "$corpus"/; fi
    echo "Fuzzing $target for ${seconds}s"
    ./build-fuzz/fuzz/$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix=build-fuzz/findings/$target- "$corpus" \
        2>build-fuzz/$target.log || { tail -n 40 build-fuzz/$target.log; echo "FAIL: $target"; exit 1; }
    grep -E '^stat::number_of_executed_units' build-fuzz/$target.log || true
done
echo "fuzzing: no findings"
