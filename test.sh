#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite (under Xvfb when no display).
set -euo pipefail
cd "$(dirname "$0")"

./tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"

cd build
if [ -n "${DISPLAY:-}" ]; then
  ctest --output-on-failure
else
  # One X server for the whole run; Mesa's software renderer draws the GL views.
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure
fi
