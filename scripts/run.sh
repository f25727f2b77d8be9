#!/usr/bin/env bash
# Installs what is missing, builds (Release) and starts a program.
#   scripts/run.sh            the teacher edition on the demo workspace
#   scripts/run.sh teacher    the teacher edition on the demo workspace
#   scripts/run.sh student    the student edition on the demo workspace
#   scripts/run.sh coordpad   the coordinate pad
# The demo workspace (build-release/demo-workspace) is made at the first start and
# kept afterwards; delete it to start afresh.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"

program="${1:-teacher}"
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

workspace="$build/demo-workspace"
case "$program" in
  coordpad|Coordpad) exec "$build/apps/coordpad/Coordpad" ;;
  teacher|ZantTeacher|student|ZantStudent)
    if [ ! -d "$workspace/DUVuzi" ]; then
      bash scripts/make-demo-workspace.sh "$workspace" "$build" >/dev/null
    fi
    cd "$workspace"
    case "$program" in
      teacher|ZantTeacher) exec "$build/apps/zantteacher/ZantTeacher" ;;
      *) exec "$build/apps/zantstudent/ZantStudent" ;;
    esac ;;
  *) echo "unknown program: $program (known: teacher, student, coordpad)" >&2; exit 2 ;;
esac
