#!/usr/bin/env bash
# Builds the release preset with the benchmarks (built nowhere else), runs the file, edit,
# width-limit, read-all, rendering, output (at 300 and 1,000 points), navigation (100 to 10,000 points) and
# precise-marks (loupe, nudge, picture adjustment, PgDn) benchmarks and prints each against its
# target, then times `kerfan-cli save-as` against a
# durable plain copy of the same 300-point file and measures the peak memory of
# `kerfan-cli save-as` and `kerfan-cli print-pdf` and the size of the PDF, and times
# `kerfan-cli export-bmp` against a durable serial baseline at 300 and 1,000 points, the print
# preview's first page and memory at 300, 3,000 and 10,000 points; then the width report with
# report particulars against the same without (bench/particulars-figures.sh); last the
# whole-process figures of opening files of up to 10,000 points (bench/open-figures.sh) and the
# crack reader's (bench/crack-figures.sh).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/release"
cd "$root"

cmake --preset release -DKERFAN_BENCH=ON >/dev/null
cmake --build --preset release

"$build/bench/kerfan_dat_bench" --benchmark_repetitions="${KERFAN_BENCH_REPETITIONS:-5}" \
    --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true "$@"
echo
"$build/bench/kerfan_edit_bench" --benchmark_repetitions="${KERFAN_BENCH_REPETITIONS:-5}" \
    --benchmark_report_aggregates_only=true
echo
"$build/bench/render/kerfan_render_bench" --benchmark_repetitions="${KERFAN_BENCH_REPETITIONS:-5}" \
    --benchmark_report_aggregates_only=true
echo
# The outputs at 300 points and again at 1,000, where they must still keep their figures.
for points in 300 1000; do
    KERFAN_BENCH_POINTS="$points" "$build/bench/output/kerfan_print_bench" \
        --benchmark_repetitions="${KERFAN_BENCH_REPETITIONS:-5}" --benchmark_report_aggregates_only=true
    echo
    KERFAN_BENCH_POINTS="$points" "$build/bench/output/kerfan_output_bench" \
        --benchmark_repetitions="${KERFAN_BENCH_REPETITIONS:-5}" --benchmark_report_aggregates_only=true
    echo
done
"$build/bench/kerfan_edit_commands_bench" --benchmark_repetitions="${KERFAN_BENCH_REPETITIONS:-5}" \
    --benchmark_report_aggregates_only=true
echo
"$build/bench/kerfan_limits_bench" --benchmark_repetitions="${KERFAN_BENCH_REPETITIONS:-5}" \
    --benchmark_report_aggregates_only=true
echo
"$build/bench/kerfan_trend_bench" --benchmark_repetitions="${KERFAN_BENCH_REPETITIONS:-5}" \
    --benchmark_report_aggregates_only=true
echo
"$build/bench/kerfan_read_all_bench" --benchmark_repetitions="${KERFAN_BENCH_REPETITIONS:-5}" \
    --benchmark_report_aggregates_only=true
echo
# Each step timed on its own and the median reported, so no repetitions.
"$build/bench/kerfan_navigation_bench"
echo
"$build/bench/kerfan_precise_marks_bench" --benchmark_repetitions="${KERFAN_BENCH_REPETITIONS:-5}" \
    --benchmark_report_aggregates_only=true

echo
cli="$build/src/cli/kerfan-cli"
if [[ ! -x "$cli" ]]; then
    echo "peak memory: $cli is not built; not measured"
    exit 0
fi
source "$root/bench/process-measures.sh"
summary="$("$build/tools/sample/kerfan-sample" --points 300 "$work/in.dat")"
pictureBytes="$(sed -E 's/.* ([0-9]+) picture bytes$/\1/' <<<"$summary")"

# Both end with the whole file on the disk, both start from a missing target; turns alternate so
# neither gains from what the other left in the caches.
runs="${KERFAN_SAVE_RUNS:-7}"
saveUs=()
copyUs=()
for ((i = 0; i < runs; ++i)); do
    rm -f "$work/out.dat" "$work/copy.dat"
    copyUs+=("$(wall_us dd if="$work/in.dat" of="$work/copy.dat" bs=1M conv=fsync status=none)")
    saveUs+=("$(wall_us "$cli" save-as "$work/out.dat" "$work/in.dat")")
done
saveMedian="$(printf '%s\n' "${saveUs[@]}" | median)"
copyMedian="$(printf '%s\n' "${copyUs[@]}" | median)"
awk -v save="$saveMedian" -v copy="$copyMedian" -v runs="$runs" 'BEGIN {
    printf "save-as process = %.1f ms, dd conv=fsync = %.1f ms (medians of %d)\n",
           save / 1000, copy / 1000, runs
    printf "save-as / durable copy = %.2f (target <= 2: %s)\n", save / copy,
           save <= 2 * copy ? "met" : "MISSED"
}'

peakKb="$(peak_kb "$cli" save-as "$work/out.dat" "$work/in.dat")"
cmp -s "$work/in.dat" "$work/out.dat" || echo "warning: save-as did not reproduce the file byte for byte"

awk -v peak="$peakKb" -v pictures="$pictureBytes" 'BEGIN {
    mib = 1024 * 1024
    limit = pictures + 30 * mib
    printf "save-as peak RSS = %.1f MiB\n", peak * 1024 / mib
    printf "valid picture bytes + 30 MiB = %.1f MiB (%s)\n", limit / mib,
           peak * 1024 <= limit ? "met" : "MISSED"
}'

printPeakKb="$(peak_kb "$cli" print-pdf --report width "$work/width.pdf" "$work/in.dat")"
pdfBytes="$(stat -c %s "$work/width.pdf")"
awk -v peak="$printPeakKb" -v pictures="$pictureBytes" -v pdf="$pdfBytes" 'BEGIN {
    mib = 1024 * 1024
    limit = pictures + 100 * mib
    printf "print-pdf width peak RSS = %.1f MiB\n", peak * 1024 / mib
    printf "valid picture bytes + 100 MiB = %.1f MiB (%s)\n", limit / mib,
           peak * 1024 <= limit ? "met" : "MISSED"
    printf "width report PDF = %.1f MiB = %.2f x valid picture bytes (target <= 3: %s)\n",
           pdf / mib, pdf / pictures, pdf <= 3 * pictures ? "met" : "MISSED"
}'

# export-bmp with every overlay against the durable serial baseline: both whole processes, both
# start from an empty folder and end with their files on the disk; turns alternate. At 300 points
# and at 1,000.
"$build/tools/sample/kerfan-sample" --points 1000 "$work/in1000.dat" >/dev/null
for input in "$work/in.dat" "$work/in1000.dat"; do
    exportUs=()
    baselineUs=()
    for ((i = 0; i < runs; ++i)); do
        rm -rf "$work/export" "$work/baseline"
        mkdir "$work/export" "$work/baseline"
        baselineUs+=("$(wall_us "$build/bench/output/kerfan_export_baseline" "$input" "$work/baseline")")
        exportUs+=("$(wall_us "$cli" export-bmp --dir "$work/export" --marks --ruler --width "$input")")
    done
    exportMedian="$(printf '%s\n' "${exportUs[@]}" | median)"
    baselineMedian="$(printf '%s\n' "${baselineUs[@]}" | median)"
    rm -rf "$work/export" "$work/baseline"
    mkdir "$work/export"
    exportPeakKb="$(peak_kb "$cli" export-bmp --dir "$work/export" --marks --ruler --width "$input")"
    rm -rf "$work/export"
    awk -v export="$exportMedian" -v baseline="$baselineMedian" -v runs="$runs" -v peak="$exportPeakKb" \
        -v file="$(basename "$input")" 'BEGIN {
        printf "%s: export-bmp process = %.1f ms, durable serial baseline = %.1f ms (medians of %d)\n",
               file, export / 1000, baseline / 1000, runs
        printf "export-bmp / durable serial baseline = %.2f (target <= 1.0: %s)\n", export / baseline,
               export <= baseline ? "met" : "MISSED"
        printf "export-bmp peak RSS = %.1f MiB (target <= 100 MB: %s)\n", peak / 1024,
               peak * 1024 <= 100e6 ? "met" : "MISSED"
    }'
done

# The print preview of the width report: the first page on screen, then every page shown in turn,
# at 300, 3,000 and 10,000 points; the whole process's peak memory measured apart.
echo
for points in 300 3000 10000; do
    "$build/tools/sample/kerfan-sample" --points "$points" "$work/preview.dat" >/dev/null
    QT_QPA_PLATFORM=offscreen "$build/bench/kerfan_preview_bench" "$work/preview.dat" 2>/dev/null
    previewPeakKb="$(QT_QPA_PLATFORM=offscreen peak_kb "$build/bench/kerfan_preview_bench" "$work/preview.dat")"
    awk -v peak="$previewPeakKb" 'BEGIN {
        printf "  print preview process peak RSS = %.1f MiB (target <= 300 MB: %s)\n", peak / 1024,
               peak * 1024 <= 300e6 ? "met" : "MISSED"
    }'
done
rm -f "$work/preview.dat"

echo
bash "$root/bench/particulars-figures.sh"

echo
bash "$root/bench/open-figures.sh"
echo
bash "$root/bench/crack-figures.sh"
