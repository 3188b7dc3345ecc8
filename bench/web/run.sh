#!/usr/bin/env bash
# Builds the site and the desktop planner, then measures the web edition: what a first visit
# transfers, the planner painted with its guide page against the desktop's launch (ROUNDS
# alternating rounds, default 9, at least 7), and the time of each action in the page (ACTIONS,
# default 400). Prints figures; never fails on them.
#
#   bash bench/web/run.sh [ROUNDS] [ACTIONS]
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-9}
actions=${2:-400}

bash scripts/web.sh >/dev/null
configured=$(cmake --preset default -DPLANWICK_ENGINE_ONLY=OFF -DPLANWICK_BENCH=ON)
cmake --build --preset default --target bench_planner >/dev/null
if [ ! -x build/bin/bench_planner ]; then
    grep "Benchmarks skipped" <<<"$configured" >&2 ||
        echo "bench/web/run.sh: build/bin/bench_planner was not built" >&2
    exit 1
fi
# The page tests' driver, pinned in their lockfile, serves the benchmarks too.
(
    cd tests/web/page
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
)
export QT_LOGGING_RULES="qt.webenginecontext.info=false"

echo "== The web edition: what a first visit transfers =="
node bench/web/transfer.mjs
echo
echo "== The planner painted with its guide page: desktop (under Xvfb and offscreen) and page =="
PLANWICK_BUILD="$PWD/build" xvfb-run -a -s "-screen 0 1280x1024x24" \
    node bench/web/startup.mjs "$rounds"
echo
echo "== Each action in the page =="
node bench/web/actions.mjs "$actions"
