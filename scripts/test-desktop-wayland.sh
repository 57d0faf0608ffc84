#!/usr/bin/env bash
# The kit on a real Wayland desktop: starts Debian's sway headless (no GPU, no input
# devices) on its own socket in a fresh runtime folder, with every window floating, runs
# the desktop test programs there on Qt's Wayland platform with real input from a virtual
# pointer and keyboard, the hot-key one under the US, German and French layouts, and stops
# what it started. Fails when any check fails; checks that need a window state sway does
# not have are skipped and say so.
# Usage: scripts/test-desktop-wayland.sh BUILD_DIR [PROGRAM [TEST_ARGS...]]
#   BUILD_DIR: a configured and built tree (e.g. build/plain); PROGRAM and TEST_ARGS run one
#   desktop test program alone, with Qt Test's arguments.
# ORVEX_DESKTOP_SCALE=2 runs the dialogs, the message box and the menus on a high-density
# output instead: sway scales it by 2 (swaymsg output ... scale 2) at twice the resolution,
# so that the layout keeps its size and every logical pixel is two of the output's.
set -euo pipefail
source "$(dirname "$0")/common.sh"

[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [PROGRAM [TEST_ARGS...]]" >&2; exit 2; }
"$ORVEX_ROOT/scripts/install-deps.sh" "${ORVEX_DESKTOP_WAYLAND_PACKAGES[@]}"

programs=$(orvex_desktop_programs "$1")

# A runtime folder of its own (mktemp), so that the Wayland and IPC sockets of runs beside
# one another (other trees, other users) never meet.
work=$(mktemp -d)
sway_pid=
stop() {
    [ -n "$sway_pid" ] && kill "$sway_pid" 2>/dev/null && wait "$sway_pid" 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT

# sway refuses to run as root: then it runs as nobody, in a runtime folder of its own that
# only nobody may list. The test programs stay with the caller; root reaches the sockets
# in it anyway, and the folder above lets nobody pass.
chmod 711 "$work"
mkdir -m 700 "$work/sway-runtime" "$work/client-runtime"
as_sway_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_sway_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chown nobody:nogroup "$work/sway-runtime"
fi

# A layout whose sides are powers of two: the compositor places the pointer at
# x / x_extent * width, which is then exact for the virtual pointer's aim (see
# waylandbackend.cpp). On 1280x800 it was off by a hair; a floating move keeps that hair
# in the window's place and the tree truncates it, so drags measured a pixel short.
cat >"$work/sway.conf" <<'CONF'
output HEADLESS-1 resolution 1024x1024 position 0 0
default_border none
default_floating_border none
for_window [title=".*"] floating enable
focus_follows_mouse no
xwayland disable
CONF
chmod 644 "$work/sway.conf"

env -i PATH="$PATH" HOME="$work/sway-runtime" XDG_RUNTIME_DIR="$work/sway-runtime" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${as_sway_user[@]}" sway --config "$work/sway.conf" >"$work/sway.log" 2>&1 &
sway_pid=$!

socket= ipc=
for _ in $(seq 100); do
    socket=$(find "$work/sway-runtime" -maxdepth 1 -name 'wayland-*' -type s | head -n1)
    ipc=$(find "$work/sway-runtime" -maxdepth 1 -name 'sway-ipc.*.sock' -type s | head -n1)
    [ -n "$socket" ] && [ -n "$ipc" ] && break
    sleep 0.1
done
[ -n "$socket" ] && [ -n "$ipc" ] || { cat "$work/sway.log" >&2; echo "sway did not start" >&2; exit 1; }

export WAYLAND_DISPLAY=$socket SWAYSOCK=$ipc XDG_RUNTIME_DIR="$work/client-runtime"
export QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1
unset DISPLAY
swaymsg -t get_outputs >/dev/null
scale=${ORVEX_DESKTOP_SCALE:-1}
case $scale in 1 | 2) ;; *) echo "ORVEX_DESKTOP_SCALE: 1 or 2, not $scale" >&2; exit 2 ;; esac
if [ "$scale" != 1 ]; then
    # The layout stays 1024x1024 (sides powers of two, as above).
    swaymsg output HEADLESS-1 resolution $((1024 * scale))x$((1024 * scale)) scale "$scale" >/dev/null
    swaymsg -r -t get_outputs | grep -q "\"scale\": $scale" || {
        echo "sway did not scale its output by $scale" >&2; exit 1; }
fi
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS


# One program alone, with Qt Test's arguments (functions, -v2...), to look into a failure.
if [ $# -ge 2 ]; then
    orvex_desktop_run "$2" "$programs/$2" "${@:3}"
    [ ${#ORVEX_DESKTOP_FAILED[@]} -eq 0 ]
    exit
fi

if [ "$scale" != 1 ]; then
    orvex_desktop_run "dialogs, output scale $scale" "$programs/tst_desktopdialogs"
    orvex_desktop_run "message box and menu, output scale $scale" "$programs/tst_desktoppopups"
    orvex_desktop_verdict "Wayland (output scale $scale)"
    exit
fi

orvex_desktop_run "dialogs" "$programs/tst_desktopdialogs"
orvex_desktop_run "message box and menu" "$programs/tst_desktoppopups"
# The virtual keyboard brings its keymap along: the layout is the program's.
for layout in us de fr; do
    ORVEX_DESKTOP_LAYOUT=$layout orvex_desktop_run "hot key, $layout layout" "$programs/tst_desktophotkey"
done

orvex_desktop_verdict Wayland
