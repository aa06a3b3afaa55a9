#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test in parallel. The exit code is the tests'. Extra arguments go to ctest (e.g. -R Map,
# or -j4 to run fewer tests at once than the machine has cores). Ends with the wall time of the
# build and of the tests and the slowest tests, so that every log shows where time goes.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$root/scripts/install-deps.sh"
started=$(date +%s)
build=$("$root/scripts/build.sh" asan)
built=$(date +%s)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
junit=$build/Testing/last-run.xml
status=0
ctest --test-dir "$build" --output-on-failure --no-tests=error -j"$(nproc)" --output-junit "$junit" "$@" || status=$?
ended=$(date +%s)

echo "test.sh: build $((built - started)) s, tests $((ended - built)) s (wall)"
if [[ -s $junit ]]; then
  echo "test.sh: slowest tests:"
  grep -o '<testcase name="[^"]*"[^>]* time="[^"]*"' "$junit" |
    sed -E 's/<testcase name="([^"]*)".* time="([^"]*)"/\2 \1/' |
    sort -rn | awk 'NR <= 15 { printf "  %8.2f s  %s\n", $1, substr($0, index($0, " ") + 1) }'
fi
exit "$status"
