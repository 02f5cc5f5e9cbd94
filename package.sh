#!/usr/bin/env bash
# Builds the Debian package: `./package.sh` installs what is missing, builds in build-package/
# with Debian's own compiler flags and writes magnetron_<version>_amd64.deb here.
# `./package.sh --build-dir <dir>` packages a build that is already configured instead (test.sh
# packages build-ci) and leaves the package in <dir>/package/. The last line printed is the
# package's path.
set -euo pipefail
cd "$(dirname "$0")"

build=""
if [ $# -gt 0 ]; then
  if [ "$1" != --build-dir ] || [ $# -ne 2 ]; then
    echo "usage: ./package.sh [--build-dir <configured build folder>]" >&2
    exit 2
  fi
  build="$2"
fi

if [ -z "$build" ]; then
  ./tools/install-deps.sh
  build=build-package
  # Debian's flags with all its hardening; the build folder keeps them from its first configure.
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
  LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
  export CXXFLAGS LDFLAGS
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake --preset package "${launcher[@]}" >/dev/null
else
  # Installing must not wait for the rest of the build (a test build's tests, say).
  cmake "$build" -DMAGNETRON_PACKAGE=ON -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
fi

cmake --build "$build" -j "$(nproc)" --target magnetron magnetron-cli package-files
rm -f "$build"/package/magnetron_*.deb
cpack --config "$build/CPackConfig.cmake"
debs=("$build"/package/magnetron_*_amd64.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "package.sh: cpack left no single magnetron_*_amd64.deb in $build/package" >&2
  exit 1
fi
deb="${debs[0]}"
if [ "$build" = build-package ]; then
  cp "$deb" .
  deb="./$(basename "$deb")"
fi
echo "$deb"
