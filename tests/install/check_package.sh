#!/usr/bin/env bash
# Checks the two Debian packages: planwick, the planner with its built-in guide, and
# planwick-webguide, the browser of guide sites. Their relations: planwick pulls in no browser
# engine, not even through its dependencies' own, and recommends the browser's package, which
# goes with that very planwick. Then unpacks planwick alone into a scratch folder, checks the
# files it holds and their validity, and starts the unpacked program: with --version, and
# offscreen for a few seconds with the built-in guide and with a web guide, which finds no
# browser and loads no browser engine. Last, unpacks the browser's package beside it: the web
# guide loads the browser plugin from there.
set -euo pipefail
deb=$1
webdeb=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

version=$(dpkg-deb -f "$deb" Version)
[ "$(dpkg-deb -f "$deb" Package)" = planwick ] || fail "$deb is not the planwick package"
[ "$(dpkg-deb -f "$webdeb" Package)" = planwick-webguide ] ||
    fail "$webdeb is not the planwick-webguide package"
[ "$(dpkg-deb -f "$webdeb" Version)" = "$version" ] || fail "the two packages' versions differ"
depends=$(dpkg-deb -f "$deb" Depends)
echo "planwick Depends: $depends"
echo "planwick Recommends: $(dpkg-deb -f "$deb" Recommends)"
echo "planwick-webguide Depends: $(dpkg-deb -f "$webdeb" Depends)"
! grep -qi webengine <<<"$depends" || fail "planwick depends on the browser engine"
dpkg-deb -f "$deb" Recommends | grep -q "planwick-webguide (= $version)" ||
    fail "planwick does not recommend planwick-webguide $version"
! dpkg-deb -f "$deb" Pre-Depends Depends | grep -q planwick-webguide ||
    fail "planwick depends on planwick-webguide"
dpkg-deb -f "$webdeb" Depends | grep -q "planwick (= $version)" ||
    fail "planwick-webguide does not go with planwick $version"
dpkg-deb -f "$webdeb" Depends | grep -q libqt6webenginewidgets6 ||
    fail "planwick-webguide does not depend on the browser engine"
# What installing planwick without recommendations pulls in, as far as the package lists know.
mapfile -t names < <(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/[[:space:]]//g' | grep .)
if pulled=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts \
        --no-breaks --no-replaces --no-enhances "${names[@]}" 2>/dev/null); then
    ! grep -v '^ ' <<<"$pulled" | grep -i webengine ||
        fail "planwick's dependencies pull in the browser engine"
fi
# apt would install planwick alone, without its recommendation, and the two together.
if ! alone=$(apt-get install -s --no-install-recommends "$(realpath "$deb")" 2>&1); then
    echo "$alone"; fail "apt would not install planwick alone"
fi
! grep '^Inst' <<<"$alone" | grep -i -e webengine -e planwick-webguide ||
    fail "apt would install the browser engine with planwick alone"
apt-get install -s "$(realpath "$deb")" "$(realpath "$webdeb")" >/dev/null 2>&1 ||
    fail "apt would not install planwick with planwick-webguide"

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
    [ -e "$root/$f" ] || fail "the package holds no $f"
done
[ -z "$(find "$root" -name webguide.so)" ] || fail "planwick holds the browser plugin"
desktop-file-validate "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"

grep -q 'MimeType=application/x-planwick-plan;' "$root/usr/share/applications/$id.desktop"
grep -q 'Exec=planwick %f' "$root/usr/share/applications/$id.desktop"
zcat "$root/usr/share/man/man6/planwick.6.gz" | groff -man -ww -z
[ -z "$(zcat "$root/usr/share/man/man6/planwick.6.gz" | groff -man -ww -z 2>&1)" ] ||
    fail "the manual page does not render cleanly"

printed=$("$root/usr/games/planwick" --version)
[ "$printed" = "Planwick $version" ] || fail "--version says \"$printed\""
grep -q "release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo does not list release $version"

# Starts the unpacked program offscreen for a few seconds; it must still run, say nothing but
# the offscreen platform's own line (or, when told, the line given), and have loaded the
# browser engine or not, as told.
start() {
    local config=$1 engine=$2 expected=${3:-}
    local err=$root/err
    XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$root/runtime \
        DBUS_SESSION_BUS_ADDRESS=disabled: QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu \
        "$root/usr/games/planwick" 2>"$err" &
    local pid=$!
    sleep 5
    kill -0 "$pid" || { cat "$err"; fail "the unpacked program ended"; }
    local loaded=no
    grep -q 'libQt6WebEngineCore' "/proc/$pid/maps" && loaded=yes
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    [ "$loaded" = "$engine" ] || { cat "$err"; fail "browser engine loaded: $loaded, not $engine"; }
    local said
    said=$(grep -v -e 'propagateSizeHints' "$err" | grep 'planwick:' || true)
    if [ -n "$expected" ]; then
        grep -q "$expected" <<<"$said" || { cat "$err"; fail "the program did not say $expected"; }
        said=$(grep -v "$expected" <<<"$said" || true)
    fi
    [ -z "$said" ] || { cat "$err"; fail "the unpacked program reported a problem"; }
}
mkdir -p "$root/runtime" "$root/empty" "$root/web/Planwick" "$root/site/albion"
chmod 700 "$root/runtime"
start "$root/empty" no
echo '<html><head><title>Armsman</title></head><body>Armsman</body></html>' \
    >"$root/site/albion/armsman.shtml"
printf '[General]\nGuideBase=file://%s/site/\n' "$root" >"$root/web/Planwick/Planwick.ini"
start "$root/web" no 'planwick: no guide pane'

dpkg-deb -x "$webdeb" "$root"
[ -n "$(find "$root/usr/lib" -name webguide.so)" ] || fail "planwick-webguide holds no browser plugin"
for f in copyright changelog.gz; do
    [ -e "$root/usr/share/doc/planwick-webguide/$f" ] || fail "planwick-webguide holds no $f"
done
start "$root/empty" no
start "$root/web" yes
echo "package check passed: $deb $webdeb"
