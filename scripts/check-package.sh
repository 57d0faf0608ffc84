#!/usr/bin/env bash
# Installs one or more builds (a Qt 5 and a Qt 6 one) into one temporary prefix, checks that
# no two of them install the same file, and builds and runs a host against each of them
# (scripts/check-host.sh); of a build made with -DQORVEX_PYTHON=ON it checks the Python
# module installed with it as well (scripts/check-python-install.sh).
# Usage: scripts/check-package.sh BUILD_DIR...
set -euo pipefail
source "$(dirname "$0")/common.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

majors=()
python_majors=()
for build in "$@"; do
    major=$(orvex_qt_major "$build")
    if orvex_builds_python "$build"; then python_majors+=("$major"); fi
    cmake --install "$build" --prefix "$prefix" > /dev/null
    sed "s|^$prefix/||" "$build/install_manifest.txt" | sort > "$work/files-$major"
    majors+=("$major")
done

if [ ${#majors[@]} -gt 1 ]; then
    echo "-- one prefix for Qt ${majors[*]}"
    common=$(sort "$work"/files-* | uniq -d)
    if [ -n "$common" ]; then
        echo "installed by more than one build:" >&2
        echo "$common" >&2
        exit 1
    fi
    echo "   $(cat "$work"/files-* | wc -l) files, none installed twice"
fi

for major in "${majors[@]}"; do
    "$ORVEX_ROOT/scripts/check-host.sh" "$prefix" "$major"
done
for major in "${python_majors[@]}"; do
    "$ORVEX_ROOT/scripts/check-python-install.sh" "$prefix" "$major"
done
echo "package check passed"
