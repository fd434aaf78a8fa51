#!/usr/bin/env bash
# Writes the report of the bundled sample with kerfan-cli, lets LibreOffice Calc read it headless
# and convert it to CSV, and compares that with docs/report-example.csv. Needs LibreOffice Calc
# (apt-get install libreoffice-calc-nogui); slow to start, so it is not part of the test run.
# Usage: bash scripts/check-workbook.sh [preset] [--update]   (default preset: asan)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/${1:-asan}"
expected="$root/docs/report-example.csv"

if ! command -v soffice >/dev/null; then
    echo "LibreOffice Calc is needed: apt-get install libreoffice-calc-nogui" >&2
    exit 1
fi
cmake --build "$build" --target kerfan-cli kerfan_sample_file >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/src/cli/kerfan-cli" report-xlsx "$work/report.xlsx" "$build/sample.dat"
# A profile of its own, so a running LibreOffice of the user is neither used nor disturbed.
if ! soffice -env:UserInstallation="file://$work/profile" --headless --norestore \
    --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1' --outdir "$work" \
    "$work/report.xlsx" >"$work/soffice.log" 2>&1 || [[ ! -s "$work/report.csv" ]]; then
    cat "$work/soffice.log" >&2
    echo "LibreOffice Calc could not read the workbook" >&2
    exit 1
fi

if [[ "${2:-}" == "--update" ]]; then
    cp "$work/report.csv" "$expected"
    cp "$work/report.xlsx" "$root/docs/report-example.xlsx"
    echo "updated $expected and docs/report-example.xlsx"
    exit 0
fi
if diff -u "$expected" "$work/report.csv"; then
    echo "LibreOffice Calc reads the workbook as expected ($(wc -l <"$expected") rows)"
else
    echo "LibreOffice Calc reads the workbook differently from $expected" >&2
    exit 1
fi
