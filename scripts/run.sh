#!/usr/bin/env bash
# Builds the planner and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target planwick
exec ./build/bin/planwick "$@"
