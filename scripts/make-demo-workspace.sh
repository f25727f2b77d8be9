#!/usr/bin/env bash
# Builds a demo workspace for the teacher and student editions: the folder tree of
# both roles, a generated textbook of a few spreads (scrambled), the settings grid,
# a roster with two students, one sample of every quiz kind placed on the
# pages (demo-samples/, beside this script) and the creators' guides in RODave/Helps.
# From the source tree:
#   scripts/make-demo-workspace.sh [folder] [build dir] [spreads]
#   Defaults: <build dir>/demo-workspace, build-release, 6 spreads.
# Installed (<prefix>/share/zant, the maker in <prefix>/libexec/zant):
#   /usr/share/zant/make-demo-workspace.sh <folder> [spreads]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
samples="$here/demo-samples"

if [ -f "$here/../shell/start/makedemo.cpp" ]; then
  source_root="$(cd "$here/.." && pwd)"
  build="${2:-$source_root/build-release}"
  folder="${1:-$build/demo-workspace}"
  spreads="${3:-6}"
  tool="$build/shell/start/ZantMakeDemo"
  guides="$build/share/zant/help"
  if [ ! -x "$tool" ]; then
    cmake --build "$build" --target ZantMakeDemo
  fi
else
  if [ $# -lt 1 ]; then
    echo "usage: $0 <folder> [spreads]" >&2
    exit 2
  fi
  folder="$1"
  spreads="${2:-6}"
  tool="$here/../../libexec/zant/ZantMakeDemo"
  build=""
  guides="$here/help"
fi

QT_QPA_PLATFORM=offscreen "$tool" "$folder" "$spreads" "$samples"

# The creators' guides, made at build time, go where the Help buttons look.
if [ ! -d "$guides" ] || ! ls "$guides"/*.pdf >/dev/null 2>&1; then
  if [ -n "$build" ]; then
    cmake --build "$build" --target zant_guides
  fi
fi
if ls "$guides"/*.pdf >/dev/null 2>&1; then
  cp "$guides"/*.pdf "$folder/RODave/Helps/"
fi
echo "$folder"
