#!/usr/bin/env bash
# Builds the report engine and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitize/, configured once; only the
# report tests' program and what it links are built there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh
if [ ! -f build-sanitize/build.ninja ]; then
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBELUNOR_SANITIZE=ON
fi
cmake --build build-sanitize -j "$(nproc)" --target tests_report
