#!/usr/bin/env bash
# Syntax-checks the Windows code paths with MinGW-w64 against the host's Qt headers. The
# Win32 branches cannot run here; this at least keeps them compiling.
# Usage: scripts/check-windows-syntax.sh [FILE.cpp...]   (default: the platform layer)
set -euo pipefail
source "$(dirname "$0")/common.sh"

cxx=${ORVEX_MINGW_CXX:-x86_64-w64-mingw32-g++-posix}
if ! command -v "$cxx" >/dev/null; then
    echo "$cxx not found (Debian package g++-mingw-w64-x86-64-posix); skipping" >&2
    exit 0
fi

qt_headers=$(qmake -query QT_INSTALL_HEADERS 2>/dev/null || qmake6 -query QT_INSTALL_HEADERS)
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
    mapfile -t files < <(find "$ORVEX_ROOT/src/platform" -name '*.cpp' | sort)
fi

# The generated export and version headers live in a build tree; stand-ins are enough for
# a syntax check.
stub=$(mktemp -d)
trap 'rm -rf "$stub"' EXIT
mkdir -p "$stub/QOrvex1"
printf '#pragma once\n#define QORVEX1_EXPORT\n' >"$stub/QOrvex1/qorvex1_export.h"
printf '#pragma once\n' >"$stub/QOrvex1/qorvex1_version.h"

status=0
for file in "${files[@]}"; do
    echo "-- $file"
    "$cxx" -std=c++17 -fsyntax-only -Wall -Wextra -Wno-attributes \
        -DQT_NO_CAST_FROM_BYTEARRAY -DQT_DISABLE_DEPRECATED_BEFORE=0x050F00 \
        -I"$qt_headers" -I"$qt_headers/QtCore" -I"$qt_headers/QtGui" -I"$qt_headers/QtWidgets" -I"$qt_headers/QtXml" \
        -I"$ORVEX_ROOT/src" -I"$ORVEX_ROOT/include/QOrvex1" -I"$ORVEX_ROOT/include" \
        -I"$stub/QOrvex1" -I"$stub" "$file" || status=1
done
exit $status
