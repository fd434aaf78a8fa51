#!/usr/bin/env bash
# Builds Kerfan and opens it on the bundled sample file.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release

sample=build/release/sample.dat
program=build/release/src/app/kerfan
if [[ ! -x $program ]]; then
    build/release/src/cli/kerfan-cli info "$sample"
    exit 0
fi

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    shot=$PWD/build/release/main-window.png
    echo "No display here: rendering the window with the sample loaded offscreen instead."
    QT_QPA_PLATFORM=offscreen "$program" --screenshot "$shot" "$sample"
    echo "$shot"
    exit 0
fi
exec "$program" "$sample"
