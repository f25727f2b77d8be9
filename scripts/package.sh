#!/usr/bin/env bash
# Builds the Debian package zant_<version>_amd64.deb and checks it with lintian
# (errors fail) and desktop-file-validate.
#   scripts/package.sh [--test] [build dir]
# Without a build dir it builds Release in build-package; given an existing build
# tree (scripts/test.sh passes its own) it packages that one, stripped, without
# building it again. The package is left in the build dir.
# --test (as root; CI runs it from scripts/test.sh): installs the package with
# apt-get, starts the installed teacher edition from its menu entry under a virtual
# display with a fresh home (so the demo workspace is made), waits until its start
# form is shown, and removes the package again, also when a step fails.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"

install_test=0
if [ "${1:-}" = "--test" ]; then
  install_test=1
  shift
fi
if [ "$install_test" -eq 1 ] && [ "$(id -u)" -ne 0 ]; then
  echo "package.sh --test installs the package: run it as root" >&2
  exit 1
fi

bash scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"

if [ $# -ge 1 ]; then
  build="$(cd "$1" && pwd)"
  cmake -B "$build" -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
else
  build="$here/build-package"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPython_EXECUTABLE=/usr/bin/python3 -DZANT_BUILD_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
fi
cmake --build "$build" -j "$(nproc)"

rm -f "$build"/zant_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/zant_*_amd64.deb)
deb="${debs[0]}"
[ -f "$deb" ] || { echo "package.sh: cpack made no zant_*_amd64.deb" >&2; exit 1; }
echo "package.sh: $deb"

zant_installed() { dpkg-query -W -f='${Status}' zant 2>/dev/null | grep -q ' installed$'; }
work="$(mktemp -d)"
we_installed=0
cleanup() {
  if [ "$we_installed" -eq 1 ] && zant_installed; then
    apt-get purge -y -qq -o DPkg::Lock::Timeout=300 zant >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# The desktop entries as packed: valid, and every icon they name is in the package.
dpkg-deb -x "$deb" "$work/root"
for entry in "$work"/root/usr/share/applications/*.desktop; do
  desktop-file-validate "$entry"
  icon="$(sed -n 's/^Icon=//p' "$entry")"
  if [ ! -f "$work/root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ]; then
    echo "package.sh: $(basename "$entry") names the icon $icon, which is not packed" >&2
    exit 1
  fi
done

lintian --fail-on error "$deb"

if [ "$install_test" -eq 0 ]; then
  exit 0
fi

# --- Install, start, remove ---------------------------------------------------
if zant_installed; then
  echo "package.sh --test: a zant package is installed already; remove it first" >&2
  exit 1
fi
# Every dependency is one that scripts/install-deps.sh installs, so installing and
# purging the package leaves the machine as it was.
extra="$(apt-get install --simulate --no-install-recommends "$deb" 2>/dev/null \
  | awk '$1 == "Inst" && $2 != "zant" { print $2 }')"
if [ -n "$extra" ]; then
  echo "package.sh --test: the package pulls packages install-deps.sh does not install:" $extra >&2
  exit 1
fi
we_installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  -o DPkg::Lock::Timeout=300 "$deb" >/dev/null
for f in /usr/bin/ZantTeacher /usr/bin/ZantStudent /usr/bin/Coordpad \
         /usr/share/zant/make-demo-workspace.sh /usr/share/zant/zant-launch.sh; do
  [ -x "$f" ] || { echo "package.sh --test: $f is not installed" >&2; exit 1; }
done

# Runs a command and waits until a window titled $1 of class $2 is mapped.
wait_for_window() {
  local title="$1" class="$2" log="$3"
  shift 3
  "$@" >"$log" 2>&1 </dev/null &
  local pid=$! line="" id=""
  # Up to five minutes: the first start makes the demo workspace.
  for _ in $(seq 600); do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "package test: the program ended before showing \"$title\"" >&2
      cat "$log" >&2
      return 1
    fi
    line="$(xwininfo -root -tree 2>/dev/null | grep -F "\"$title\": (" | head -n 1 || true)"
    id="$(awk '{ print $1 }' <<<"$line")"
    if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable"; then
      kill "$pid"
      wait "$pid" 2>/dev/null || true
      if ! grep -qF "\"$class\")" <<<"$line"; then
        echo "package test: \"$title\" has the window class of ${line#*: }, not $class" >&2
        return 1
      fi
      echo "package test: \"$title\" shown"
      return 0
    fi
    sleep 0.5
  done
  kill "$pid" 2>/dev/null || true
  echo "package test: \"$title\" not shown within five minutes" >&2
  cat "$log" >&2
  return 1
}

mkdir -p "$work/home"
read -r -a launch <<<"$(sed -n 's/^Exec=//p' /usr/share/applications/zant-teacher.desktop)"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
  QT_QPA_PLATFORM=xcb QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu" QTWEBENGINE_DISABLE_SANDBOX=1 \
  xvfb-run -a -s "-screen 0 1366x768x24" \
  bash -c "$(declare -f wait_for_window); wait_for_window \"\$@\"" _ \
    "ZANT Zidovoz 4.0" ZantTeacher "$work/teacher.log" "${launch[@]}"
[ -d "$work/home/ZANT/DUVuzi" ] || { echo "package test: no demo workspace in ~/ZANT" >&2; exit 1; }

DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 zant >/dev/null
we_installed=0
if zant_installed; then
  echo "package test: zant is still installed after apt-get purge" >&2
  exit 1
fi
for f in /usr/bin/ZantTeacher /usr/share/zant /usr/libexec/zant /usr/share/applications/zant-teacher.desktop; do
  [ ! -e "$f" ] || { echo "package test: $f is left after removing the package" >&2; exit 1; }
done
echo "package test: installed, started and removed"
