#!/usr/bin/env bash
# Installs every Debian package that building, testing and running ZANT needs.
# Idempotent: when everything is present it runs one dpkg-query and no package
# tool at all; apt-get update and install run only when something is missing.
# Then MathLive, pinned in scripts/mathlive.pin, from the npm registry (below).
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
  fonts-liberation2 fonts-dejavu fonts-dejavu-extra fonts-symbola fonts-noto-core
  xvfb xauth openbox
  dpkg-dev file lintian desktop-file-utils x11-utils
  libbenchmark-dev libmuparser-dev pandoc
  libmp3lame-dev libmpg123-dev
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

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# MathLive: the package of the pinned version, its tarball checked against the
# pinned sha512, unpacked into $ZANT_DEPS_DIR/mathlive-<version>/package (the
# build's ZANT_DEPS_DIR). A folder is put in place only whole, with the integrity
# it was checked against beside it; when that is already there nothing runs.
pin="$(dirname "${BASH_SOURCE[0]}")/mathlive.pin"
ml_version="$(sed -n 's/^version=//p' "$pin")"
ml_integrity="$(sed -n 's/^integrity=//p' "$pin")"
deps_dir="${ZANT_DEPS_DIR:-/usr/local/share/zant-deps}"
ml_dir="$deps_dir/mathlive-$ml_version"
if [ -f "$ml_dir/package/package.json" ] && [ "$(cat "$ml_dir/integrity" 2>/dev/null)" = "$ml_integrity" ]; then
  exit 0
fi
if ! command -v npm >/dev/null; then
  echo "install-deps: installing npm"
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends npm >/dev/null
fi
echo "install-deps: fetching mathlive@$ml_version"
$SUDO mkdir -p "$deps_dir"
work="$($SUDO mktemp -d "$deps_dir/.mathlive.XXXXXX")"
trap '$SUDO rm -rf "$work"' EXIT
tarball="$($SUDO npm pack --silent --pack-destination "$work" "mathlive@$ml_version" | tail -n 1)"
ml_want="$(printf '%s' "${ml_integrity#sha512-}" | base64 -d | od -An -v -tx1 | tr -d ' \n')"
ml_got="$(sha512sum "$work/$tarball" | cut -d' ' -f1)"
if [ "${ml_integrity%%-*}" != "sha512" ] || [ "$ml_want" != "$ml_got" ]; then
  echo "install-deps: mathlive@$ml_version does not match its pinned integrity" >&2
  exit 1
fi
$SUDO tar -xzf "$work/$tarball" -C "$work" --no-same-owner
printf '%s\n' "$ml_integrity" | $SUDO tee "$work/integrity" >/dev/null
$SUDO rm -f "$work/$tarball"
$SUDO rm -rf "$ml_dir"
$SUDO mv "$work" "$ml_dir"
$SUDO chmod -R a+rX "$ml_dir"
trap - EXIT
echo "install-deps: mathlive@$ml_version in $ml_dir"
