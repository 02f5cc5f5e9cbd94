#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when missing.
set -euo pipefail

packages=(cmake g++ qt6-base-dev libqt6opengl6-dev qt6-charts-dev libglu1-mesa-dev libgl-dev
  qt6-multimedia-dev
  libgl1-mesa-dri xvfb xauth fonts-wine libxcb1-dev
  weston qt6-wayland libegl-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  shared-mime-info desktop-file-utils libglib2.0-bin
  orca speech-dispatcher espeak-ng at-spi2-core dbus xdotool locales
  dpkg-dev help2man lintian appstream xdg-utils strace)

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

# The screen-reader tests hear Orca speak Russian and English.
ensure_locales() {
  local name
  for name in ru_RU en_US; do
    if ! locale -a 2>/dev/null | grep -qi "^${name}\.utf-\?8$"; then
      $sudo localedef -i "$name" -f UTF-8 "$name.UTF-8"
    fi
  done
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  ensure_locales
  exit 0
fi

echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
ensure_locales
