#!/bin/sh
# Starts an installed edition from the desktop menu:
#   <prefix>/share/zant/zant-launch.sh teacher|student
# The programs work on the workspace in the current directory. This one is
# $ZANT_WORKSPACE, or ~/ZANT; when it does not exist yet it is made as the demo
# workspace (in a folder beside it, renamed when complete), so a first start from
# the menu opens a textbook. Replace ~/ZANT by a workspace of your own to use that.
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
case "${1:-teacher}" in
  teacher) program=ZantTeacher ;;
  student) program=ZantStudent ;;
  *) echo "usage: $0 teacher|student" >&2; exit 2 ;;
esac
workspace="${ZANT_WORKSPACE:-$HOME/ZANT}"

if [ ! -e "$workspace" ]; then
  partial="$workspace.partial-$$"
  trap 'rm -rf "$partial"' EXIT
  "$here/make-demo-workspace.sh" "$partial" >/dev/null
  mv -T "$partial" "$workspace"
  trap - EXIT
fi
cd "$workspace"
exec "$here/../../bin/$program"
