#!/usr/bin/env bash
# Installs the missing packages, configures once and builds incrementally:
# the targets named (for example "belunor", the program alone), or every
# target, the tests and benches included, when none is named.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build -j "$(nproc)" "${targets[@]}"
