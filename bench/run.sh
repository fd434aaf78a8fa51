#!/usr/bin/env bash
# Builds the release preset, runs the file, rendering and output benchmarks and prints each
# against its target, then measures the peak memory of `kerfan-cli save-as` on a 300-point file.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/release"
cd "$root"

cmake --preset release >/dev/null
cmake --build --preset release

"$build/bench/kerfan_dat_bench" --benchmark_repetitions="${KERFAN_BENCH_REPETITIONS:-5}" \
    --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true "$@"
echo
"$build/bench/render/kerfan_render_bench" --benchmark_repetitions="${KERFAN_BENCH_REPETITIONS:-5}" \
    --benchmark_report_aggregates_only=true
echo
"$build/bench/output/kerfan_output_bench" --benchmark_repetitions="${KERFAN_BENCH_REPETITIONS:-5}" \
    --benchmark_report_aggregates_only=true

echo
cli="$build/src/cli/kerfan-cli"
if [[ ! -x "$cli" ]]; then
    echo "peak memory: $cli is not built; not measured"
    exit 0
fi
if [[ ! -x /usr/bin/time ]]; then
    echo "peak memory needs GNU time (/usr/bin/time): apt-get install time" >&2
    exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
summary="$("$build/tools/sample/kerfan-sample" --points 300 "$work/in.dat")"
pictureBytes="$(sed -E 's/.* ([0-9]+) picture bytes$/\1/' <<<"$summary")"

/usr/bin/time -v "$cli" save-as "$work/out.dat" "$work/in.dat" 2>"$work/time.txt" || {
    cat "$work/time.txt" >&2
    exit 1
}
peakKb="$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt")"
cmp -s "$work/in.dat" "$work/out.dat" || echo "warning: save-as did not reproduce the file byte for byte"

awk -v peak="$peakKb" -v pictures="$pictureBytes" 'BEGIN {
    mib = 1024 * 1024
    limit = pictures + 30 * mib
    printf "save-as peak RSS = %.1f MiB\n", peak * 1024 / mib
    printf "valid picture bytes + 30 MiB = %.1f MiB (%s)\n", limit / mib,
           peak * 1024 <= limit ? "met" : "MISSED"
}'
