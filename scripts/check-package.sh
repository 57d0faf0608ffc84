#!/usr/bin/env bash
# Installs the plain build into a temporary prefix and builds examples/host against it the
# two ways a user would: through the CMake package and through pkg-config. Both programs
# then run off screen. Usage: scripts/check-package.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"

build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > /dev/null

export QT_QPA_PLATFORM=offscreen
export LD_LIBRARY_PATH="$prefix/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"

echo "-- host through find_package(QOrvex1)"
cmake -S "$ORVEX_ROOT/examples/host" -B "$work/cmake-host" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" > /dev/null
cmake --build "$work/cmake-host" > /dev/null
"$work/cmake-host/orvex-host"

echo "-- host through pkg-config QOrvex1"
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
rcc=$(qmake -query QT_HOST_BINS)/rcc
(cd "$ORVEX_ROOT/examples/host" && "$rcc" host.qrc -o "$work/qrc_host.cpp")
# shellcheck disable=SC2046
g++ -std=c++17 -fPIC -o "$work/pc-host" "$ORVEX_ROOT/examples/host/main.cpp" "$work/qrc_host.cpp" \
    $(pkg-config --cflags --libs QOrvex1)
"$work/pc-host"

echo "-- exported symbols"
lib=$(readlink -f "$prefix/lib/libQOrvex1.so")
if nm -D --defined-only "$lib" | c++filt | grep -E -i 'tixml|QOrvexPrivate|OrvexMarshals::|measureXmlNesting'; then
    echo "internal symbols are exported from $lib" >&2
    exit 1
fi
echo "package check passed"
