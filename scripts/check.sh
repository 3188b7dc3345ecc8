#!/usr/bin/env bash
# The house checks: every source formatted as .clang-format says, and clang-tidy's checks of
# .clang-tidy clean, findings as errors. Needs a configured build (compile_commands.json).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${1:-build}
[ -f "$build/compile_commands.json" ] || cmake --preset default >/dev/null
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
echo "Checking the format of ${#sources[@]} files"
clang-format --dry-run -Werror "${sources[@]}"
# The fuzz targets are built by clang in their own tree; the rest are in this one.
mapfile -t units < <(git ls-files '*.cpp' | grep -v '^fuzz/')
echo "Running clang-tidy on ${#units[@]} files"
# The compile commands are g++'s; clang's -Wconversion would add sign conversions.
run-clang-tidy -quiet -p "$build" -j "$(nproc)" -extra-arg=-Wno-sign-conversion "${units[@]}" >"$build/clang-tidy.log" 2>&1 || {
    grep -E 'warning:|error:' "$build/clang-tidy.log" || tail -n 40 "$build/clang-tidy.log"
    echo "FAIL: clang-tidy"
    exit 1
}
echo "format and clang-tidy: clean"
