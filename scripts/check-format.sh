#!/usr/bin/env bash
# Fails, naming each file, when clang-format would change any C++ file of the tree.
# The house style is .clang-format at the root; `clang-format -i <file>` applies it.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is missing (scripts/install-deps.sh installs it)"
  exit 1
fi
# On every processor, a batch of files to each clang-format, which names each place it
# would change (one start per batch: starting clang-format costs more than checking a file).
report=$(mktemp)
trap 'rm -f "$report"' EXIT
status=0
git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc' |
  xargs -0 -n 50 -P "$(nproc)" clang-format --dry-run --Werror >/dev/null 2>"$report" || status=$?
unformatted=()
while IFS= read -r file; do
  unformatted+=("$file")
done < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*$/\1/p' "$report" | sort -u)
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "check-format: clang-format would change ${#unformatted[@]} file(s):"
  printf '    %s\n' "${unformatted[@]}"
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "check-format: clang-format failed:"
  cat "$report"
  exit 1
fi
echo "check-format: every C++ file is formatted"
