#!/usr/bin/env bash
# With every package installed, the set-up script must query dpkg once and touch
# no package tool: apt-get, apt-cache, sudo and npm (MathLive present) are replaced
# by stubs that leave a mark. Every name of its list must be a package that is installed here.
set -euo pipefail
script="${1:?usage: tst_install_deps.sh path/to/install-deps.sh}"
stubs="$(mktemp -d)"
trap 'rm -rf "$stubs"' EXIT
for tool in apt-get apt-cache apt sudo npm; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/called"\nexit 1\n' "$tool" "$stubs" >"$stubs/$tool"
  chmod +x "$stubs/$tool"
done
start=$(date +%s%N)
PATH="$stubs:$PATH" bash "$script"
took_ms=$(( ($(date +%s%N) - start) / 1000000 ))
if [ -e "$stubs/called" ]; then
  echo "FAIL: a package tool was run:"; cat "$stubs/called"; exit 1
fi
# Each name of the list, one by one, as dpkg knows it.
names=$(sed -n '/^PACKAGES=(/,/^)/p' "$script" | grep -v '[()]')
bad=0
for p in $names; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    echo "FAIL: \"$p\" is not an installed package"; bad=1
  fi
done
[ "$bad" -eq 0 ] || exit 1
echo "install-deps: nothing to do, ${took_ms} ms"
