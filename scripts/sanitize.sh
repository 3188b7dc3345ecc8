#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and runs them. Leaks
# inside Qt and the browser engine are suppressed (scripts/lsan.supp); the project's own code
# gets no suppression.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
# The sanitizers' options live in the test presets (CMakePresets.json), so that ctest --preset
# runs each part alone as it runs here. The test that runs the browser engine goes on its own:
# the engine frees one of its own objects through a base of another size, inside its own code,
# so that one check is off for it; under X11 it loads the OpenGL driver, which unloads libraries
# holding memory of their own that LeakSanitizer cannot name to suppress, so leak checks are off
# there too. Every other check stays on.
ctest --preset sanitize -j "$(nproc)"
ctest --preset sanitize-guidepane
ctest --preset sanitize-guidepane-x11
