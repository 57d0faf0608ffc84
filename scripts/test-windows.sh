#!/usr/bin/env bash
# The Windows leg of the test command. With the cross-build kit found beside the project
# (../shared/win, as CI has it; ORVEX_WIN_KIT names another folder) it
#   1. sets the kit up (Debian's MinGW-w64 and Wine, the cross-built Qt in build/win-kit,
#      which carries TinyXML and pugixml as static libraries too: the toolchain file's
#      prefix makes find_package(pugixml) answer from it, so nothing is fetched),
#   2. cross-builds the library, its tests, tools and examples for x86_64 Windows,
#   3. runs every test program under Wine on the offscreen platform,
#   4. runs the tests of the native paths (dialogs and their frame, the hot-key field, the
#      message box, and the Windows-only tests) again on Qt's windows platform, with Wine's
#      X11 driver on an Xvfb display that openbox manages, so that the system's own messages
#      reach the windows,
#   5. installs the cross build and builds examples/host against the installed package, and
#      runs it under Wine.
# Any failure fails the leg.
#
# Usage: scripts/test-windows.sh [5|6]     the Qt major version of the kit (default 5)
set -euo pipefail
source "$(dirname "$0")/common.sh"

major=${1:-5}
case $major in 5 | 6) ;; *) echo "usage: test-windows.sh [5|6]" >&2; exit 2 ;; esac

kit=${ORVEX_WIN_KIT:-$ORVEX_ROOT/../shared/win}
if [ ! -f "$kit/setup.sh" ] || [ ! -f "$kit/mingw-w64-qt$major.cmake" ]; then
    echo "test-windows.sh: no Windows cross-build kit at $kit" >&2
    echo "  (it is expected beside the project as ../shared/win; ORVEX_WIN_KIT names another)" >&2
    exit 1
fi
kit=$(cd "$kit" && pwd)

"$ORVEX_ROOT/scripts/install-deps.sh" "${ORVEX_WINDOWS_PACKAGES[@]}"

kits=$ORVEX_ROOT/build/win-kit
qt=$kits/qt$major-mingw64
if [ "$major" = 5 ]; then
    build=$ORVEX_ROOT/build/windows
    prefix_var=QT_MINGW_PREFIX
else
    build=$ORVEX_ROOT/build/windows-qt$major
    prefix_var=QT6_MINGW_PREFIX
fi
toolchain=(-DCMAKE_TOOLCHAIN_FILE="$kit/mingw-w64-qt$major.cmake" -D"$prefix_var=$qt"
           -DQORVEX_QT_MAJOR="$major")
# Warnings as errors, as in the other builds: the Windows code paths are compiled whole here,
# with every warning the Linux builds turn on.

# The tests that drive the native paths, run a second time on the windows platform.
native_tests='^tst_(qframelessdialog|qsimpledialog|framehittest|qhotkeylineedit|commondialog|virtualkey|win.*)$'

started=$(date +%s)
step() { echo "-- $1 ($(($(date +%s) - started)) s)"; }

step "set-up of the kit"
bash "$kit/setup.sh" "$major" "$kits"
[ -f "$qt/lib/cmake/pugixml/pugixml-config.cmake" ] || {
    echo "test-windows.sh: the kit's Qt at $qt has no pugixml (an older tarball?)" >&2; exit 1; }

step "cross-build for x86_64 Windows in ${build#$ORVEX_ROOT/}"
orvex_build "$build" "${toolchain[@]}" -DQORVEX_WERROR=ON

step "every test program under Wine, offscreen"
JOBS=$ORVEX_JOBS bash "$kit/run-tests.sh" "$build"

step "the native paths on Qt's windows platform"
work=$(mktemp -d)
xvfb_pid=
wm_pid=
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# A display of its own, with a window manager: without one, Wine waits for every window
# to be mapped and activated in vain (about 2 s a window).
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "test-windows.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")
openbox >/dev/null 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
WINE_QPA_PLATFORM=windows bash "$kit/run-tests.sh" "$build" -R "$native_tests"

step "a host built against the installed cross build"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
# The package's name follows the Qt build (QOrvex1, QOrvex1Qt6).
package=QOrvex1
[ "$major" = 6 ] && package=QOrvex1Qt6
cmake -S "$ORVEX_ROOT/examples/host" -B "$work/host" -G Ninja "${toolchain[@]}" \
    -D"${package}_DIR=$work/prefix/lib/cmake/$package" >/dev/null
cmake --build "$work/host" >/dev/null
output=$(QT_QPA_PLATFORM=offscreen WINEPREFIX="$build/wineprefix" WINE_GRAPHICS=x11 \
    bash "$kit/wine-run.sh" --qt "$qt" --dlls-under "$work/prefix" -- "$work/host/orvex-host.exe")
echo "$output"
grep -q '^due date from the UI file: 2026-12-24' <<<"$output"

step "Windows leg passed"
