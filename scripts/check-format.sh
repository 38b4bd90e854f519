#!/usr/bin/env bash
# Fails when a source file differs from the committed .clang-format style,
# or when core includes anything of the forms' layer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
find src tests bench -name '*.cpp' -o -name '*.h' 2>/dev/null | sort | xargs clang-format --dry-run -Werror
if grep -rn '#include "ui/' src/core; then
  echo "core must not include the forms' layer" >&2
  exit 1
fi
# QtTest's checking macros return quietly outside a QtTest run, so in a
# GoogleTest case a failed one would pass unnoticed.
if grep -rnE '\b(QVERIFY|QCOMPARE|QTRY_[A-Z_]+|QFAIL)\b' tests; then
  echo "tests use GoogleTest's assertions (QTest::qWaitFor for waiting), not QtTest's" >&2
  exit 1
fi
echo "format and layers: ok"
