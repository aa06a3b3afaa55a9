#!/usr/bin/env bash
# Configures and builds one build flavour: build.sh asan|release. Prints the build folder.
# The asan flavour is built by clang, fuzz targets included; release by the default compiler.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
flavour=${1:-asan}

export CCACHE_BASEDIR=$root
export CCACHE_NOHASHDIR=true
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zenta-ccache}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-10G}

compilers=()
case $flavour in
  asan)
    options=(-DCMAKE_BUILD_TYPE=Debug -DZB_SANITIZE=ON -DZB_BUILD_BENCH=OFF)
    # Without clang, an empty compiler name would wipe the folder below on every run.
    cc=$(command -v clang) && cxx=$(command -v clang++) ||
      { echo "build.sh: the asan flavour needs clang (scripts/install-deps.sh)" >&2; exit 2; }
    compilers=(-DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx") ;;
  release) options=(-DCMAKE_BUILD_TYPE=Release -DZB_SANITIZE=OFF -DZB_BUILD_TESTS=OFF -DZB_BUILD_BENCH=ON) ;;
  *) echo "build.sh: unknown flavour '$flavour' (asan or release)" >&2; exit 2 ;;
esac

build=$root/build/$flavour
# CMake keeps the compiler a folder was first made with: a folder of another one starts afresh.
if ((${#compilers[@]})) && [[ -f $build/CMakeCache.txt ]] &&
  [[ $(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt") != "${compilers[1]#*=}" ]]; then
  rm -rf "$build"
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_INSTALL_PREFIX="$root/build/$flavour-install" "${compilers[@]}" \
  "${options[@]}" >&2
cmake --build "$build" >&2
echo "$build"
