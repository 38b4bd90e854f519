#!/usr/bin/env bash
# Configures and builds Velmira into ./build (or $BUILD_DIR).
# Extra arguments go to CMake's configure step (e.g. -DVELMIRA_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$BUILD_DIR" -j"${JOBS:-2}"
