#!/usr/bin/env bash
# Builds everything and runs every test. PLANWICK_PRESET picks the build (default: default;
# CI uses ci, which makes every warning an error).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
preset=${PLANWICK_PRESET:-default}
cmake --preset "$preset" ${PLANWICK_CMAKE_ARGS:-}
cmake --build --preset "$preset"
ctest --test-dir build --output-on-failure -j "$(nproc)"
