#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them; a name runs only bench_<name>.
#   scripts/bench.sh [name] [google-benchmark options...]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
bash scripts/install-deps.sh
build="$here/build-bench"
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANT_BUILD_TESTS=OFF \
  -DZANT_BUILD_BENCH=ON -DPython_EXECUTABLE=/usr/bin/python3 >/dev/null
cmake --build "$build" -j "$(nproc)"
name="${1:-}"
[ $# -gt 0 ] && shift
for b in $(find "$build/bench" -type f -name 'bench_*' -perm -u+x | sort); do
  if [ -z "$name" ] || [ "$(basename "$b")" = "bench_$name" ]; then
    echo "== $(basename "$b")"
    "$b" "$@"
  fi
done
