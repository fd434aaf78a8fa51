#!/usr/bin/env bash
# Cross-compiles the core library and its tests for Windows with MinGW-w64 and runs them under
# Wine, so the Windows paths of the core (wide file names, code page 936 through the system,
# _commit before a rename, renames that never replace) are compiled and exercised here.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh g++-mingw-w64-x86-64-posix googletest wine wine64

# The edit tests read the bundled sample, which the native build makes.
cmake --preset asan >/dev/null
cmake --build --preset asan --target kerfan_sample_file

# A throwaway Wine of our own, quiet and without a display.
WINEPREFIX=$(mktemp -d)
# Wine turns the tests' Chinese file names into this system's through its locale, which a fresh
# system leaves at C.
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY= LC_ALL=C.UTF-8
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT

cmake --preset windows -DKERFAN_SAMPLE_FILE="$PWD/build/asan/sample.dat" >/dev/null
cmake --build --preset windows
ctest --preset windows
passed=$(grep -ho '\[  PASSED  \] [0-9]* test' build/windows/Testing/Temporary/LastTest.log |
    awk '{ n += $4 } END { print n + 0 }')
echo "$passed core tests passed under Wine"
