#!/usr/bin/env bash
# Makes the Debian packages of one or more builds (cpack -G DEB -B DIR: runtime, dev and
# tools of each Qt build) and checks them the way a distribution user meets them:
#  - apt resolves every one of them together against this machine's packages, i.e. the
#    dependencies dpkg-shlibdeps wrote exist, and the Qt 5 and Qt 6 packages do not conflict;
#  - dpkg unpacks all of them into one throw-away root (dpkg --root), which fails if two
#    packages hold the same file (unpacked, not configured: the root has no shell to run
#    the runtime packages' ldconfig step);
#  - a host builds and runs against each Qt build's installed pair (scripts/check-host.sh),
#    and Debian's python3 imports the Python module of each build made with
#    -DQORVEX_PYTHON=ON (python3-qorvex, python3-qorvex5) from the root and loads the
#    examples with it (scripts/check-python-install.sh).
# The packages are not installed into the machine itself: the test command runs beside
# other builds that must not find a QOrvex1 under /usr. The Qt packages they depend on live
# outside the throw-away root, so dpkg there is told not to look for them (--force-depends);
# apt's check above is the one that covers them.
# Usage: scripts/check-debs.sh BUILD_DIR...
set -euo pipefail
source "$(dirname "$0")/common.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/debs"

majors=()
python_majors=()
for build in "$@"; do
    # Made outside the build folder (CPack's -B), as a packager does: dpkg-shlibdeps must
    # find the runtime package's library wherever CPack stages it.
    out="$work/cpack-$(basename "$build")"
    (cd "$build" && cpack -G DEB -B "$out" > "$work/cpack.log" 2>&1) ||
        { cat "$work/cpack.log"; exit 1; }
    cp "$out"/*.deb "$work/debs/"
    majors+=("$(orvex_qt_major "$build")")
    if orvex_builds_python "$build"; then python_majors+=("$(orvex_qt_major "$build")"); fi
done
for deb in "$work"/debs/*.deb; do
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "-- $(dpkg-deb -f "$deb" Package): $depends"
    # The XML parsers are linked in from their static archives: nothing needs them installed.
    if grep -E -i -q 'pugixml|tinyxml' <<<"$depends"; then
        echo "$(basename "$deb") depends on an XML parser's shared library" >&2
        exit 1
    fi
    # A Python module needs the library and the PyQt of its own Qt, and PyQt's sip module.
    case "$(dpkg-deb -f "$deb" Package)" in
        python3-qorvex)
            needs=("libqorvex1qt6-$(orvex_soversion) (=" "python3-pyqt6 (" "python3-pyqt6.sip (") ;;
        python3-qorvex5)
            needs=("libqorvex1-$(orvex_soversion) (=" "python3-pyqt5 (" "python3-pyqt5.sip (") ;;
        *) needs=() ;;
    esac
    for need in "${needs[@]}"; do
        if ! grep -F -q "$need" <<<"$depends"; then
            echo "$(basename "$deb") does not depend on ${need%% (*}" >&2
            exit 1
        fi
    done
done

echo "-- apt resolves all packages together"
apt-get install --simulate --no-install-recommends "$work"/debs/*.deb > "$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; exit 1; }

echo "-- dpkg unpacks all packages into one root"
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# Not root: fakeroot lets dpkg give the files root's ownership inside the throw-away root.
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(fakeroot)
"${as_root[@]}" dpkg --root="$root" --force-depends --force-not-root --unpack "$work"/debs/*.deb > "$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log"; exit 1; }
installed=$(dpkg --root="$root" -l | grep -c '^iU')
expected=$(find "$work/debs" -name '*.deb' | wc -l)
if [ "$installed" -ne "$expected" ]; then
    cat "$work/dpkg.log"
    echo "$installed of $expected packages unpacked" >&2
    exit 1
fi

for major in "${majors[@]}"; do
    "$ORVEX_ROOT/scripts/check-host.sh" "$root/usr" "$major"
done
for major in "${python_majors[@]}"; do
    "$ORVEX_ROOT/scripts/check-python-install.sh" "$root/usr" "$major"
done
echo "Debian package check passed"
