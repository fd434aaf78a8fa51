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
QT_QPA_PLATFORM=offscreen /usr/bin/kerfan --version | grep -qx "Kerfan $expected" ||
    { echo "kerfan --version does not say $expected"; exit 1; }
/usr/bin/kerfan-cli --version | grep -q "kerfan-cli $expected " ||
    { echo "kerfan-cli --version does not say $expected"; exit 1; }
/usr/bin/kerfan-cli info "$sample" >"$out/info.json"
grep -q '"components"' "$out/info.json" || { echo "kerfan-cli info gave no components"; exit 1; }
QT_QPA_PLATFORM=offscreen /usr/bin/kerfan --screenshot "$out/window.png" "$sample"
[[ -s $out/window.png ]] || { echo "the installed program drew no window"; exit 1; }
desktop-file-validate /usr/share/applications/org.kerfan.Kerfan.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.kerfan.Kerfan.metainfo.xml >/dev/null
echo "Installed $deb: kerfan $expected opens the installed sample"
