#!/usr/bin/env bash
# Builds the fuzz targets (fuzz preset, clang) and runs each for SECONDS (default 30):
#   fuzz_dat_reader     the reader alone
#   fuzz_picture_path   reading, layout and every painter, offscreen
# A TARGET (dat_reader or picture_path) runs only that one, e.g. a long run:
#   bash fuzz/run.sh 1800 picture_path
# Exits non-zero on any crash, leak, timeout or memory blow-up (a single allocation of 256 MB,
# twice the largest decoded picture, counts as one); the input is kept in
# build/fuzz/artifacts/<target>/. Each target keeps its corpus in build/fuzz/corpus/<target>/.
set -euo pipefail

seconds=${1:-30}
only=${2:-}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz
seeds=$build/seeds

case $only in
    "" | dat_reader | picture_path) ;;
    *)
        echo "fuzz/run.sh: no fuzz target '$only' (dat_reader, picture_path)" >&2
        exit 2
        ;;
esac
targets=${only:-dat_reader picture_path}

cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_seed_maker $(printf 'fuzz_%s ' $targets)

rm -rf "$seeds"
mkdir -p "$seeds"
# The painters' seeds hold real pictures; the seed maker encodes them without a display.
QT_QPA_PLATFORM=offscreen "$build/fuzz/fuzz_seed_maker" "$seeds"

# A realistic file with a real picture, when some build has the sample generator.
for sample in "$root/build/release/tools/sample/kerfan-sample" \
              "$root/build/asan/tools/sample/kerfan-sample"; do
    if [[ -x $sample ]]; then
        if ! QT_QPA_PLATFORM=offscreen "$sample" --points 1 "$seeds/sample.dat" >/dev/null; then
            echo "fuzz/run.sh: $sample failed; going on without its seed" >&2
        fi
        break
    fi
done

# Fontconfig keeps its caches for the process's life; the tests ignore them too. The JPEG
# decoder's warning on every damaged picture would fill the log.
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp
export QT_LOGGING_RULES=qt.gui.imageio.jpeg=false

for target in $targets; do
    corpus=$build/corpus/$target
    artifacts=$build/artifacts/$target
    mkdir -p "$corpus" "$artifacts"
    echo "fuzz/run.sh: fuzz_$target for $seconds s"
    # One point record is 164616 bytes; room for two lets the fuzzer reach the second component.
    # A unit may paint a few hundred thumbnails and pages under the sanitizers, on a shared
    # machine; a hang still runs into the timeout.
    QT_QPA_PLATFORM=offscreen "$build/fuzz/fuzz_$target" "$corpus" "$seeds" \
        -max_total_time="$seconds" -max_len=400000 -rss_limit_mb=2048 -malloc_limit_mb=256 -timeout=30 \
        -artifact_prefix="$artifacts/" -print_final_stats=1
done
