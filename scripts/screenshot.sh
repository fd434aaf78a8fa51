#!/bin/sh
# Renders the main window with the bundled sample loaded, offscreen, into docs/:
# docs/main-window.png (single picture) and docs/table-mode.png (table mode).
# Usage: scripts/screenshot.sh [preset]   (default preset: release)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/${1:-release}"

cmake --build "$build" --target kerfan kerfan_sample_file

# Settings of their own, so the recent-file list of a real user is left alone.
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
export XDG_CONFIG_HOME="$settings" QT_QPA_PLATFORM=offscreen

"$build/src/app/kerfan" --screenshot "$root/docs/main-window.png" "$build/sample.dat"
"$build/src/app/kerfan" --screenshot "$root/docs/table-mode.png" --table "$build/sample.dat"
echo "$root/docs/main-window.png"
echo "$root/docs/table-mode.png"
