#!/usr/bin/env bash
# Configures and builds Vorlan, its tests and the fuzz targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in ./build-sanitize (one build serves the sanitizer test pass and
# fuzzing).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVORLAN_SANITIZE=address,undefined -DVORLAN_FUZZ=ON
cmake --build build-sanitize --parallel "$(nproc)"
