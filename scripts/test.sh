#!/usr/bin/env bash
# Checks the formatting, builds everything under the address and undefined-behaviour sanitizers,
# runs every test, then fuzzes the file reader and the whole drawing path for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
bash scripts/check-format.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan -j2
bash fuzz/run.sh 30
