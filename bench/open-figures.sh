#!/usr/bin/env bash
# Whole-process figures of opening files of 100, 1,000 and 10,000 points beside the bundled
# 12-point sample: the time from the start of `kerfan --screenshot` (offscreen) to its exit, which
# draws the first picture before it grabs the window, and that run's peak resident memory; then
# `kerfan-cli save-as` of each file against a durable plain copy (`dd bs=1M conv=fsync`).
# Uses the release build (bench/run.sh builds it); KERFAN_OPEN_RUNS sets the runs (median).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/release"
program="$build/src/app/kerfan"
cli="$build/src/cli/kerfan-cli"
sample="$build/tools/sample/kerfan-sample"
for tool in "$program" "$cli" "$sample" "$build/sample.dat"; do
    if [[ ! -e "$tool" ]]; then
        echo "open figures: $tool is not built; not measured"
        exit 0
    fi
done
source "$root/bench/process-measures.sh"
runs="${KERFAN_OPEN_RUNS:-5}"
export QT_QPA_PLATFORM=offscreen

# Median start-to-exit time (µs) and the last run's peak memory (KiB) of a screenshot.
open_figures() {
    local file="$1" times=()
    for ((i = 0; i < runs; ++i)); do
        times+=("$(wall_us "$program" --screenshot "$work/shot.png" "$file")")
    done
    echo "$(printf '%s\n' "${times[@]}" | median) $(peak_kb "$program" --screenshot "$work/shot.png" "$file")"
}

read -r sampleUs sampleKb < <(open_figures "$build/sample.dat")
printf '%-14s first picture %7.1f ms  peak RSS %6.1f MiB\n' "12 (sample)" \
    "$(awk -v us="$sampleUs" 'BEGIN { print us / 1000 }')" \
    "$(awk -v kb="$sampleKb" 'BEGIN { print kb / 1024 }')"

for points in 100 1000 10000; do
    file="$work/points-$points.dat"
    "$sample" --points "$points" "$file" >/dev/null
    read -r us kb < <(open_figures "$file")
    saves=()
    copies=()
    for ((i = 0; i < runs; ++i)); do
        rm -f "$work/out.dat" "$work/copy.dat"
        copies+=("$(wall_us dd if="$file" of="$work/copy.dat" bs=1M conv=fsync status=none)")
        saves+=("$(wall_us "$cli" save-as "$work/out.dat" "$file")")
    done
    cmp -s "$file" "$work/out.dat" || echo "warning: save-as did not reproduce the file byte for byte"
    rm -f "$work/out.dat" "$work/copy.dat"
    save="$(printf '%s\n' "${saves[@]}" | median)"
    copy="$(printf '%s\n' "${copies[@]}" | median)"
    awk -v n="$points" -v us="$us" -v kb="$kb" -v base="$sampleUs" -v save="$save" -v copy="$copy" 'BEGIN {
        printf "%-14s first picture %7.1f ms  peak RSS %6.1f MiB  save-as %7.1f ms / dd %7.1f ms = %.2f\n",
               n " points", us / 1000, kb / 1024, save / 1000, copy / 1000, save / copy
        printf "%-14s first picture <= 500 ms: %s; peak RSS <= 150 MB: %s; save-as / dd <= 2.0: %s\n",
               "", us <= 500000 ? "met" : "MISSED", kb * 1024 <= 150e6 ? "met" : "MISSED",
               save <= 2 * copy ? "met" : "MISSED"
        if (n == 10000)
            printf "%-14s first picture / 12-point sample = %.2f (target <= 1.2: %s)\n", "",
                   us / base, us <= 1.2 * base ? "met" : "MISSED"
    }'
    rm -f "$file"
done
