#!/usr/bin/env bash
# Installs the Debian 12 packages Velmira needs to build, run and test.
# Asks nothing; installs only what is missing.
set -euo pipefail

PACKAGES=(
  cmake make g++ pkg-config ccache clang-format
  qt6-base-dev qt6-qpa-plugins qt6-serialport-dev qt6-webengine-dev libqt6sql6-sqlite
  libzip-dev libzint-dev libxlsxwriter-dev libsodium-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-translations-l10n
  sqlite3 fonts-nanum
  poppler-utils python3-aiosmtpd python3-openpyxl openssl zip
  xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
