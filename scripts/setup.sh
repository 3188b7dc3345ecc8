#!/usr/bin/env bash
# Installs what building, running and testing the planner needs on Debian 12, and nothing that
# is already there. Sourced by the other scripts; safe to run on its own.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config libxcb1-dev
    qt6-base-dev qt6-webengine-dev libxkbcommon-dev libgl-dev
    fonts-liberation
    xvfb xauth xdotool x11-utils imagemagick
    desktop-file-utils appstream shared-mime-info
    dpkg-dev lintian groff-base man-db
    clang libclang-rt-14-dev clang-format clang-tidy
    emscripten node-acorn nodejs chromium python3
)
# Debian's npm comes apart from its nodejs; a Node.js that carries its own npm needs none.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi

# How long to wait for another package manager (an update in the background, another
# terminal) to let go of apt's or dpkg's lock, in seconds.
lock_wait=${PLANWICK_APT_LOCK_WAIT:-300}

# Runs apt-get, and runs it again while another program holds one of its locks, for at most
# lock_wait seconds. apt-get's own DPkg::Lock::Timeout would cover dpkg's lock only: "apt-get
# update" fails at once on the package lists' lock, and the wait would pass in silence. apt
# speaks English here, so that its word for a held lock can be told from other failures.
apt_get() {
    local deadline=$((SECONDS + lock_wait)) err status locked waited=
    err=$(mktemp)
    while :; do
        status=0
        "${sudo[@]}" env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get "$@" 2>"$err" || status=$?
        locked=$(grep -o 'Could not get lock .*' "$err" | head -n1 || true)
        [ "$status" -ne 0 ] && [ -n "$locked" ] && ((SECONDS < deadline)) || break
        if [ -z "$waited" ]; then
            echo "Waiting up to $lock_wait s for another package manager: ${locked#Could not get }"
            waited=$SECONDS
        fi
        sleep $((deadline - SECONDS < 2 ? deadline - SECONDS : 2))
    done
    cat "$err" >&2
    rm -f "$err"
    if [ -n "$waited" ]; then
        if [ "$status" -eq 0 ]; then
            echo "The other package manager finished after $((SECONDS - waited)) s; going on."
        elif [ -z "$locked" ]; then
            echo "The other package manager finished after $((SECONDS - waited)) s." >&2
        else
            echo "Another package manager still holds its lock after $lock_wait s;" \
                "run this again once it has finished." >&2
        fi
    fi
    return "$status"
}

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi
