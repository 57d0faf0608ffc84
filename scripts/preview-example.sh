#!/usr/bin/env bash
# Builds orvex-preview and the gallery, then shows the bundled example UI file in the
# preview tool and the gallery of every kit class. Without a display it renders them off
# screen instead: build/preview/example.png (and the built tree on standard output) and
# one PNG per gallery screen in build/preview/gallery/.
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$ORVEX_ROOT/scripts/install-deps.sh" "${ORVEX_BUILD_PACKAGES[@]}"
build="$ORVEX_ROOT/build/preview"
orvex_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORVEX_BUILD_TESTS=OFF

preview="$build/tools/orvex-preview/orvex-preview$(orvex_qt_suffix "$(orvex_qt_major "$build")")"
gallery="$build/examples/gallery/orvex-gallery"
example="$ORVEX_ROOT/examples/ui/main.xml"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    "$gallery" &
    exec "$preview" --watch --include-root "$ORVEX_ROOT/examples" "$example"
fi

export QT_QPA_PLATFORM=offscreen
"$preview" --check --include-root "$ORVEX_ROOT/examples" "$example"
"$preview" --tree --screenshot "$build/example.png" "$example"
"$gallery" --screenshot "$build/gallery" > /dev/null
echo "No display: wrote $build/example.png and the gallery screens in $build/gallery/"
