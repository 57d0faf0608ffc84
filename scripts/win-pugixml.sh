#!/usr/bin/env bash
# pugixml for the Windows leg: the cross-build kit brings Qt and TinyXML, not the parser the
# library reads UI files with. This builds Debian 12's pugixml source (1.13) as a static
# MinGW-w64 library with the kit's toolchain file and installs it with its CMake package;
# a configure then finds it through -Dpugixml_DIR=INSTALL_DIR/lib/cmake/pugixml.
# The tarball is checked against the sha256 of Debian's pugixml_1.13-0.2.dsc and kept in
# build/downloads, so a rerun fetches nothing; an install already there is kept as it is.
# Both kits' toolchains use the same compiler, so one install serves Qt 5 and Qt 6.
#
# Usage: scripts/win-pugixml.sh TOOLCHAIN_FILE INSTALL_DIR [CMAKE_ARGS...]
#   CMAKE_ARGS: what the toolchain file needs (-DQT_MINGW_PREFIX=... for the Qt 5 kit's).
set -euo pipefail
source "$(dirname "$0")/common.sh"

[ $# -ge 2 ] || { echo "usage: win-pugixml.sh TOOLCHAIN_FILE INSTALL_DIR [CMAKE_ARGS...]" >&2; exit 2; }
toolchain=$(realpath "$1")
prefix=$(realpath -m "$2")
shift 2

version=1.13
sha256=5c5ad5d7caeb791420408042a7d88c2c6180781bf218feca259fd9d840a888e1
url=http://deb.debian.org/debian/pool/main/p/pugixml/pugixml_$version.orig.tar.gz
stamp=$prefix/pugixml-$version-$sha256.installed

if [ -f "$stamp" ] && [ -f "$prefix/lib/cmake/pugixml/pugixml-config.cmake" ]; then
    exit 0
fi

downloads=$ORVEX_ROOT/build/downloads
tarball=$downloads/pugixml_$version.orig.tar.gz
mkdir -p "$downloads"
if ! echo "$sha256  $tarball" | sha256sum --check --status 2>/dev/null; then
    echo "win-pugixml.sh: fetching $url"
    curl --fail --silent --show-error --location --retry 3 -o "$tarball.part" "$url"
    if ! echo "$sha256  $tarball.part" | sha256sum --check --status; then
        echo "win-pugixml.sh: $url does not have the sha256 of Debian's pugixml_$version-0.2.dsc" >&2
        rm -f "$tarball.part"
        exit 1
    fi
    mv "$tarball.part" "$tarball"
fi

work=$ORVEX_ROOT/build/win-kit/pugixml-build
rm -rf "$work"
mkdir -p "$work"
tar -xzf "$tarball" -C "$work"
log=$work/build.log
echo "win-pugixml.sh: cross-building pugixml $version into $prefix"
# One chain, not a block: `set -e` does not stop a block whose failure is handled.
cmake -S "$work/pugixml-$version" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib "$@" > "$log" 2>&1 &&
    cmake --build "$work/build" --parallel "$ORVEX_JOBS" >> "$log" 2>&1 &&
    cmake --install "$work/build" >> "$log" 2>&1 ||
    { cat "$log"; echo "win-pugixml.sh: the build failed" >&2; exit 1; }
touch "$stamp"
