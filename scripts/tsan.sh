#!/usr/bin/env bash
# Builds the tests of the threaded code under ThreadSanitizer and runs them: the picture cache and
# decoders, the on-demand picture reads and their byte cache, the print prefetch and the parallel
# export. Fails on the first program with a report.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset tsan >/dev/null
cmake --build --preset tsan
build=build/tsan/tests
# Qt's own code is not instrumented: its accesses are left out, its thread pool's hand-overs are
# told by the test programs themselves (tests/support/TsanQtHandOver.cpp), and the tear-down of
# its mapped jobs is suppressed (tests/tsan.supp).
export TSAN_OPTIONS="ignore_noninstrumented_modules=1 suppressions=$PWD/tests/tsan.supp halt_on_error=0 exitcode=66 second_deadlock_stack=1"
export QT_QPA_PLATFORM=offscreen
for program in model/kerfan_model_tests dat/kerfan_dat_tests document/kerfan_document_tests \
    render/kerfan_render_tests output/kerfan_output_tests; do
    echo "ThreadSanitizer: $program"
    "$build/$program" --gtest_brief=1
done
