#!/usr/bin/env bash
# Builds the benchmarks and runs them: start-up under a virtual X display, and the plan's
# actions through the real window, offscreen. RUNS (default 9) start-ups of each program.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu"
export QT_LOGGING_RULES="qt.webenginecontext.info=false"
export DBUS_SESSION_BUS_ADDRESS=disabled:
echo "== Start-up (medians of $runs runs each, under Xvfb) =="
xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/startbench "$runs" \
    "$PWD/build/bin/planwick" "$PWD/build/bench/bare_window" \
    "$PWD/build/bin/bench_planner" "$PWD/build/bench/bare_browser"
echo
echo "== Actions through the window (offscreen) =="
./build/bench/bench_operations
