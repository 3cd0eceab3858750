#!/usr/bin/env bash
# Installs the missing packages, configures once and builds incrementally.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j "$(nproc)"
