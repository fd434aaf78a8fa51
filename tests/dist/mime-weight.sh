#!/usr/bin/env bash
# Fails when Kerfan's .dat type, installed beside another program's that claims *.dat at the
# default weight, is the one a file manager picks for a .dat file.
set -euo pipefail
ours=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/mime/packages"
cp "$ours" "$data/mime/packages/"
cat >"$data/mime/packages/other.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-other-dat">
    <glob pattern="*.dat"/>
  </mime-type>
</mime-info>
XML
update-mime-database "$data/mime" 2>/dev/null
echo data >"$data/some.dat"
type=$(XDG_DATA_HOME="$data" XDG_DATA_DIRS="$data" gio info -a standard::content-type \
    "$data/some.dat" | sed -n 's/.*standard::content-type: //p')
[[ $type == application/x-other-dat ]] || { echo "a .dat file became $type"; exit 1; }
