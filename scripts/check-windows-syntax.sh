#!/usr/bin/env bash
# Compiles every library source for Windows (MinGW-w64, syntax only) against the host's Qt
# headers, so that code under Q_OS_WIN keeps compiling although it never runs here.
# moc output is not needed for -fsyntax-only.
# Usage: scripts/check-windows-syntax.sh [QT_MAJOR]   (5, the default, or 6)
set -euo pipefail
source "$(dirname "$0")/common.sh"

major=${1:-5}
if [ "$major" = 6 ]; then
    "$ORVEX_ROOT/scripts/install-deps.sh" g++-mingw-w64-x86-64-posix qt6-base-dev
    qt_headers=$(qmake6 -query QT_INSTALL_HEADERS)
    deprecated_before=0x060500
else
    "$ORVEX_ROOT/scripts/install-deps.sh" g++-mingw-w64-x86-64-posix qtbase5-dev
    qt_headers=$(pkg-config --variable=includedir Qt5Core)
    deprecated_before=0x050F00
fi

cxx=x86_64-w64-mingw32-g++-posix
gen=$(mktemp -d)
trap 'rm -rf "$gen"' EXIT

# The headers CMake generates for the library, in their Windows form.
mkdir -p "$gen/QOrvex1"
cat > "$gen/QOrvex1/qorvex1_export.h" <<'EXPORT'
#ifndef QORVEX1_EXPORT_H
#define QORVEX1_EXPORT_H
#ifdef QOrvex1_EXPORTS
#define QORVEX1_EXPORT __declspec(dllexport)
#else
#define QORVEX1_EXPORT __declspec(dllimport)
#endif
#define QORVEX1_NO_EXPORT
#endif
EXPORT
sed -e 's/@[A-Za-z_]*@/0/g' "$ORVEX_ROOT/src/qorvex1_version.h.in" > "$gen/QOrvex1/qorvex1_version.h"

flags=(-std=c++17 -fsyntax-only -Wno-attributes -Wall -Wextra
       -DQOrvex1_EXPORTS -DUNICODE -D_UNICODE
       -DQT_NO_CAST_FROM_BYTEARRAY -DQT_NO_URL_CAST_FROM_STRING
       -DQT_DISABLE_DEPRECATED_BEFORE=$deprecated_before
       -I"$qt_headers" -I"$qt_headers/QtCore" -I"$qt_headers/QtGui"
       -I"$qt_headers/QtWidgets" -I"$qt_headers/QtXml"
       -I"$ORVEX_ROOT/include/QOrvex1" -I"$ORVEX_ROOT/include" -I"$ORVEX_ROOT/src"
       -I"$gen/QOrvex1" -I"$gen")
# The XML parsers' headers (pugixml's for src/reading, TinyXML's while the loader still
# includes it), without the rest of the host's /usr/include.
mkdir -p "$gen/xml"
for header in pugixml.hpp pugiconfig.hpp tinyxml.h; do
    if [ -f "/usr/include/$header" ]; then cp "/usr/include/$header" "$gen/xml/"; fi
done
flags+=(-I"$gen/xml")

# A source that includes its own moc output (its private slots need its private class)
# gets an empty file in its place: moc does not run here.
while IFS= read -r moc; do
    : > "$gen/$moc"
done < <(grep -rhoE '#include "moc_[^"]+\.cpp"' "$ORVEX_ROOT/src" | sed -E 's/.*"(.*)"/\1/' | sort -u)

failed=0
count=0
while IFS= read -r -d '' source; do
    count=$((count + 1))
    if ! "$cxx" "${flags[@]}" -I"$(dirname "$source")" "$source"; then
        echo "FAILED: ${source#$ORVEX_ROOT/}"
        failed=$((failed + 1))
    fi
done < <(find "$ORVEX_ROOT/src" -name '*.cpp' -print0 | sort -z)

if [ "$failed" -ne 0 ]; then
    echo "Windows syntax check (Qt $major): $failed of $count sources failed"
    exit 1
fi
echo "Windows syntax check (Qt $major): $count sources compile for Windows"
