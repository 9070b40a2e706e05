#!/bin/bash
# Configures and builds one tree: scripts/build.sh native|windows|sanitize|tsan [extra cmake args]
# (sanitize: the native tree with AddressSanitizer and UBSan, built by clang in
# build-asan/, which also builds the expression fuzzer against the same cores;
# tsan: the native tree with ThreadSanitizer in build-tsan/, for the tests that
# evaluate on several threads; ZEL_BUILD_TARGET builds only the targets it
# names, separated by spaces)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind="$1"; shift
jobs=${ZEL_BUILD_JOBS:-$(nproc)}   # several work trees on one machine set fewer
case "$kind" in
    native)  dir="$root/build";     extra=() ;;
    windows) dir="$root/build-win"; extra=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake") ;;
    sanitize) dir="$root/build-asan"
              extra=(-DZEL_SANITIZE=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
    tsan)    dir="$root/build-tsan"
             extra=(-DZEL_SANITIZE_THREAD=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
    *) echo "usage: $0 native|windows|sanitize|tsan" >&2; exit 2 ;;
esac
# A compiler cache, where one is installed, lets several work trees share objects.
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
    extra+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Tests and benchmarks on: the main job may have configured the tree without them.
cmake -S "$root" -B "$dir" -G Ninja -DZEL_BUILD_TESTS=ON -DZEL_BUILD_BENCH=ON "${extra[@]}" "$@" >/dev/null
targets=()
[[ -n "${ZEL_BUILD_TARGET:-}" ]] && read -r -a targets <<<"$ZEL_BUILD_TARGET"
cmake --build "$dir" -j "$jobs" ${targets[@]:+--target "${targets[@]}"}
