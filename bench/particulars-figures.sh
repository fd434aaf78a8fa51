#!/usr/bin/env bash
# The printed width report of a 300-point file with report particulars (title block, summary,
# signatures) against the same report without them: whole kerfan-cli processes, turns
# alternating, medians compared (target <= 1.1), and the pages of each (target: one more at most).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/release"
cli="$build/src/cli/kerfan-cli"
source "$root/bench/process-measures.sh"

"$build/tools/sample/kerfan-sample" --points 300 "$work/in.dat" >/dev/null
cat >"$work/info.json" <<'JSON'
{"project": "滨江大桥加固工程", "location": "3号墩盖梁", "client": "滨江市交通建设投资有限公司",
 "organisation": "江南工程检测有限公司", "reportNumber": "JN-2026-0412",
 "inspectionDate": "2026-12-20", "instrument": "裂缝宽度观测仪", "instrumentSerial": "SN-10086",
 "calibrationDate": "2026-06-01", "standard": "GB/T 50344-2019", "inspector": "张伟",
 "checker": "李娜", "reviewer": "王强", "approver": "赵敏"}
JSON

runs="${KERFAN_PARTICULARS_RUNS:-7}"
plainUs=()
withUs=()
for ((i = 0; i < runs; ++i)); do
    plainUs+=("$(wall_us "$cli" print-pdf --report width "$work/plain.pdf" "$work/in.dat")")
    withUs+=("$(wall_us "$cli" print-pdf --report width --report-info "$work/info.json" \
        "$work/with.pdf" "$work/in.dat")")
done
plainMedian="$(printf '%s\n' "${plainUs[@]}" | median)"
withMedian="$(printf '%s\n' "${withUs[@]}" | median)"
plainPages="$(pdfinfo "$work/plain.pdf" | awk '/^Pages:/ { print $2 }')"
withPages="$(pdfinfo "$work/with.pdf" | awk '/^Pages:/ { print $2 }')"
awk -v with="$withMedian" -v plain="$plainMedian" -v runs="$runs" -v wp="$withPages" \
    -v pp="$plainPages" 'BEGIN {
    printf "print-pdf width with particulars = %.1f ms, without = %.1f ms (medians of %d)\n",
           with / 1000, plain / 1000, runs
    printf "with / without particulars = %.3f (target <= 1.1: %s)\n", with / plain,
           with <= 1.1 * plain ? "met" : "MISSED"
    printf "pages with particulars = %d, without = %d (target <= %d: %s)\n", wp, pp, pp + 1,
           wp <= pp + 1 ? "met" : "MISSED"
}'
