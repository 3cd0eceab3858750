#!/usr/bin/env bash
# Checks every tracked .cpp and .h file against the project's .clang-format
# and fails naming the files that differ. Fix one with: clang-format -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is missing (scripts/packages.sh installs it)" >&2; exit 1; }

# clang-format reports "FILE:LINE:COL: error: code should be clang-formatted"
# for each difference; only the file names are kept.
different=$(git ls-files -z -- '*.cpp' '*.h' \
  | xargs -0 -r -n 50 -P 4 clang-format --dry-run --Werror 2>&1 \
  | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' \
  | sort -u) || true

if [ -n "$different" ]; then
  echo "These files differ from .clang-format (clang-format -i FILE formats one):" >&2
  sed 's/^/  /' <<<"$different" >&2
  exit 1
fi
echo "Formatting: every .cpp and .h file follows .clang-format"
