#!/usr/bin/env bash
# Builds examples/host against an installed QOrvex1 the two ways a user would, through the
# CMake package and through pkg-config, and runs both programs off screen; then runs the
# installed preview tool without LD_LIBRARY_PATH (it finds the library by its run path).
# Usage: scripts/check-host.sh PREFIX QT_MAJOR   (QT_MAJOR 5: QOrvex1, 6: QOrvex1Qt6)
set -euo pipefail
source "$(dirname "$0")/common.sh"

prefix=$1
major=$2
if [ "$major" = 6 ]; then
    name=QOrvex1Qt6 suffix=-qt6 rcc=$(pkg-config --variable=libexecdir Qt6Core)/rcc
else
    name=QOrvex1 suffix= rcc=$(pkg-config --variable=host_bins Qt5Core)/rcc
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# The host must link this build's library and no other one (both lie in one prefix).
soversion=$(orvex_soversion)
check_links() {
    local needed
    needed=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(libQOrvex1[^]]*\)\]/\1/p')
    if [ "$needed" != "lib$name.so.$soversion" ]; then
        echo "$1 links '${needed}' instead of lib$name.so.$soversion" >&2
        exit 1
    fi
}

echo "-- Qt $major host through find_package($name)"
cmake -S "$ORVEX_ROOT/examples/host" -B "$work/cmake-host" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DQORVEX_QT_MAJOR="$major" > "$work/cmake.log" || { cat "$work/cmake.log"; exit 1; }
cmake --build "$work/cmake-host" > "$work/build.log" || { cat "$work/build.log"; exit 1; }
check_links "$work/cmake-host/orvex-host"
LD_LIBRARY_PATH="$prefix/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" "$work/cmake-host/orvex-host"

echo "-- Qt $major host through pkg-config $name"
(cd "$ORVEX_ROOT/examples/host" && "$rcc" host.qrc -o "$work/qrc_host.cpp")
# -fPIC: Qt 5 is built with reduced relocations and its headers refuse code that is not
# position independent; pkg-config --cflags does not add it. (Qt 6 does not need it.)
# shellcheck disable=SC2046
g++ -std=c++17 -fPIC -o "$work/pc-host" "$ORVEX_ROOT/examples/host/main.cpp" "$work/qrc_host.cpp" \
    $(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs "$name")
check_links "$work/pc-host"
LD_LIBRARY_PATH="$prefix/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" "$work/pc-host"

echo "-- orvex-preview$suffix runs from the prefix without LD_LIBRARY_PATH"
env -u LD_LIBRARY_PATH "$prefix/bin/orvex-preview$suffix" --check \
    --include-root "$ORVEX_ROOT/examples" "$ORVEX_ROOT/examples/ui/main.xml" > /dev/null

echo "-- exported symbols of lib$name"
lib=$(readlink -f "$prefix/lib/lib$name.so")
if nm -D --defined-only "$lib" | c++filt | grep -E -i 'tixml|pugi::|QOrvexPrivate|OrvexMarshals::|measureXmlNesting'; then
    echo "internal symbols are exported from $lib" >&2
    exit 1
fi
