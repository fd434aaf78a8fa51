#!/bin/sh
# Renders the main window with the bundled sample loaded, offscreen, into docs/: the single
# picture at zoom 0 (main-window.png) and zoomed in twice, the thumbnails and the table mode.
# Usage: scripts/screenshot.sh [preset]   (default preset: release)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/${1:-release}"

cmake --build "$build" --target kerfan kerfan_sample_file

# Settings of their own, so the recent-file list of a real user is left alone.
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
export XDG_CONFIG_HOME="$settings" QT_QPA_PLATFORM=offscreen

shot() {
    out="$root/docs/$1"
    shift
    "$build/src/app/kerfan" --screenshot "$out" "$@" "$build/sample.dat"
    echo "$out"
}
shot main-window.png
shot single-zoomed.png --zoom 2
shot thumbnails.png --thumbnails
shot table-mode.png --table
