#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"

./tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"

if [ ! -x build/ui/magnetron ]; then
  echo "The main window is not built yet; try build/tools/magnetron-cli --help."
  exit 0
fi
# The texture bitmaps are looked up in the working folder first.
cd assets
exec ../build/ui/magnetron "$@"
