#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite off screen.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"

bash scripts/install-deps.sh

build="${ZANT_BUILD_DIR:-$here/build}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu"
export QTWEBENGINE_DISABLE_SANDBOX=1

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPython_EXECUTABLE=/usr/bin/python3 -DZANT_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600

# The Debian package made from this build: checked (lintian, desktop entries) and,
# as root as on CI, installed, started and removed again.
cd "$here"
if [ "$(id -u)" -eq 0 ]; then
  bash scripts/package.sh --test "$build"
else
  echo "test.sh: the package test installs a package; run it as root: scripts/package.sh --test $build"
fi
