#!/usr/bin/env bash
# Cross-builds for Windows what the program needs beyond MinGW-w64's own libraries, from
# Debian's source packages unpacked in SOURCES: libjpeg-turbo, libxlsxwriter (opening files by
# their wide names), and a shared Qt of only the modules the program uses, with the host's Qt
# tools. Installs them into PREFIX. scripts/windows-package.sh keys its cache on this file.
# Usage: scripts/windows-libraries.sh SOURCES PREFIX JOBS
set -euo pipefail
sources=$1 prefix=$2 jobs=$3
repo=$(cd "$(dirname "$0")/.." && pwd)
work=$prefix.work
rm -rf "$work" && mkdir -p "$work"

cross=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64.cmake"
       -DKERFAN_MINGW_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix"
       -DCMAKE_BUILD_TYPE=Release)
build() { # SOURCE_DIR NAME CMAKE_ARGS...
    local source=$1 name=$2
    shift 2
    echo "== $name"
    cmake -S "$source" -B "$work/$name" "${cross[@]}" "$@" >"$work/$name.log"
    cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log"
    cmake --install "$work/$name" >>"$work/$name.log"
}

build "$sources/libjpeg-turbo" libjpeg-turbo -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=ON \
    -DWITH_JAVA=OFF -DWITH_SIMD=ON

patch -d "$sources/libxlsxwriter" -p1 -N -r - <"$repo/dist/windows/libxlsxwriter-wide-names.patch"
build "$sources/libxlsxwriter" libxlsxwriter -DBUILD_SHARED_LIBS=ON -DUSE_SYSTEM_MINIZIP=OFF

# No OpenGL (the program paints with QPainter), no tablet events (Debian's source leaves out
# wintab), and no network, SQL, D-Bus or XML.
build "$sources/qt6-base" qt6-base -DBUILD_SHARED_LIBS=ON \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_opengl=OFF -DFEATURE_opengl_dynamic=OFF -DFEATURE_dynamicgl=OFF -DINPUT_opengl=no \
    -DFEATURE_tabletevent=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF \
    -DFEATURE_system_zlib=ON -DFEATURE_system_jpeg=ON -DFEATURE_system_png=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF

build "$sources/qt6-charts" qt6-charts -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DQT_BUILD_EXAMPLES=OFF \
    -DQT_BUILD_TESTS=OFF -DCMAKE_PREFIX_PATH="$prefix" -DFEATURE_charts_gl=OFF \
    -DFEATURE_opengl=OFF

rm -rf "$work"
