#!/usr/bin/env bash
# Builds the report engine and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitize/, configured once; only the
# report tests' program and what it links are built there. Optimised a
# little and with line tables only: the sanitizers' reports name the lines,
# and a second full optimisation with full debug information would cost a
# small machine a third more of its build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh
if [ ! -f build-sanitize/build.ninja ]; then
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBELUNOR_SANITIZE=ON \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
fi
cmake --build build-sanitize -j "$(nproc)" --target tests_report
