#!/usr/bin/env bash
# Fails, naming the files, when a C++ source differs from what the project's .clang-format makes.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(find src tests bench fuzz tools -name '*.cpp' -o -name '*.h' | sort)
mapfile -t unformatted < <(clang-format --dry-run "${sources[@]}" 2>&1 |
    sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)

if ((${#unformatted[@]} > 0)); then
    echo "These files are not formatted as .clang-format says; run clang-format -i on them:" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
