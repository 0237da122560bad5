#!/usr/bin/env bash
# Set-up, build and run for Junkyard.
#   ./build.sh play [game options]   install what is missing, build and start the game
#   ./build.sh test [preset]         install what is missing, build and run every test (preset: default, asan)
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  build-essential cmake ninja-build pkg-config git
  nlohmann-json3-dev libglm-dev libfmt-dev libcurl4-openssl-dev ca-certificates
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
  libepoxy-dev libegl-dev libegl-mesa0 libgl1-mesa-dri xvfb xauth
  libcli11-dev googletest libgtest-dev libgmock-dev libbenchmark-dev lld
)

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  else
    echo "Missing Debian packages. Run this once, then try again:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}

build() {
  local preset=$1
  # With a compiler cache on the machine, a fresh clone of a tree built before compiles in minutes.
  if command -v ccache >/dev/null 2>&1; then
    export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
    export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER:-ccache}
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
    export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}
    # The precompiled headers are rebuilt in every fresh clone: ccache may reuse results compiled
    # against them only when it is told not to mind their new dates and the macros they hold.
    export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
  fi
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
}

mode=${1:-play}
[ $# -gt 0 ] && shift
case "$mode" in
  play)
    install_packages
    build default
    exec ./build/default/app/junkyard "$@"
    ;;
  test)
    preset=${1:-default}
    install_packages
    build "$preset"
    ctest --preset "$preset"
    ;;
  *)
    echo "usage: ./build.sh play [game options] | ./build.sh test [default|asan]" >&2
    exit 2
    ;;
esac
