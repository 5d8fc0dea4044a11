#!/usr/bin/env bash
# Installs the Debian 12 packages Vorlan needs to build, run and test; run as root.
# clang and its runtime (only a recommendation of the compiler package, so named here) build the
# sanitizer and fuzzing pass of the tests. Qt Multimedia plays the installation's short sounds; Qt
# Help shows the help, which qhelpgenerator (in qt6-documentation-tools) compiles at build time.
# postgresql is the server the tests start a throw-away cluster of (scripts/with-test-postgres.sh);
# libqt6sql6-psql is Qt's driver for a practice database on such a server. zlib checksums the
# sheets' PNG export.
# Packages already present are left alone, so a prepared machine spends no time here.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libgl-dev
  postgresql
  qt6-svg-dev libqt6svg6
  zlib1g-dev
  qt6-multimedia-dev
  qt6-tools-dev qt6-documentation-tools
  fonts-liberation fonts-dejavu-core fontconfig
  xvfb xauth
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
