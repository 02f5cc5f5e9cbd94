#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs the whole test suite (under
# Xvfb when no display is set). `./test.sh dev` or `./test.sh asan` uses that preset instead.
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-ci}"

./tools/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)"

if [ -n "${DISPLAY:-}" ]; then
  ctest --preset "$preset"
else
  # One X server for the whole run; Mesa's software renderer draws the GL views.
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset "$preset"
fi
