#!/usr/bin/env bash
# Installs what is missing, builds in release mode, installs into build/release-install and
# starts the board service ZENTABoardService (or the program named first) in the foreground; for
# another program, a service of this user is started first in the background when none runs.
#   scripts/run.sh [program] [arguments...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=${1:-ZENTABoardService}
[[ $# -gt 0 ]] && shift

"$root/scripts/install-deps.sh"
build=$("$root/scripts/build.sh" release)
prefix=$root/build/release-install
# The install also enters the drivers' install information in the settings store, through which
# the programs find each other, their catalogues and documents (scripts/seed-install-values.sh).
cmake --install "$build" --prefix "$prefix" >/dev/null

bindir=$prefix/bin
if [[ ! -x $bindir/$program ]]; then
  echo "run.sh: '$program' is not built yet." >&2
  built=$(find "$bindir" -maxdepth 1 -type f -perm -u+x -printf '%f\n' 2>/dev/null | sort || true)
  if [[ -n $built ]]; then
    echo "Programs built: $(echo "$built" | tr '\n' ' ')" >&2
  else
    echo "No program is built yet." >&2
  fi
  exit 1
fi

display_alive() { [[ -n ${DISPLAY:-} ]] && xdpyinfo >/dev/null 2>&1; }
if ! display_alive; then
  for n in $(seq 90 120); do
    [[ -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
    export DISPLAY=":$n"
    for _ in $(seq 50); do display_alive && break; sleep 0.1; done
    echo "run.sh: no X display reachable; started a private Xvfb on $DISPLAY for this run."
    break
  done
fi

# Whether a process of this user runs the program (by its executable, not by its command line).
user_runs() {
  local exe
  for proc in /proc/[0-9]*; do
    [[ -O $proc ]] || continue
    exe=$(readlink "$proc/exe" 2>/dev/null) || continue
    [[ ${exe##*/} == "$1" ]] && return 0
  done
  return 1
}
# Another program talks to the service: start one for the run when this user has none.
if [[ $program != ZENTABoardService ]] && ! user_runs ZENTABoardService; then
  "$bindir/ZENTABoardService" >/dev/null 2>&1 &
  service_pid=$!
  trap 'kill $service_pid 2>/dev/null || true; kill ${xvfb_pid:-} 2>/dev/null || true' EXIT
  echo "run.sh: started ZENTABoardService in the background for this run."
fi

"$bindir/$program" "$@"
