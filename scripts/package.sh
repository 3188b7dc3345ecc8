#!/usr/bin/env bash
# Builds planwick_<version>_amd64.deb with CPack's DEB generator from the install rules, into
# the source folder, then checks it: lintian reports no error, and the files it holds start.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset package >/dev/null
cmake --build --preset package
rm -f build-package/planwick_*.deb
(cd build-package && cpack -G DEB >/dev/null)
deb=$(ls build-package/planwick_*_amd64.deb)
cp "$deb" .
deb=$(basename "$deb")
echo "Built $deb"
lintian --fail-on error --no-tag-display-limit "$deb"
bash tests/install/check_package.sh "$deb"
