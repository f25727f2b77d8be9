#!/usr/bin/env bash
# Installs every Debian package that building, testing and running ZANT needs.
# Idempotent: when everything is present it only checks, and runs apt-get update
# only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git clang lld
  qt6-base-dev qt6-base-dev-tools libqt6svg6-dev qt6-multimedia-dev
  qt6-speech-dev qt6-speech-flite-plugin qt6-webengine-dev qt6-tools-dev
  qt6-l10n-tools libqt6opengl6-dev libgl-dev
  libpoppler-qt6-dev poppler-utils qpdf
  zlib1g-dev libzip-dev
  pybind11-dev python3-dev python3
  libtesseract-dev tesseract-ocr tesseract-ocr-eng tesseract-ocr-ron libleptonica-dev
  libjs-mathjax fonts-mathjax
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  fonts-liberation2 fonts-dejavu fonts-dejavu-extra
  xvfb xauth
  libbenchmark-dev libmuparser-dev pandoc
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
