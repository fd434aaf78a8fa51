#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, and any more that are
# named as arguments (what packaging or the Windows check needs); quick when all are there.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang clang-format libclang-rt-14-dev pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-image-formats-plugins qt6-translations-l10n
    qt6-charts-dev libqt6opengl6-dev
    libgl-dev libxlsxwriter-dev nlohmann-json3-dev libcli11-dev libgtest-dev libbenchmark-dev
    fonts-wqy-microhei time poppler-utils qpdf unzip
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
