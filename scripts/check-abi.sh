#!/usr/bin/env bash
# check-abi.sh BUILD_DIR [--update]
#
# Compares the ABI of the library in BUILD_DIR (a RelWithDebInfo or Debug build: abidw reads
# its debug information) with the baseline recorded for its SONAME in abi/<SONAME>.abi.xz, and
# fails when a host built against the baseline could break: a removed or changed exported
# function or variable, a changed layout or vtable of a public type. Added API passes, with
# the report printed.
#
# Moving the SOVERSION is the one way to break the ABI on purpose: the new SONAME has no
# baseline yet, so the check passes and says so, as long as a baseline of an older SOVERSION
# of the same library is in abi/. Record the new one with --update and commit it.
#
# --update writes the baseline for the library's SONAME from BUILD_DIR instead of checking;
# run it when a release changes the ABI on purpose (see README, "ABI").
set -euo pipefail
source "$(dirname "$0")/common.sh"

build=${1:?usage: check-abi.sh BUILD_DIR [--update]}
mode=${2:-check}

library=
for candidate in "$build"/src/libQOrvex1*.so.*; do
    # The file that carries the SONAME's name is a link; take the real one.
    [ -L "$candidate" ] && continue
    library=$candidate
done
if [ -z "$library" ]; then
    echo "check-abi: no libQOrvex1 in $build/src" >&2
    exit 1
fi
soname=$(objdump -p "$library" | sed -n 's/^ *SONAME *//p')
base=${soname%%.so.*}
# Kept compressed: the XML of one library is some megabytes.
baseline="$ORVEX_ROOT/abi/$soname.abi.xz"

# Only what the installed headers declare counts; private types of the library do not.
dump() {
    abidw --headers-dir "$ORVEX_ROOT/include/QOrvex1" \
        --headers-dir "$build/src/include/QOrvex1" --drop-private-types \
        --no-corpus-path --no-comp-dir-path --no-show-locs "$library"
}

if [ "$mode" = --update ]; then
    mkdir -p "$ORVEX_ROOT/abi"
    dump | xz -9 > "$baseline"
    echo "check-abi: recorded $baseline"
    exit 0
fi

if [ ! -f "$baseline" ]; then
    if compgen -G "$ORVEX_ROOT/abi/$base.so.*.abi.xz" > /dev/null; then
        echo "check-abi: $soname is a new SOVERSION without a baseline; passes." \
            "Record one: scripts/check-abi.sh $build --update"
        exit 0
    fi
    echo "check-abi: no baseline for $soname in abi/; record one with --update" >&2
    exit 1
fi

fresh=$(mktemp)
recorded=$(mktemp)
trap 'rm -f "$fresh" "$recorded"' EXIT
dump > "$fresh"
xz -dc "$baseline" > "$recorded"

status=0
abidiff --no-added-syms "$recorded" "$fresh" || status=$?
# abidiff's status is a bit field: 1 error, 2 usage error, 4 ABI change, 8 incompatible.
if (( status & 3 )); then
    echo "check-abi: abidiff failed (status $status)" >&2
    exit 1
fi
# Added functions and variables are left out (--no-added-syms), so what is left of a change
# (4) alters something a host built against the baseline uses: the size or layout of a
# public type, a vtable, a parameter. That breaks such a host as much as a removed symbol (8).
if (( status & 12 )); then
    echo "check-abi: $soname breaks the ABI of abi/$soname.abi.xz (above). Undo the change," \
        "or move the SOVERSION and record a new baseline (README, \"ABI\")." >&2
    exit 1
fi
echo "check-abi: $soname matches abi/$soname.abi.xz"
