#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (QtTest programs under CTest, on the
# offscreen platform), the database tests on both backends: the SQLite file and a throw-away
# PostgreSQL cluster that scripts/with-test-postgres.sh starts for the run and removes after it
# (with CI=true a cluster that does not start fails the run). Then runs the whole suite again
# built with clang's AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzz target for a
# bounded time (FUZZ_SECONDS, default 60).
# A failing test, a leak, an undefined behaviour or a fuzz finding fails the run.
#   SANITIZE=0 scripts/test.sh   runs the ordinary pass only.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
scripts/with-test-postgres.sh bash -c 'cd build && ctest --output-on-failure --parallel "$(nproc)"'

if [ "${SANITIZE:-1}" = "0" ]; then
  exit 0
fi

# The database tests run on both backends here too: libpq and Qt's driver for it run clean under
# the sanitizers.
echo "== second pass: the suite under AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/build-sanitize.sh
(
  source scripts/sanitizer-env.sh
  scripts/with-test-postgres.sh bash -c 'cd build-sanitize && ctest --output-on-failure --parallel "$(nproc)"'
)

echo "== fuzz targets"
scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
