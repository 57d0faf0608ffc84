#!/usr/bin/env bash
# The kit on a real X11 desktop: starts Xvfb on a free display and openbox (which moves and
# resizes windows for _NET_WM_MOVERESIZE), runs the desktop test programs there with real
# XTest input, the hot-key one under the US, German and French layouts, and stops what it
# started. Fails when any check fails.
# Usage: scripts/test-desktop-x11.sh BUILD_DIR [PROGRAM [TEST_ARGS...]]
#   BUILD_DIR: a configured and built tree (e.g. build/plain); PROGRAM and TEST_ARGS run one
#   desktop test program alone, with Qt Test's arguments.
# ORVEX_DESKTOP_SCALE=2 runs the dialogs, the message box and the menus as on a high-density
# screen instead: QT_SCALE_FACTOR=2 on a screen twice the size, so that a logical pixel is
# two of the X server's (the hot-key program has no geometry to check and does not run).
set -euo pipefail
source "$(dirname "$0")/common.sh"

[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [PROGRAM [TEST_ARGS...]]" >&2; exit 2; }
"$ORVEX_ROOT/scripts/install-deps.sh" "${ORVEX_DESKTOP_X11_PACKAGES[@]}"

programs=$(orvex_desktop_programs "$1")

work=$(mktemp -d)
pids=()
stop() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap stop EXIT

scale=${ORVEX_DESKTOP_SCALE:-1}
case $scale in 1 | 2) ;; *) echo "ORVEX_DESKTOP_SCALE: 1 or 2, not $scale" >&2; exit 2 ;; esac

# Xvfb picks a free display number itself and writes it to fd 3 once it accepts clients, so
# that runs beside one another (other trees, other users) never share a display.
Xvfb -displayfd 3 -screen 0 $((1280 * scale))x$((800 * scale))x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || {
    cat "$work/openbox.log" >&2; echo "openbox did not start" >&2; exit 1; }

mkdir -m 700 "$work/runtime"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
if [ "$scale" != 1 ]; then
    export QT_SCALE_FACTOR=$scale
else
    unset QT_SCALE_FACTOR
fi
unset QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING

# One program alone, with Qt Test's arguments (functions, -v2...), to look into a failure.
# The layout is ORVEX_DESKTOP_LAYOUT's (us by default), as the hot-key program expects.
if [ $# -ge 2 ]; then
    setxkbmap -display "$DISPLAY" "${ORVEX_DESKTOP_LAYOUT:-us}"
    orvex_desktop_run "$2" "$programs/$2" "${@:3}"
    [ ${#ORVEX_DESKTOP_FAILED[@]} -eq 0 ]
    exit
fi

if [ "$scale" != 1 ]; then
    orvex_desktop_run "dialogs, scale $scale" "$programs/tst_desktopdialogs"
    orvex_desktop_run "message box and menu, scale $scale" "$programs/tst_desktoppopups"
    orvex_desktop_verdict "X11 (QT_SCALE_FACTOR=$scale)"
    exit
fi

orvex_desktop_run "dialogs" "$programs/tst_desktopdialogs"
orvex_desktop_run "message box and menu" "$programs/tst_desktoppopups"
for layout in us de fr; do
    setxkbmap -display "$DISPLAY" "$layout"
    ORVEX_DESKTOP_LAYOUT=$layout orvex_desktop_run "hot key, $layout layout" "$programs/tst_desktophotkey"
done
setxkbmap -display "$DISPLAY" us

orvex_desktop_verdict X11
