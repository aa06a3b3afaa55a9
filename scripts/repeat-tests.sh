#!/usr/bin/env bash
# Runs the built test suite (build/asan) N times and checks after each run that it left nothing
# behind: no sandbox or short folder of a process that is gone, no process of the build's
# programs, no orphaned Xvfb, no dead X socket and no unattached shared-memory segment of this
# user that were not there before.
#   repeat-tests.sh [-n runs] [-l load-processes] [-- ctest arguments]
# -l starts that many busy loops for the whole run (each ends with this script, at the latest
# after an hour), to see the suite under load: with -j$(nproc) tests, -l $(nproc) loads the
# machine to about twice its cores.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build/asan
runs=10
load=0
while [[ $# -gt 0 ]]; do
  case $1 in
    -n) runs=$2; shift 2 ;;
    -l) load=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "repeat-tests.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
tmp=${ZB_TEST_TMP:-/tmp}

# Sandboxes and short folders ("<prefix>.<pid>.XXXXXX") of this user whose process is gone.
orphans() {
  local folder pid
  for folder in "$tmp"/zbtest.*.* /tmp/zbs.*.*; do
    [[ -d $folder && -O $folder ]] || continue
    pid=${folder#*/zb*.}; pid=${pid%%.*}
    if ! kill -0 "$pid" 2>/dev/null; then echo "$folder"; fi
  done
}
# Processes running a program of the build, and Xvfb servers that lost their parent.
strays() {
  local exe parent
  for proc in /proc/[0-9]*; do
    exe=$(readlink "$proc/exe" 2>/dev/null) || continue
    parent=$(awk '/^PPid:/ { print $2 }' "$proc/status" 2>/dev/null) || continue
    if [[ $exe == "$build"/* || ($exe == */Xvfb && $parent == 1) ]]; then echo "${proc#/proc/} $exe"; fi
  done | sort
}
# X sockets that no server listens on any more (still so a moment later: a server that is
# starting or stopping, such as one of another test run on the machine, has one briefly).
unlistened() {
  local socket
  for socket in /tmp/.X11-unix/X*; do
    if [[ -S $socket ]] && ! grep -q " $socket\$" /proc/net/unix; then echo "$socket"; fi
  done | sort
}
sockets() {
  local first
  first=$(unlistened)
  [[ -z $first ]] && return 0
  sleep 2
  comm -12 <(echo "$first") <(unlistened)
}

# System V shared-memory segments of this user that no process has attached: "key 0x... id N".
segments() {
  awk -v uid="$(id -u)" 'NR > 1 && $8 == uid && $7 == 0 { printf "key 0x%08x id %s\n", $1 < 0 ? $1 + 4294967296 : $1, $2 }' \
    /proc/sysvipc/shm | sort
}

loaders=()
stop_load() { for pid in "${loaders[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap stop_load EXIT
for ((i = 0; i < load; i++)); do
  timeout 3600 sh -c 'while :; do :; done' &
  loaders+=($!)
done

failed=0
for ((run = 1; run <= runs; run++)); do
  strays_before=$(strays); sockets_before=$(sockets); segments_before=$(segments)
  status=0
  ctest --test-dir "$build" --no-tests=error -j"$(nproc)" --output-on-failure "$@" >"$build/repeat-$run.log" 2>&1 || status=$?
  left=$(orphans)
  new_strays=$(comm -13 <(echo "$strays_before") <(strays) || true)
  new_sockets=$(comm -13 <(echo "$sockets_before") <(sockets) || true)
  new_segments=$(comm -13 <(echo "$segments_before") <(segments) || true)
  echo "run $run: ctest $([[ $status -eq 0 ]] && echo passed || echo "FAILED (log: $build/repeat-$run.log)")," \
       "$(grep -h -o 'Total Test time (real) = .*' "$build/repeat-$run.log" || echo 'no total')"
  grep -A1000 'The following tests FAILED' "$build/repeat-$run.log" | grep -E '^\s+[0-9]+ - ' || true
  [[ -z $left ]] || echo "  left behind: $left"
  [[ -z $new_strays ]] || echo "  processes left running: $new_strays"
  [[ -z $new_sockets ]] || echo "  X sockets left: $new_sockets"
  [[ -z $new_segments ]] || echo "  shared-memory segments left:" $new_segments
  [[ $status -eq 0 && -z $left && -z $new_strays && -z $new_sockets && -z $new_segments ]] || failed=$((failed + 1))
done
echo "repeat-tests.sh: $((runs - failed)) of $runs runs clean"
[[ $failed -eq 0 ]]
