#!/usr/bin/env bash
# Formats every C++ source file of the repository with the .clang-format at its root.
# With --check it changes nothing and lists the files that formatting would change.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ ${1:-} == --check ]]; then
  changed=0
  for f in "${files[@]}"; do
    if ! clang-format --style=file "$f" | cmp -s - "$f"; then
      echo "$f"
      changed=$((changed + 1))
    fi
  done
  echo "$changed of ${#files[@]} files would change" >&2
  exit $((changed > 0))
fi
clang-format -i --style=file "${files[@]}"
