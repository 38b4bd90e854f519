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
echo "format and layers: ok"
