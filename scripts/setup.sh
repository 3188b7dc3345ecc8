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
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
