#!/usr/bin/env bash
# Unpacks the Debian package into a scratch folder, checks the files it holds and their
# validity, and starts the unpacked program: with --version, and offscreen for a few seconds
# with the built-in guide and with a web guide, which loads the browser plugin from beside it.
set -euo pipefail
deb=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
id=io.github.planwick.Planwick
for f in usr/games/planwick \
         usr/share/applications/$id.desktop \
         usr/share/metainfo/$id.metainfo.xml \
         usr/share/mime/packages/$id.xml \
         usr/share/icons/hicolor/scalable/apps/$id.svg \
         usr/share/icons/hicolor/48x48/apps/$id.png \
         usr/share/man/man6/planwick.6.gz \
         usr/share/doc/planwick/copyright \
         usr/share/doc/planwick/changelog.gz; do
    [ -e "$root/$f" ] || { echo "FAIL: the package holds no $f"; exit 1; }
done
plugin=$(find "$root/usr/lib" -name webguide.so)
[ -n "$plugin" ] || { echo "FAIL: the package holds no browser plugin"; exit 1; }
desktop-file-validate "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"

grep -q 'MimeType=application/x-planwick-plan;' "$root/usr/share/applications/$id.desktop"
grep -q 'Exec=planwick %f' "$root/usr/share/applications/$id.desktop"
zcat "$root/usr/share/man/man6/planwick.6.gz" | groff -man -ww -z
[ -z "$(zcat "$root/usr/share/man/man6/planwick.6.gz" | groff -man -ww -z 2>&1)" ] ||
    { echo "FAIL: the manual page does not render cleanly"; exit 1; }

version=$(dpkg-deb -f "$deb" Version)
printed=$("$root/usr/games/planwick" --version)
[ "$printed" = "Planwick $version" ] || { echo "FAIL: --version says \"$printed\""; exit 1; }
grep -q "release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" ||
    { echo "FAIL: the metainfo does not list release $version"; exit 1; }

# Starts the unpacked program offscreen for a few seconds; it must still run, and say nothing
# but the offscreen platform's own line.
start() {
    local config=$1
    local err=$root/err
    XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$root/runtime \
        DBUS_SESSION_BUS_ADDRESS=disabled: QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu \
        "$root/usr/games/planwick" 2>"$err" &
    local pid=$!
    sleep 5
    kill -0 "$pid" || { echo "FAIL: the unpacked program ended"; cat "$err"; exit 1; }
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    if grep -v -e 'propagateSizeHints' "$err" | grep -q 'planwick:'; then
        echo "FAIL: the unpacked program reported a problem:"; cat "$err"; exit 1
    fi
}
mkdir -p "$root/runtime" "$root/empty" "$root/web/Planwick" "$root/site/albion"
chmod 700 "$root/runtime"
start "$root/empty"
echo '<html><head><title>Armsman</title></head><body>Armsman</body></html>' \
    >"$root/site/albion/armsman.shtml"
printf '[General]\nGuideBase=file://%s/site/\n' "$root" >"$root/web/Planwick/Planwick.ini"
start "$root/web"
echo "package check passed: $deb"
