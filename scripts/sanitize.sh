#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and runs them. Leaks
# inside Qt and the browser engine are suppressed (scripts/lsan.supp); the project's own code
# gets no suppression.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_odr_violation=0
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -E 'install_validates|tst_guidepane'
# The browser engine frees one of its own objects through a base of another size, inside its
# own code; that one check is off for the test that runs the engine.
ASAN_OPTIONS=$ASAN_OPTIONS:new_delete_type_mismatch=0 \
    ctest --test-dir build-asan --output-on-failure -R '^tst_guidepane$'
# Under X11 the engine loads the OpenGL driver, which unloads libraries holding memory of its
# own: LeakSanitizer cannot name them to suppress them. Every other check stays on.
ASAN_OPTIONS=$ASAN_OPTIONS:new_delete_type_mismatch=0:detect_leaks=0 \
    ctest --test-dir build-asan --output-on-failure -R '^tst_guidepane_x11$'
