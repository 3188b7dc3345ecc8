#!/usr/bin/env bash
# Builds the Debian packages with CPack's DEB generator from the install rules, into the source
# folder: planwick_<version>_amd64.deb, the planner, and planwick-webguide_<version>_amd64.deb,
# the browser of guide sites. Then checks them: lintian reports no error, their relations
# hold, and the files they hold start, the planner alone and with the browser.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset package >/dev/null
cmake --build --preset package
rm -f build-package/planwick_*.deb build-package/planwick-webguide_*.deb
(cd build-package && cpack -G DEB >/dev/null)
deb=$(basename "$(ls build-package/planwick_*_amd64.deb)")
webdeb=$(basename "$(ls build-package/planwick-webguide_*_amd64.deb)")
cp "build-package/$deb" "build-package/$webdeb" .
echo "Built $deb $webdeb"
lintian --fail-on error --tag-display-limit 0 "$deb" "$webdeb"
bash tests/install/check_package.sh "$deb" "$webdeb"
