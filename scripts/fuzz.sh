#!/usr/bin/env bash
# Builds the libFuzzer targets with Clang (ASan + UBSan) in build-fuzz and
# runs each for the given number of seconds (default 60), starting from the
# seed corpus in fuzz/corpus/<target> (written by fuzz/make_corpus.py). Each
# input goes through a receiver and on into its card flow. New inputs go to
# build-fuzz/corpus/<target>, so the committed seeds stay as they are. A crash
# leaves its input in build-fuzz/; the closing lines give executions and
# coverage (cov: edges, ft: features) per target.
set -euo pipefail

SECONDS_PER_TARGET="${1:-60}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"

missing=()
for p in clang libclang-rt-14-dev; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMIRA_FUZZ=ON \
  -DVELMIRA_BUILD_UI=OFF -DVELMIRA_BUILD_BENCH=OFF -DVELMIRA_BUILD_TESTS=OFF >/dev/null
TARGETS=(fuzz_tp3700_receiver fuzz_zp2000_receiver)
cmake --build build-fuzz -j2 --target "${TARGETS[@]}"

status=0
for t in "${TARGETS[@]}"; do
  mkdir -p "build-fuzz/corpus/$t"
  echo "== $t for ${SECONDS_PER_TARGET}s"
  if ! (cd build-fuzz && "./$t" -max_total_time="$SECONDS_PER_TARGET" -max_len=512 -print_final_stats=1 \
        "corpus/$t" "$ROOT/fuzz/corpus/$t" 2>&1 | tee "$t.log" | grep -E "^#[0-9]+[[:space:]]+(INITED|DONE)|stat::|ERROR|SUMMARY"); then
    :
  fi
  if grep -qE "ERROR: |SUMMARY: |deadly signal|card terminal fuzz:" "build-fuzz/$t.log"; then
    echo "$t: FAILED (see build-fuzz/$t.log)"
    status=1
  fi
done
exit $status
