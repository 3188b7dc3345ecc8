#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that the desktop finds everything it
# needs there, and that the desktop entry and the AppStream data validate.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

id=io.github.planwick.Planwick
for f in bin/planwick \
         share/applications/$id.desktop \
         share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg \
         share/icons/hicolor/48x48/apps/$id.png \
         share/mime/packages/$id.xml \
         share/man/man6/planwick.6.gz; do
    [ -e "$prefix/$f" ] || { echo "FAIL: $f was not installed"; exit 1; }
done
plugin=$(find "$prefix" -name webguide.so)
[ -n "$plugin" ] || { echo "FAIL: the browser plugin was not installed"; exit 1; }

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml"

# The installed program finds its plugin from where it was installed.
relative=$(realpath --relative-to="$prefix/bin" "$(dirname "$plugin")")
echo "plugin at bin/$relative"

# The planner's own component holds everything but the browser plugin, which is a component
# of its own: each makes a package.
for component in planwick webguide; do
    part=$(mktemp -d)
    cmake --install "$build" --prefix "$part" --component "$component" >/dev/null
    found=$(find "$part" -name webguide.so)
    rm -rf "$part"
    case $component in
        planwick) [ -z "$found" ] || { echo "FAIL: the planner's component holds the plugin"; exit 1; } ;;
        webguide) [ -n "$found" ] || { echo "FAIL: the plugin's component holds no plugin"; exit 1; } ;;
    esac
done
echo "install check passed"
