#!/usr/bin/env bash
# Builds the planner and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target planwick
exec ./build/bin/planwick "$@"
