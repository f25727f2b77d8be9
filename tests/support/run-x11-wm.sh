#!/usr/bin/env bash
# Runs a command on a virtual X server of a laptop's size (1366 x 768, or the size
# ZANT_X11_SCREEN gives, e.g. "1920x1080") with a window manager (openbox) that frames,
# places and maps the windows as a desktop does. The server takes a free display itself
# and says which; the command starts once the server and the window manager answer, and
# both stop when it ends.
#   run-x11-wm.sh COMMAND [ARGS...]     (the command's exit code is this script's)
set -uo pipefail

screen="${ZANT_X11_SCREEN:-1366x768}"
[[ "$screen" =~ ^[0-9]+x[0-9]+$ ]] || { echo "run-x11-wm: ZANT_X11_SCREEN is not WIDTHxHEIGHT: $screen" >&2; exit 2; }

work="$(mktemp -d)"
server=""
manager=""
cleanup() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Polls a condition every tenth of a second for up to a minute.
wait_for() {
  local what="$1"
  shift
  for _ in $(seq 600); do
    "$@" && return 0
    sleep 0.1
  done
  echo "run-x11-wm: $what did not start" >&2
  return 1
}

# -displayfd: the server writes its display's number once it accepts clients.
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
# Ready once the number is written whole and a client can open the display.
server_ready() {
  kill -0 "$server" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null || return 1
  xprop -display ":$(head -n 1 "$work/display")" -root >/dev/null 2>&1
}
wait_for "the X server" server_ready || exit 1
export DISPLAY=":$(head -n 1 "$work/display")"

# A window manager that runs names itself on the root window. One that stops before
# it does (a display briefly busy on a loaded machine) is started again, three times
# at most.
manager_ready() {
  kill -0 "$manager" 2>/dev/null || return 2
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
started=""
for attempt in 1 2 3; do
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  manager=$!
  for _ in $(seq 600); do
    manager_ready
    case $? in
      0) started=1; break ;;
      2) break ;;
    esac
    sleep 0.1
  done
  [ -n "$started" ] && break
  kill "$manager" 2>/dev/null; wait "$manager" 2>/dev/null
  manager=""
  sleep 0.5
done
[ -n "$started" ] || { echo "run-x11-wm: the window manager did not start" >&2; cat "$work/openbox.log" >&2; exit 1; }

"$@"
