#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test in parallel (on a small machine two for each core and two more). The exit code is the
# tests'. Extra arguments go to ctest (e.g. -R Map, or -j4 for another number at once). Ends with
# the wall time of the build and of the tests, the 20 slowest tests and the skipped cases with
# their reasons, so that every log shows where time goes and what did not run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$root/scripts/install-deps.sh"
started=$(date +%s)
# The asan tree is clang's, so it builds the fuzz targets too; scripts/fuzz.sh runs them.
build=$("$root/scripts/build.sh" asan)
built=$(date +%s)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
junit=$build/Testing/last-run.xml
# Files the tests leave for a reviewer (the screenshots of the walk-throughs), one folder per case,
# kept beside the JUnit file (TestOutput.h).
export ZB_TEST_OUTPUT=${ZB_TEST_OUTPUT:-$build/Testing/output}
status=0
# Whole outputs in the JUnit file (CTest keeps only the first kilobyte of a passed test's), so
# that the summary finds every skipped case of a suite that passed.
# Most tests spend their time waiting on a peer (a service, a simulated board, an X server): on a
# small machine two for each core and two more run at once (on 2 cores 6 end the suite in four
# fifths of the time 4 take); on a larger one two more than cores, as ninja runs jobs.
cores=$(nproc)
jobs=$((cores + 2))
if ((cores < 8)); then jobs=$((2 * cores + 2)); fi
ctest --test-dir "$build" --output-on-failure --no-tests=error -j"$jobs" --output-junit "$junit" \
  --test-output-size-passed 50000000 --test-output-size-failed 50000000 "$@" || status=$?
ended=$(date +%s)

echo "test.sh: build $((built - started)) s, tests $((ended - built)) s (wall)"
echo "test.sh: files the tests left for a reviewer (screenshots): $ZB_TEST_OUTPUT"
if [[ -s $junit ]]; then
  python3 "$root/scripts/junit-summary.py" "$junit" 20 || true
fi
exit "$status"
