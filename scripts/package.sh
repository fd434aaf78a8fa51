#!/usr/bin/env bash
# Builds the Debian package build/package/kerfan_<version>_<arch>.deb from an optimised build of
# the two programs and the bundled sample, then checks the desktop entry, the metainfo and the
# package the way the distribution's tools do. Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh dpkg-dev desktop-file-utils appstream lintian

# The distribution's hardening and optimisation flags, as its own packages are built.
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
cmake --preset package >/dev/null
cmake --build --preset package --target kerfan kerfan-cli kerfan_sample_file kerfan_sample_rounds
rm -f build/package/kerfan_*.deb
# The packed file names are Chinese ("第01轮.dat"): the archiver turns them into the package's
# bytes through the locale, and a fresh system's C locale cannot hold them.
(cd build/package && LC_ALL=C.UTF-8 cpack -G DEB >/dev/null)
deb=$(ls build/package/kerfan_*.deb)

desktop-file-validate dist/linux/org.kerfan.Kerfan.desktop
appstreamcli validate --no-net build/package/dist/org.kerfan.Kerfan.metainfo.xml
# Errors fail the build; warnings are printed for whoever reads the log.
lintian --fail-on error "$deb"
echo "$deb"
