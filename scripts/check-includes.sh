#!/usr/bin/env bash
# Fails, naming the lines, when a source in src/ includes a folder of a higher floor or of a
# neighbour on its own floor, or when a core folder includes Qt. Tests, benchmarks and tools may
# include any floor.
set -euo pipefail
cd "$(dirname "$0")/.."

# Lowest floor first; folders on one floor know nothing of each other.
declare -A floor=(
    [encoding]=1 [fs]=2 [model]=3 [dat]=4 [geometry]=4 [edit]=5 [trend]=5 [crackread]=5 [document]=6
    [notify]=7 [render]=7 [output]=8 [panel]=9 [table]=9 [view]=10 [app]=11 [cli]=11
)
readonly kHighestCoreFloor=6

failures=()
while IFS= read -r file; do
    own=$(cut -d/ -f2 <<<"$file")
    [[ -v floor[$own] ]] || { failures+=("$file: the folder src/$own has no floor in $0"); continue; }
    while IFS=: read -r line text; do
        if [[ $text =~ ^#include\ \"([a-z]+)/ ]]; then
            other=${BASH_REMATCH[1]}
            if [[ $other != "$own" ]] && { [[ ! -v floor[$other] ]] ||
                ((floor[$other] >= floor[$own])); }; then
                failures+=("$file:$line: $text (src/$own may include only lower floors)")
            fi
        elif [[ $text =~ ^#include\ \<Q ]] && ((floor[$own] <= kHighestCoreFloor)); then
            failures+=("$file:$line: $text (src/$own is core and knows no Qt)")
        fi
    done < <(grep -n '^#include' "$file")
done < <(git ls-files 'src/*.h' 'src/*.cpp')

if ((${#failures[@]} > 0)); then
    echo "Includes that run against the layers:" >&2
    printf '  %s\n' "${failures[@]}" >&2
    exit 1
fi
