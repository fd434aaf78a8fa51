#!/usr/bin/env bash
# Checks the formatting, builds everything under the address and undefined-behaviour sanitizers,
# runs every test, runs the tests of the threaded code under ThreadSanitizer, fuzzes the file
# reader and the whole drawing path for a short while, builds the Debian package and tries it
# installed, runs the core's tests built for Windows under Wine, and builds the Windows installer
# and tries it installed under Wine against the Linux build.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
bash scripts/check-format.sh
bash scripts/check-includes.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan -j2
bash scripts/tsan.sh
bash fuzz/run.sh 30
bash scripts/package.sh
bash scripts/install-check.sh
bash scripts/windows-check.sh
bash scripts/windows-package-check.sh
