#!/usr/bin/env bash
# scripts/setup.sh while another package manager holds apt's lock: it says that it waits, goes
# on once the lock is free, gives up after its bound with a message, and reports any other
# failure at once. apt-get, dpkg-query and sudo are stand-ins here: no package is touched.
set -euo pipefail
setup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# One package is missing, whatever is installed.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
[ "${*: -1}" = cmake ] || echo 'install ok installed'
STUB
# apt-get fails as apt does on a held lock until the file "free" exists; with "broken" it fails
# as on any other error. Every call is logged.
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "apt-get $*" >>"$STUB_DIR/calls"
if [ -e "$STUB_DIR/broken" ]; then
    echo 'E: Unable to locate package cmake' >&2
    exit 100
fi
if [ ! -e "$STUB_DIR/free" ]; then
    echo 'E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)' >&2
    echo 'E: Unable to lock directory /var/lib/apt/lists/' >&2
    exit 100
fi
STUB
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*

run() {
    rm -f "$work/calls"
    local status=0
    STUB_DIR=$work PATH="$work/bin:$PATH" PLANWICK_APT_LOCK_WAIT=$1 \
        timeout 60 bash "$setup" >"$work/out" 2>&1 || status=$?
    echo "$status"
}
fail() { echo "FAIL: $*"; cat "$work/out"; exit 1; }

# The lock is let go of after two seconds.
(sleep 2 && touch "$work/free") &
status=$(run 30)
wait
[ "$status" -eq 0 ] || fail "setup ended with $status once the lock was free"
grep -q 'Waiting up to 30 s for another package manager: lock /var/lib/apt/lists/lock' "$work/out" ||
    fail "setup did not say that it waits"
grep -q 'finished after [0-9]* s; going on' "$work/out" || fail "setup did not say it goes on"
grep -q 'apt-get install .*cmake' "$work/calls" || fail "setup did not install once the lock was free"
[ "$(grep -c 'Waiting' "$work/out")" -eq 1 ] || fail "setup said more than once that it waits"

# The lock stays held past the bound.
rm -f "$work/free"
start=$SECONDS
status=$(run 3)
[ "$status" -ne 0 ] || fail "setup succeeded while the lock was held"
((SECONDS - start < 15)) || fail "setup waited $((SECONDS - start)) s past a bound of 3 s"
grep -q 'still holds its lock after 3 s' "$work/out" || fail "setup did not say why it gave up"
! grep -q 'apt-get install' "$work/calls" || fail "setup went on to install"

# Any other failure ends setup at once, with apt's own words.
touch "$work/broken"
status=$(run 30)
[ "$status" -ne 0 ] || fail "setup hid apt's failure"
[ "$(wc -l <"$work/calls")" -eq 1 ] || fail "setup ran apt-get again after another failure"
grep -q 'Unable to locate package' "$work/out" || fail "setup did not pass apt's message on"
! grep -q 'Waiting' "$work/out" || fail "setup waited for no lock"
echo "setup lock wait check passed"
