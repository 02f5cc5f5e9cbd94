#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs the whole test suite (under
# Xvfb when no display is set). `./test.sh dev` or `./test.sh asan` uses that preset instead.
# Then, for the ci preset, builds and checks the Debian package (tools/check-package.sh), and
# builds the program once more without the platform's own extras and runs the display tests on
# it over EGL and over Wayland (MAGNETRON_SKIP_PLATFORMS=1 skips that).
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

# The Debian package from the ci build: its files and metadata, and where the machine allows it
# (root, apt) an install, a run from /usr/bin and a purge. MAGNETRON_SKIP_PACKAGE=1 leaves the
# step out, MAGNETRON_INSTALL_TEST=0 only the install.
if [ "$preset" = ci ] && [ "${MAGNETRON_SKIP_PACKAGE:-0}" != 1 ]; then
  echo "The Debian package"
  if ! ./package.sh --build-dir build-ci >build-ci/package.log 2>&1; then
    cat build-ci/package.log >&2
    exit 1
  fi
  tools/check-package.sh "$(tail -n 1 build-ci/package.log)"
fi

if [ "$preset" != ci ] || [ "${MAGNETRON_SKIP_PLATFORMS:-0}" = 1 ]; then
  exit 0
fi

# The portable build: only what the display tests need, through ccache where there is one.
portable=build-portable
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
configure_portable() {
  cmake -S . -B "$portable" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DBUILD_TESTING=ON -DMAGNETRON_PLATFORM_EXTRAS=OFF "${launcher[@]}" \
    -DMAGNETRON_DISPLAY_PLATFORM="$1" >/dev/null
}
configure_portable xcb
cmake --build "$portable" -j "$(nproc)" --target display_tests
# The screen-reader runs start displays of their own: they have run above.
display_tests=(ctest --test-dir "$portable" -L display -LE orca --output-on-failure)

echo "Display tests, portable build, X11 over EGL"
QT_XCB_GL_INTEGRATION=xcb_egl LIBGL_ALWAYS_SOFTWARE=1 \
  xvfb-run -a -s "-screen 0 1280x1024x24" "${display_tests[@]}"

echo "Display tests, portable build, Wayland (headless Weston)"
configure_portable wayland
runtime=$(mktemp -d)
chmod 700 "$runtime"
socket="magnetron-test-$$"
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket="$socket" \
  --width=1280 --height=1024 --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
trap 'kill "$weston_pid" 2>/dev/null; wait "$weston_pid" 2>/dev/null; rm -rf "$runtime"' EXIT
for _ in $(seq 100); do
  [ -S "$runtime/$socket" ] && break
  sleep 0.1
done
if [ ! -S "$runtime/$socket" ]; then
  echo "Weston did not start:" >&2
  cat "$runtime/weston.log" >&2
  exit 1
fi
XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" LIBGL_ALWAYS_SOFTWARE=1 \
  ctest --test-dir "$portable" -L display -LE "orca|x11" --output-on-failure
