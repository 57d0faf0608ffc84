#!/usr/bin/env bash
# Builds orvex-preview and the gallery, then shows what the library is for: the example
# preferences dialog (examples/ui/settings.xml) and, where the tree has it, the main window
# example (examples/ui/mainwindow.xml), each built from its UI file at run time, checked
# first, and the gallery of every kit class. With a display it opens them (the preview
# follows the files while they are edited); without one it prints each file's check and
# built tree and renders build/preview/<name>.png and one PNG per gallery screen in
# build/preview/gallery/.
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$ORVEX_ROOT/scripts/install-deps.sh" "${ORVEX_BUILD_PACKAGES[@]}"
build="$ORVEX_ROOT/build/preview"
orvex_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORVEX_BUILD_TESTS=OFF

preview="$build/tools/orvex-preview/orvex-preview$(orvex_qt_suffix "$(orvex_qt_major "$build")")"
gallery="$build/examples/gallery/orvex-gallery"
examples="$ORVEX_ROOT/examples"
forms=()
for name in settings mainwindow; do
    if [ -f "$examples/ui/$name.xml" ]; then
        forms+=("$examples/ui/$name.xml")
    fi
done

# Checked first, as an editor or CI would: file:line:column: warning: lines, if any.
"$preview" --check --include-root "$examples" "${forms[@]}"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    "$gallery" &
    for form in "${forms[@]:1}"; do
        "$preview" --watch --include-root "$examples" "$form" &
    done
    exec "$preview" --watch --include-root "$examples" "${forms[0]}"
fi

written=()
for form in "${forms[@]}"; do
    png="$build/$(basename "$form" .xml).png"
    echo "== $form"
    "$preview" --tree --include-root "$examples" --screenshot "$png" "$form"
    written+=("$png")
done
QT_QPA_PLATFORM=offscreen "$gallery" --screenshot "$build/gallery" > /dev/null
echo "No display: wrote ${written[*]} and the gallery screens in $build/gallery/"
