#!/usr/bin/env bash
# Builds the measurement-file fuzzer (fuzz preset, clang) and runs it for SECONDS (default 30).
# Exits non-zero on any crash, leak, timeout or memory blow-up; the input is kept in
# build/fuzz/artifacts/.
set -euo pipefail

seconds=${1:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz
seeds=$build/seeds
corpus=$build/corpus
artifacts=$build/artifacts

cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_dat_reader fuzz_seed_maker

rm -rf "$seeds"
mkdir -p "$seeds" "$corpus" "$artifacts"
"$build/fuzz/fuzz_seed_maker" "$seeds"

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

# One point record is 164616 bytes; room for two lets the fuzzer reach the second component.
"$build/fuzz/fuzz_dat_reader" "$corpus" "$seeds" \
    -max_total_time="$seconds" -max_len=400000 -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$artifacts/" -print_final_stats=1
