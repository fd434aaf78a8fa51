#!/usr/bin/env bash
# Builds everything under the address and undefined-behaviour sanitizers, runs every test, then
# fuzzes the file reader for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan -j2
bash fuzz/run.sh 30
