#!/usr/bin/env bash
# Redraws the library's resource images (src/resources/common, src/resources/newMsgBox) and
# the host pack (resources/hostpack) with tools/resource-generator. The results are
# committed; run this after changing the generator and review the diff of the images.
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$ORVEX_ROOT/scripts/install-deps.sh" "${ORVEX_BUILD_PACKAGES[@]}"
build="$ORVEX_ROOT/build/generator"
orvex_build "$build" -DQORVEX_BUILD_TESTS=OFF -DQORVEX_BUILD_EXAMPLES=OFF \
    -DQORVEX_BUILD_RESOURCE_GENERATOR=ON
QT_QPA_PLATFORM=offscreen "$build/tools/resource-generator/resource-generator" \
    "$ORVEX_ROOT/src/resources" "$ORVEX_ROOT/resources/hostpack"
echo "Images written under src/resources and resources/hostpack"
