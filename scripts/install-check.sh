#!/usr/bin/env bash
# Installs the package that scripts/package.sh built, as a user would, and tries what was
# installed: the versions, kerfan-cli on the installed sample, and the window opened offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."

deb=$(ls "$PWD"/build/package/kerfan_*.deb)
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --reinstall "$deb" >/dev/null

version=$(dpkg-deb -f "$deb" Version)
sample=/usr/share/kerfan/sample.dat
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The programs show the version's first two numbers, as the window title does.
expected="${version%.*}"
shown=$(QT_QPA_PLATFORM=offscreen /usr/bin/kerfan --version)
[[ $shown == "kerfan $expected" ]] || { echo "kerfan --version says $shown, not $expected"; exit 1; }
shown=$(/usr/bin/kerfan-cli --version)
[[ $shown == "kerfan-cli $expected "* ]] ||
    { echo "kerfan-cli --version says $shown, not $expected"; exit 1; }
/usr/bin/kerfan-cli info "$sample" >"$out/info.json"
grep -q '"components"' "$out/info.json" || { echo "kerfan-cli info gave no components"; exit 1; }
QT_QPA_PLATFORM=offscreen /usr/bin/kerfan --screenshot "$out/window.png" "$sample"
[[ -s $out/window.png ]] || { echo "the installed program drew no window"; exit 1; }
desktop-file-validate /usr/share/applications/org.kerfan.Kerfan.desktop
metainfo=/usr/share/metainfo/org.kerfan.Kerfan.metainfo.xml
appstreamcli validate --no-net "$metainfo" >/dev/null
grep -q "<release version=\"$version\"" "$metainfo" ||
    { echo "the metainfo does not name release $version"; exit 1; }
echo "Installed $deb: kerfan $expected opens the installed sample"
