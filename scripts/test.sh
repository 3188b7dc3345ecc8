#!/usr/bin/env bash
# Builds everything and runs every test. PLANWICK_PRESET picks the build and test presets
# (CMakePresets.json); by default it is "default", and "ci" (every warning an error) when
# CI=true, as on the CI machine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ "${CI:-}" = true ]; then
    preset=${PLANWICK_PRESET:-ci}
else
    preset=${PLANWICK_PRESET:-default}
fi
cmake --preset "$preset" ${PLANWICK_CMAKE_ARGS:-}
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"

# The web edition: its site, then its tests in Debian's chromium, some of them beside the
# desktop window just built.
bash scripts/web.sh
(
    cd tests/web/page
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
    PLANWICK_BUILD="$OLDPWD/build" node --test
)
