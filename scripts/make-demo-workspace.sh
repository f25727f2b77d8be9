#!/usr/bin/env bash
# Builds a demo workspace for the teacher and student editions: the folder tree of
# both roles, a generated textbook of a few spreads (scrambled), the settings grid,
# empty resource lists and a roster with two students.
#   scripts/make-demo-workspace.sh [folder] [build dir] [spreads]
# Defaults: <build dir>/demo-workspace, build-release, 6 spreads.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${2:-$here/build-release}"
folder="${1:-$build/demo-workspace}"
spreads="${3:-6}"

tool="$build/shell/start/ZantMakeDemo"
if [ ! -x "$tool" ]; then
  cmake --build "$build" --target ZantMakeDemo
fi
QT_QPA_PLATFORM=offscreen "$tool" "$folder" "$spreads"
echo "$folder"
