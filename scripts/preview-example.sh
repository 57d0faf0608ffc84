#!/usr/bin/env bash
# Builds orvex-preview and shows the bundled example. Without a display it renders the
# example off screen to build/preview/example.png instead.
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$ORVEX_ROOT/scripts/install-deps.sh" "${ORVEX_BUILD_PACKAGES[@]}"
build="$ORVEX_ROOT/build/preview"
orvex_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORVEX_BUILD_TESTS=OFF

preview="$build/tools/orvex-preview/orvex-preview"
example="$ORVEX_ROOT/examples/ui/main.xml"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$preview" "$example"
fi
QT_QPA_PLATFORM=offscreen "$preview" --tree --screenshot "$build/example.png" "$example"
echo "No display: wrote $build/example.png"
