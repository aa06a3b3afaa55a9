#!/usr/bin/env bash
# Configures and builds one build flavour: build.sh asan|release. Prints the build folder.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
flavour=${1:-asan}

export CCACHE_BASEDIR=$root
export CCACHE_NOHASHDIR=true
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zenta-ccache}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}

case $flavour in
  asan) options=(-DCMAKE_BUILD_TYPE=Debug -DZB_SANITIZE=ON -DZB_BUILD_BENCH=OFF) ;;
  release) options=(-DCMAKE_BUILD_TYPE=Release -DZB_SANITIZE=OFF -DZB_BUILD_TESTS=OFF -DZB_BUILD_BENCH=ON) ;;
  *) echo "build.sh: unknown flavour '$flavour' (asan or release)" >&2; exit 2 ;;
esac

build=$root/build/$flavour
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_INSTALL_PREFIX="$root/build/$flavour-install" "${options[@]}" >&2
cmake --build "$build" >&2
echo "$build"
