#!/bin/bash
# Configures and builds one tree: scripts/build.sh native|windows [extra cmake args]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind="$1"; shift
jobs=$(nproc)
case "$kind" in
    native)  dir="$root/build";     extra=() ;;
    windows) dir="$root/build-win"; extra=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake") ;;
    *) echo "usage: $0 native|windows" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$dir" -G Ninja "${extra[@]}" "$@" >/dev/null
cmake --build "$dir" -j "$jobs"
