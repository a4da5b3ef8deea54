#!/usr/bin/env bash
# check-nothing-undefined.sh <shared library>: fails, naming them, when symbols stay
# undefined once the libraries it links are loaded, other than the sanitizer runtime's
# entry points, which the program that loads it defines (clang's sanitized builds).
set -euo pipefail
library=$1
report=$(ldd -r "$library" 2>&1) || {
  echo "check-nothing-undefined: ldd cannot load $library:"
  echo "$report"
  exit 1
}
left=$(sed -n 's/^undefined symbol: \([^[:space:]]*\).*/\1/p' <<<"$report" |
  grep -Ev '^(__asan_|__ubsan_|__lsan_|__sanitizer_|__sancov_)' | sort -u || true)
if [ -n "$left" ]; then
  echo "check-nothing-undefined: $library leaves undefined what the libraries it links do not define:"
  echo "$left" | sed 's/^/    /'
  exit 1
fi
