#!/usr/bin/env bash
# Every fuzz harness has its seeds in fuzz/seeds/<harness name>, the name that
# scripts/fuzz.sh takes; no seed folder belongs to no harness; and fuzz.sh stops
# with a message, before building anything, for a harness without seeds.
set -euo pipefail
root="${1:?usage: tst_fuzz_seeds.sh SOURCE_ROOT}"
names=$(grep -rhoE 'zant_add_fuzzer\([A-Za-z0-9_]+' "$root/fuzz" --include=CMakeLists.txt \
  | sed 's/zant_add_fuzzer(//' | sort -u)
[ -n "$names" ] || { echo "FAIL: no harness found under $root/fuzz"; exit 1; }
bad=0
for n in $names; do
  if [ ! -d "$root/fuzz/seeds/$n" ] || [ -z "$(ls -A "$root/fuzz/seeds/$n")" ]; then
    echo "FAIL: harness \"$n\" has no seeds in fuzz/seeds/$n"; bad=1
  fi
done
for d in "$root"/fuzz/seeds/*/; do
  d=$(basename "$d")
  if ! grep -qx "$d" <<<"$names"; then
    echo "FAIL: fuzz/seeds/$d belongs to no harness"; bad=1
  fi
done
set +e
out=$(bash "$root/scripts/fuzz.sh" no_such_harness 1 2>&1)
rc=$?
set -e
if [ "$rc" -eq 0 ] || ! grep -q 'no seeds for harness "no_such_harness"' <<<"$out"; then
  echo "FAIL: fuzz.sh without seeds gave rc=$rc:"; echo "$out"; bad=1
fi
[ "$bad" -eq 0 ] || exit 1
echo "fuzz seeds: $(wc -w <<<"$names") harnesses, each with its seeds"
