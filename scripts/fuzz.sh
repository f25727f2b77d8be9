#!/usr/bin/env bash
# Builds one libFuzzer harness with clang and runs it for a number of seconds.
#   scripts/fuzz.sh NAME SECONDS     (NAME as in fuzz_NAME, e.g. numparse)
# A harness starts from its seeds, fuzz/seeds/NAME (the folder is named exactly as
# the harness); the script stops before building when that folder is missing or empty.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
name="${1:?usage: scripts/fuzz.sh NAME SECONDS}"
seconds="${2:-60}"
seeds="$here/fuzz/seeds/$name"
if [ ! -d "$seeds" ] || [ -z "$(ls -A "$seeds")" ]; then
  echo "fuzz.sh: no seeds for harness \"$name\": fuzz/seeds/$name is missing or empty" >&2
  exit 2
fi
bash scripts/install-deps.sh
build="$here/build-fuzz"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DZANT_BUILD_TESTS=OFF -DZANT_BUILD_FUZZ=ON \
  -DPython_EXECUTABLE=/usr/bin/python3 >/dev/null
cmake --build "$build" -j "$(nproc)" --target "fuzz_$name"
bin="$(find "$build/fuzz" -type f -name "fuzz_$name" | head -n 1)"
corpus="$build/corpus/$name"
# Crashes, slow and leaking inputs go here, by absolute path: the package harnesses
# make a scratch folder their current directory and check that nothing but their
# own files appears in it.
artifacts="$build/artifacts/$name/"
mkdir -p "$corpus" "$artifacts"
export QT_QPA_PLATFORM=offscreen
args=("-artifact_prefix=$artifacts" "$corpus" "$seeds")
# The harness's dictionary, when it has one (fuzz/<folder>/<NAME>.dict).
dict="$(find "$here/fuzz" -name "$name.dict" -type f | head -n 1)"
[ -n "$dict" ] && args=("-dict=$dict" "${args[@]}")
exec "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 "${args[@]}"
