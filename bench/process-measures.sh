# Measures of whole processes, sourced by the benchmark scripts: a scratch folder "$work",
# removed at exit, and the measures, which keep their notes in it.
if [[ ! -x /usr/bin/time ]]; then
    echo "peak memory needs GNU time (/usr/bin/time): apt-get install time" >&2
    exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The peak resident memory of a command, in KiB.
peak_kb() {
    /usr/bin/time -v "$@" 2>"$work/time.txt" >/dev/null || {
        cat "$work/time.txt" >&2
        exit 1
    }
    awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt"
}

# The wall time of a command in microseconds.
wall_us() {
    local start end
    start="$(date +%s%N)"
    "$@" >/dev/null 2>"$work/wall.txt" || {
        cat "$work/wall.txt" >&2
        exit 1
    }
    end="$(date +%s%N)"
    echo $(((end - start) / 1000))
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
