#!/usr/bin/env bash
# Builds the Windows installer build/windows-package/kerfan-<version>-setup.exe on Debian 12:
# Qt and the libraries cross-built with MinGW-w64 from Debian's source packages (kept in a cache
# outside the checkout, keyed by their versions and the build's own files), then kerfan.exe and
# kerfan-cli.exe, deployed with their DLLs, plugins, Qt's Chinese translations, the report font
# and the samples, and packed with NSIS. Prints the installer's path last.
# KERFAN_WINDOWS_CACHE chooses the cache (default ~/.cache/kerfan-windows); JOBS the parallel
# jobs (default: the number of processors); KERFAN_WINDOWS_TESTS=ON configures the tests too, for
# scripts/windows-package-check.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
jobs=${JOBS:-$(nproc)}
cache=${KERFAN_WINDOWS_CACHE:-$HOME/.cache/kerfan-windows}
out=build/windows-package

bash scripts/deps.sh --program g++-mingw-w64-x86-64-posix libz-mingw-w64-dev nsis nasm dpkg-dev \
    librsvg2-bin icoutils

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi
# The sources come from the archive the machine already installs from.
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "Adding deb-src entries for the archive in use"
    {
        if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
            sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources
        fi
        if [[ -f /etc/apt/sources.list ]]; then
            sed -n 's/^deb /deb-src /p' /etc/apt/sources.list
        fi
    } | "${sudo[@]}" tee /etc/apt/sources.list.d/kerfan-deb-src."$(
        [[ -f /etc/apt/sources.list.d/debian.sources ]] && echo sources || echo list)" >/dev/null
    "${sudo[@]}" apt-get update -q
fi

sources=(qt6-base qt6-charts libjpeg-turbo libxlsxwriter)
dscs=$(cd /tmp && apt-get source --print-uris "${sources[@]}" | grep -o "'[^']*\.dsc'" | sort)
if [[ -z $dscs ]]; then
    echo "apt-get cannot find the sources of ${sources[*]}" >&2
    exit 1
fi
key=$( {
    echo "$dscs"
    dpkg-query -W -f='${Version}\n' g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
    cat scripts/windows-libraries.sh cmake/mingw-w64.cmake dist/windows/*.patch
} | sha256sum | cut -c1-16)
prefix=$cache/$key
if [[ ! -f $prefix/.complete ]]; then
    echo "Building Qt and the libraries for Windows into $prefix (once for these sources)"
    rm -rf "$prefix" "$prefix.sources"
    mkdir -p "$prefix.sources"
    (cd "$prefix.sources" && apt-get source -q "${sources[@]}" >download.log 2>&1) || {
        cat "$prefix.sources/download.log" >&2
        exit 1
    }
    for name in "${sources[@]}"; do
        mv "$prefix.sources/$(ls "$prefix.sources" | grep -E "^$name-[0-9]" | head -1)" \
            "$prefix.sources/$name"
    done
    bash scripts/windows-libraries.sh "$prefix.sources" "$prefix" "$jobs"
    rm -rf "$prefix.sources"
    touch "$prefix/.complete"
fi

# The header-only libraries of the host serve the target as they are.
headers=$out/headers
rm -rf "$headers" && mkdir -p "$headers/include" "$headers/share/cmake"
cp -r /usr/include/CLI /usr/include/nlohmann "$headers/include/"
cp -r /usr/share/cmake/CLI11 /usr/share/cmake/nlohmann_json "$headers/share/cmake/"

# The samples are made by a native build, as the target's programs cannot run here.
cmake --preset release >/dev/null
cmake --build --preset release --target kerfan_sample_file kerfan_sample_rounds

# A build made with other libraries starts again: its cache names their folders. GCC 12 warns
# of overlapping copies inside std::string that cannot happen (its bug 105329), and warnings
# are errors.
if [[ $(cat "$out/libraries" 2>/dev/null) != "$prefix" ]]; then
    rm -rf "$out/build"
fi
PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig cmake -S . -B "$out/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64.cmake" \
    -DKERFAN_MINGW_PREFIX="$prefix;$repo/$headers" -DCMAKE_PREFIX_PATH="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS="-Wno-restrict" \
    -DCMAKE_UNITY_BUILD="$([[ ${KERFAN_WINDOWS_TESTS:-OFF} == ON ]] && echo OFF || echo ON)" \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DKERFAN_TESTS="${KERFAN_WINDOWS_TESTS:-OFF}" -DKERFAN_SAMPLE_FILE="$repo/build/release/sample.dat" \
    -DKERFAN_SAMPLE_ROUNDS_DIR="$repo/build/release/sample-rounds" >/dev/null
cmake --build "$out/build" -j "$jobs" --target kerfan kerfan-cli
# Where the tests find Qt's DLLs and plugins.
echo "$prefix" >"$out/libraries"

deploy=$out/deploy
rm -rf "$deploy" && mkdir -p "$deploy"
cp "$out/build/kerfan.exe" "$out/build/kerfan-cli.exe" "$deploy/"
for plugin in platforms/qwindows platforms/qoffscreen imageformats/qjpeg imageformats/qgif imageformats/qico \
    styles/qwindowsvistastyle; do
    mkdir -p "$deploy/$(dirname $plugin)"
    cp "$prefix/plugins/$plugin.dll" "$deploy/$plugin.dll"
done
# Every DLL the programs and plugins load, found among the cross-built and MinGW's own; the
# system's DLLs are not among them.
dll_folders=("$prefix/bin" /usr/x86_64-w64-mingw32/lib "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")")
pending=("$deploy"/*.exe "$deploy"/*/*.dll)
while ((${#pending[@]} > 0)); do
    file=${pending[0]}
    pending=("${pending[@]:1}")
    for dll in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
        [[ -f $deploy/$dll ]] && continue
        for folder in "${dll_folders[@]}"; do
            if [[ -f $folder/$dll ]]; then
                cp "$folder/$dll" "$deploy/"
                pending+=("$deploy/$dll")
                break
            fi
        done
    done
done
printf '[Paths]\nPrefix = .\nPlugins = .\n' >"$deploy/qt.conf"
mkdir -p "$deploy/translations" "$deploy/fonts" "$deploy/sample"
cp /usr/share/qt6/translations/qtbase_zh_CN.qm "$deploy/translations/"
cp /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$deploy/fonts/"
cp build/release/sample.dat "$deploy/sample/"
cp -r build/release/sample-rounds "$deploy/sample/"
x86_64-w64-mingw32-strip "$deploy"/*.exe "$deploy"/*.dll "$deploy"/*/*.dll

version=$(sed -n 's/^project(Kerfan VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
installer=$out/kerfan-$version-setup.exe
makensis -V2 -DVERSION="$version" -DDEPLOY="$repo/$deploy" \
    -DICON="$repo/$out/build/dist/windows/kerfan.ico" -DOUTFILE="$repo/$installer" \
    dist/windows/kerfan.nsi
echo "$installer"
