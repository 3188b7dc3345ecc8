#!/usr/bin/env bash
# Builds the benchmarks and runs them: start-up under a virtual X display, and the plan's
# actions through the real window, offscreen; then the web edition's (bench/web/run.sh).
# RUNS (default 9) start-ups of each program, at least 7 rounds of the web edition's.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
bash scripts/setup.sh
configured=$(cmake --preset default -DPLANWICK_ENGINE_ONLY=OFF -DPLANWICK_BENCH=ON)
cmake --build --preset default
if [ ! -x build/bench/startbench ]; then
    grep "Benchmarks skipped" <<<"$configured" >&2 ||
        echo "bench/run.sh: build/bench/startbench was not built" >&2
    exit 1
fi
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu"
export QT_LOGGING_RULES="qt.webenginecontext.info=false"
export DBUS_SESSION_BUS_ADDRESS=disabled:
# A web guide: the built-in pages served by a local web server, for the browser's figures.
scratch=$(mktemp -d)
trap 'kill "${server:-0}" 2>/dev/null || true; rm -rf "$scratch"' EXIT
QT_QPA_PLATFORM=offscreen ./build/bin/bench_guide --export "$scratch/site"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$scratch/site" >/dev/null 2>&1 &
server=$!
web="http://127.0.0.1:$port/"
mkdir -p "$scratch/empty" "$scratch/web/Planwick"
printf '[General]\nGuideBase=%s\n' "$web" >"$scratch/web/Planwick/Planwick.ini"
sleep 1
echo "== Start-up (medians of $runs runs each, under Xvfb) =="
PLANWICK_BENCH_EMPTY_CONFIG="$scratch/empty" PLANWICK_BENCH_WEB_CONFIG="$scratch/web" \
PLANWICK_BENCH_WEB_PAGE="${web}albion/armsman.shtml" \
    xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/startbench "$runs" \
    "$PWD/build/bin/planwick" "$PWD/build/bench/bare_window" \
    "$PWD/build/bin/bench_planner" "$PWD/build/bench/bare_browser" \
    "$PWD/build/bench/floor_window" "$PWD/build/bench/floor_textbrowser" \
    "$PWD/build/bench/floor_browser"
echo
echo "== The guide pane at work, in each view (under Xvfb) =="
XDG_CONFIG_HOME="$scratch/empty" xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bin/bench_guide
XDG_CONFIG_HOME="$scratch/empty" xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bin/bench_guide "$web"
echo
echo "== Actions through the window (offscreen) =="
./build/bench/bench_operations
./build/bench/bench_history
echo
echo "== Paste Plan Code with a huge clipboard owned by another program (under Xvfb) =="
XDG_CONFIG_HOME="$scratch/empty" xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/bench_paste 5
echo
bash bench/web/run.sh "$((runs < 7 ? 7 : runs))"
