#!/usr/bin/env bash
# check-api-docs.sh [OUTPUT_DIR]
#
# Builds the HTML API reference from the installed headers' comments with Doxygen into
# OUTPUT_DIR (build/api-docs by default; open OUTPUT_DIR/html/index.html), and fails on any
# warning: every public class, function, enum value and signal needs a line of its own.
set -euo pipefail
source "$(dirname "$0")/common.sh"

out=${1:-$ORVEX_ROOT/build/api-docs}
rm -rf "$out"
mkdir -p "$out"

export ORVEX_API_DOCS_DIR=$out
export ORVEX_API_INPUT=$ORVEX_ROOT/include/QOrvex1
ORVEX_API_VERSION=$(orvex_version)
export ORVEX_API_VERSION

status=0
(cd "$ORVEX_ROOT" && doxygen docs/api/Doxyfile > "$out/doxygen.log" 2>&1) || status=$?
if [ -s "$out/warnings.log" ] || [ "$status" != 0 ]; then
    cat "$out/warnings.log" 2>/dev/null || true
    echo "check-api-docs: Doxygen warned (log: $out/doxygen.log)" >&2
    exit 1
fi
# Every enum value needs its own line too.
undocumented=$(for xml in "$out"/xml/*.xml; do
    # xmllint fails when nothing matches: that is the good case.
    xmllint --xpath '//memberdef[@kind="enum" and @prot!="private"]/enumvalue[
        not(normalize-space(briefdescription)) and
        not(normalize-space(detaileddescription))]/name/text()' "$xml" 2>/dev/null || true
    echo
done | sed '/^$/d')
if [ -n "$undocumented" ]; then
    echo "check-api-docs: enum values without a comment:" $undocumented >&2
    exit 1
fi
echo "check-api-docs: $out/html/index.html"
