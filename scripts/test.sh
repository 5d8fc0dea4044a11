#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (QtTest programs under CTest, on the
# offscreen platform); then runs the whole suite again built with clang's AddressSanitizer and
# UndefinedBehaviorSanitizer, and each fuzz target for a bounded time (FUZZ_SECONDS, default 60).
# A failing test, a leak, an undefined behaviour or a fuzz finding fails the run.
#   SANITIZE=0 scripts/test.sh   runs the ordinary pass only.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
(cd build && ctest --output-on-failure --parallel "$(nproc)")

if [ "${SANITIZE:-1}" = "0" ]; then
  exit 0
fi

echo "== second pass: the suite under AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/build-sanitize.sh
(
  source scripts/sanitizer-env.sh
  cd build-sanitize
  ctest --output-on-failure --parallel "$(nproc)"
)

echo "== fuzz targets"
scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
