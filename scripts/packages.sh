#!/usr/bin/env bash
# Installs the distribution packages that building, running and testing need.
# Only what is missing is installed, so a ready machine pays nothing.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ ccache pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev libpq-dev
  libgl-dev zlib1g-dev libsodium-dev libxlsxwriter-dev libzint-dev
  libgtest-dev libgmock-dev
  postgresql sqlite3
  poppler-utils unzip xvfb xauth
  # faces of the widths of Arial, Times New Roman and Courier New, which the templates name
  fonts-liberation
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
