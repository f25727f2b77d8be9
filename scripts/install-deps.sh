#!/usr/bin/env bash
# Installs every Debian package that building, testing and running ZANT needs.
# Idempotent: when everything is present it runs one dpkg-query and no package
# tool at all; apt-get update and install run only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git clang lld
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev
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
  dpkg-dev file lintian desktop-file-utils x11-utils
  libbenchmark-dev libmuparser-dev pandoc
)

# One query for the whole list: a package counts only when dpkg reports it
# installed; names dpkg does not know at all are missing too.
installed="$(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null \
  | awk '$2 == "install" && $3 == "ok" && $4 == "installed" { print $1 }' || true)"
declare -A have=()
while read -r name; do have["$name"]=1; done <<<"$installed"
missing=()
for p in "${PACKAGES[@]}"; do
  [ -n "${have[$p]:-}" ] || missing+=("$p")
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
