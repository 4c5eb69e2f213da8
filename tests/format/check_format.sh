#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what .clang-format makes of it, naming each one.
set -euo pipefail
cd "$1"
mapfile -d '' files < <(find about bench game platform resources tests -name '*.cpp' -print0 -o -name '*.h' -print0 | sort -z)
[ ${#files[@]} -gt 0 ] || { echo "no C++ files found under $1" >&2; exit 1; }
status=0
for file in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "not formatted: $file (clang-format -i $file)"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "${#files[@]} files formatted as .clang-format says"
exit "$status"
