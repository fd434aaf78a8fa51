#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, and any more that are
# named as arguments (what packaging or the Windows check needs); quick when all are there.
# Usage: scripts/deps.sh [--program] [PACKAGE...]   (--program: only what building and running
# the two programs needs, as scripts/run.sh asks for)
set -euo pipefail

# Building and running kerfan and kerfan-cli.
packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-image-formats-plugins qt6-translations-l10n
    qt6-charts-dev libqt6opengl6-dev
    libgl-dev libxlsxwriter-dev libturbojpeg0-dev zlib1g-dev nlohmann-json3-dev libcli11-dev
    fonts-wqy-microhei
)
if [[ ${1:-} == --program ]]; then
    shift
else
    # The checks, the tests, the benchmarks and the fuzz targets.
    packages+=(clang clang-format libclang-rt-14-dev libgtest-dev libbenchmark-dev
               time poppler-utils qpdf unzip)
fi
packages+=("$@")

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
