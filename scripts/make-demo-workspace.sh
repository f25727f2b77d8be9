#!/usr/bin/env bash
# Builds a demo workspace for the teacher and student editions: the folder tree of
# both roles, a generated textbook of a few spreads (scrambled), the settings grid,
# a roster with two students, and one sample of every quiz kind placed on the
# pages (scripts/demo-samples).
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
QT_QPA_PLATFORM=offscreen "$tool" "$folder" "$spreads" "$here/scripts/demo-samples"
echo "$folder"
