#!/bin/bash
# Builds the number check on the engine's own sources with the web toolchain, runs it under
# Node and compares its output with the desktop build's, line by line.
# Usage: numbers_check.sh NATIVE_PROGRAM SOURCE_DIR WORK_DIR
# Exits 77 (skipped) where em++ or node is missing.
set -euo pipefail
native=$1
source=$2
work=$3

if ! command -v em++ >/dev/null || ! command -v node >/dev/null; then
    echo "em++ or node not found: skipped"
    exit 77
fi
# Debian's emscripten finds its JavaScript modules there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

mkdir -p "$work"
# One file with the WebAssembly inside: Node's loader cannot fetch a .wasm from a file path.
em++ -std=c++20 -O2 -Wall -Wextra -I"$source/engine" \
    "$source"/engine/*.cpp "$source/tests/web/numbers_check.cpp" \
    -sENVIRONMENT=node -sSINGLE_FILE=1 -o "$work/numbers_check.js"

"$native" >"$work/desktop.txt"
node "$work/numbers_check.js" >"$work/web.txt"
if ! diff -u "$work/desktop.txt" "$work/web.txt" >"$work/difference.txt"; then
    echo "the web build's numbers differ from the desktop's:"
    head -n 40 "$work/difference.txt"
    exit 1
fi
echo "$(wc -l <"$work/desktop.txt") lines alike on both builds"
