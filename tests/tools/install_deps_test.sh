#!/bin/bash
# shellcheck disable=SC2016 # the stand-ins' code is expanded when they run
# tools/install-deps decides what to do from dpkg-query, apt-get, sudo and
# id. Here each is a stand-in on a PATH that holds nothing else (but env),
# so the real package manager is never reached: the stand-ins write each
# call to a log, dpkg-query answers from a list of missing packages, and
# apt-get install takes the packages it installs off that list.
set -eu
SCRIPT="${INSTALL_DEPS:-$(dirname "$0")/../../tools/install-deps}"
W="$(mktemp -d)"
trap 'rm -rf "$W"' EXIT
failures=0

fail() {
    echo "FAIL: $case_name: $*" >&2
    echo "--- log:" >&2
    cat "$W/log" >&2
    failures=$((failures + 1))
}

stand_in() {  # stand_in NAME BODY
    printf '#!/bin/bash\n%s\n' "$2" >"$W/all/$1"
    chmod +x "$W/all/$1"
}
mkdir "$W/all"
stand_in dpkg-query 'echo "call: dpkg-query $*" >>"$W/log"
format=$3; shift 3
for package in "$@"; do
    status="install ok installed"
    [[ " $(<"$W/missing") " != *" $package "* ]] || status="unknown ok not-installed"
    line=${format//\$\{Package\}/$package}
    printf "%s" "${line//\$\{Status\}/$status}"
done'
stand_in apt-get 'echo "call: apt-get $* (DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-})" >>"$W/log"
[ "$1" = install ] || exit 0
[ "$APT_WORKS" = yes ] || exit 100
missing=" $(<"$W/missing") "
for package in "$@"; do missing=${missing// $package / }; done
echo "$missing" >"$W/missing"'
stand_in sudo 'echo "call: sudo" >>"$W/log"; exec "$@"'
stand_in id '[ "$1" = -u ] && echo "$FAKE_UID"'
ln -s "$(command -v env)" "$W/all/env"

# run_case NAME PART MISSING UID TOOLS [VAR=VALUE...]: runs the script with
# the stand-ins named in TOOLS (and env) on PATH, MISSING not installed.
run_case() {
    case_name=$1
    local part=$2 missing=$3 uid=$4 tools=$5
    shift 5
    rm -rf "${W:?}/bin" && mkdir "$W/bin" && ln -s "$W/all/env" "$W/bin/env"
    for tool in $tools; do ln -s "$W/all/$tool" "$W/bin/$tool"; done
    echo "$missing" >"$W/missing"
    : >"$W/log"
    status=0
    env -i PATH="$W/bin" W="$W" FAKE_UID="$uid" APT_WORKS=yes "$@" \
        "$SCRIPT" "$part" >>"$W/log" 2>&1 || status=$?
    calls=$(grep '^call: ' "$W/log" | sed 's/^call: //' || true)
}

expect_status() { [ "$status" = "$1" ] || fail "exit status $status, not $1"; }
expect_calls() {
    local want
    want=$(printf '%s\n' "$@")
    [ "$calls" = "$want" ] || fail "calls were:
$calls
not:
$want"
}
expect_said() { grep -qF -- "$1" "$W/log" || fail "nothing said \"$1\""; }
# said_before TEXT CALL: TEXT was said before the first CALL was made.
said_before() {
    local said made
    said=$(grep -nF -- "$1" "$W/log" | head -n 1 | cut -d: -f1)
    made=$(grep -n "^call: $2" "$W/log" | head -n 1 | cut -d: -f1)
    if [ -z "$said" ] || [ -z "$made" ] || [ "$said" -ge "$made" ]; then
        fail "\"$1\" was not said before $2 was called"
    fi
}

build_query="dpkg-query -W -f \${Package}=\${Status}  cmake make g++ libncurses-dev nlohmann-json3-dev dpkg-dev file libsqlite3-dev"
install="install -y -q --no-install-recommends"
update="update -q (DEBIAN_FRONTEND=noninteractive)"
all_tools="dpkg-query apt-get sudo id"

run_case "nothing missing" build "" 0 "$all_tools"
expect_status 0
expect_calls "$build_query"
run_case "nothing missing, not root" test "" 1000 "$all_tools"
expect_status 0
[ "$(grep -c '^call: ' "$W/log")" = 1 ] || fail "more than the one dpkg-query"
[ "$(grep -vc '^call: ' "$W/log")" = 0 ] || fail "it said something"

run_case "missing as root" build "nlohmann-json3-dev" 0 "$all_tools"
expect_status 0
expect_calls "$build_query" "apt-get $update" \
    "apt-get $install nlohmann-json3-dev (DEBIAN_FRONTEND=noninteractive)" "$build_query"

run_case "missing, not root" build "g++ nlohmann-json3-dev" 1000 "$all_tools"
expect_status 0
expect_calls "$build_query" sudo "apt-get $update" sudo \
    "apt-get $install g++ nlohmann-json3-dev (DEBIAN_FRONTEND=noninteractive)" "$build_query"
said_before "nlohmann-json3-dev   the JSON of batch rolls" sudo
said_before "password" sudo

# A package only the tests need: make run's part leaves it alone.
run_case "test package, build part" build "firefox-esr" 0 "$all_tools"
expect_status 0
expect_calls "$build_query"
run_case "test package, test part" test "firefox-esr" 0 "$all_tools"
expect_status 0
grep -q "^call: apt-get $install firefox-esr (" "$W/log" || fail "firefox-esr was not installed"

# Nothing can install: the message names each package and the commands.
for setting in "not root, no sudo|1000|dpkg-query apt-get id" \
    "no apt-get|0|dpkg-query sudo id"; do
    IFS='|' read -r name uid tools <<<"$setting"
    run_case "$name" build "libncurses-dev nlohmann-json3-dev" "$uid" "$tools"
    expect_status 1
    expect_calls "$build_query"
    expect_said "libncurses-dev       the terminal screen"
    expect_said "nlohmann-json3-dev   the JSON of batch rolls"
    expect_said "sudo apt-get install --no-install-recommends libncurses-dev nlohmann-json3-dev"
    expect_said "brew install ncurses nlohmann-json"
    expect_said "NO_INSTALL=1"
done

run_case "not Debian" build "" 0 "apt-get sudo id"
expect_status 1
expect_calls
expect_said "sudo apt-get install --no-install-recommends cmake make g++ libncurses-dev nlohmann-json3-dev dpkg-dev file libsqlite3-dev"
expect_said "brew install cmake ncurses nlohmann-json dpkg sqlite"

run_case "install fails" build "nlohmann-json3-dev" 0 "$all_tools" APT_WORKS=no
expect_status 1
expect_said "apt-get could not install"
expect_said "sudo apt-get install --no-install-recommends nlohmann-json3-dev"

run_case "NO_INSTALL=1" build "nlohmann-json3-dev" 0 "$all_tools" NO_INSTALL=1
expect_status 0
expect_calls "$build_query"
expect_said "nlohmann-json3-dev"
run_case "NO_INSTALL=1, not Debian" build "" 0 "apt-get sudo id" NO_INSTALL=1
expect_status 0
expect_calls

run_case "no part named" "" "" 0 "$all_tools"
expect_status 2
expect_calls

[ "$failures" = 0 ] || { echo "$failures failed" >&2; exit 1; }
echo "install-deps: every case passed"
