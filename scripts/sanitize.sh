#!/usr/bin/env bash
# Builds core and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# into ./build-asan (or $ASAN_BUILD_DIR) and runs the core tests there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR=${ASAN_BUILD_DIR:-build-asan} bash scripts/build.sh -DCMAKE_BUILD_TYPE=Debug \
  -DVELMIRA_SANITIZE=ON -DVELMIRA_WERROR=ON -DVELMIRA_BUILD_UI=OFF -DVELMIRA_BUILD_BENCH=OFF
cd "${ASAN_BUILD_DIR:-build-asan}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --output-on-failure -j2 --timeout 900
