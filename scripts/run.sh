#!/usr/bin/env bash
# Builds the two programs, the bundled sample file and sample rounds, nothing else, and opens
# Kerfan on the sample.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh --program
cmake --preset release >/dev/null
cmake --build --preset release --target kerfan kerfan-cli kerfan_sample_file kerfan_sample_rounds

sample=build/release/sample.dat
program=build/release/src/app/kerfan
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    shot=$PWD/build/release/main-window.png
    echo "No display here: rendering the window with the sample loaded offscreen instead."
    QT_QPA_PLATFORM=offscreen "$program" --screenshot "$shot" "$sample"
    echo "$shot"
    exit 0
fi
exec "$program" "$sample"
