#!/usr/bin/env bash
# The manual page as it stands in the source tree (what `man -l docs/planwick.6` shows) renders
# without a warning, with no placeholder left in it, and names the version being built.
set -euo pipefail
page=$1
version=$2
warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
[ -z "$warnings" ] || { echo "FAIL: the manual page renders with warnings:"; echo "$warnings"; exit 1; }
text=$(MANWIDTH=80 man -l -Tutf8 "$page" 2>/dev/null | col -b) ||
    text=$(groff -man -Tutf8 "$page" | col -b)
if grep -n '@' <<<"$text"; then
    echo "FAIL: the manual page shows a placeholder"
    exit 1
fi
footer=$(grep -v '^[[:space:]]*$' <<<"$text" | tail -n1)
grep -q "Planwick $version" <<<"$footer" ||
    { echo "FAIL: the manual page's footer is \"$footer\", not Planwick $version"; exit 1; }
echo "manual page check passed: $footer"
