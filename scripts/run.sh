#!/usr/bin/env bash
# Installs what is missing, builds, and starts Vorlan. On its first run the program creates its
# practice database in the user's data folder. Without a display it runs on a virtual one.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/src/vorlan "$@"
fi
exec build/src/vorlan "$@"
