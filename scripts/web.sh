#!/usr/bin/env bash
# Builds the web edition into build-web/site/: plain static files, which any static web host
# serves as they are. With --serve [PORT] it then serves them on 127.0.0.1 (port 8080 unless
# given) until interrupted.
set -euo pipefail
cd "$(dirname "$0")/.."

serve=
port=8080
while (($#)); do
    case $1 in
    --serve)
        serve=1
        if [[ ${2:-} =~ ^[0-9]+$ ]]; then
            port=$2
            shift
        fi
        ;;
    *)
        echo "usage: bash scripts/web.sh [--serve [PORT]]" >&2
        exit 2
        ;;
    esac
    shift
done

bash scripts/setup.sh
# Debian's emscripten runs its JavaScript optimiser on Node with Debian's own acorn, which
# lives outside Node's default module path.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build build-web
echo "The site is in build-web/site/."

if [ -n "$serve" ]; then
    echo "Serving it on http://127.0.0.1:$port/ (Ctrl+C stops)."
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
fi
