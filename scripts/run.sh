#!/usr/bin/env bash
# Installs what is missing, builds (Release) and starts a program.
#   scripts/run.sh            the coordinate pad
#   scripts/run.sh coordpad   the coordinate pad
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"

program="${1:-coordpad}"
bash scripts/install-deps.sh

build="$here/build-release"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPython_EXECUTABLE=/usr/bin/python3 -DZANT_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "No display found. Start it under a virtual display instead:" >&2
  echo "  xvfb-run -a scripts/run.sh $program" >&2
  exit 1
fi

case "$program" in
  coordpad|Coordpad) exec "$build/apps/coordpad/Coordpad" ;;
  *) echo "unknown program: $program (known: coordpad)" >&2; exit 2 ;;
esac
