#!/usr/bin/env bash
# Builds the Python binding for a build folder of the library and runs its tests: qorvex
# (PyQt6) for a Qt 6 build, qorvex5 (PyQt5) for a Qt 5 build. The module is built by
# sip-build into BUILD_DIR/python (by the build itself when it was configured with
# -DQORVEX_PYTHON=ON) and imported from there, with Debian's own python3 (the one PyQt is
# built for), offscreen.
# Usage: scripts/test-python.sh BUILD_DIR [PYTEST_ARGS...]
set -euo pipefail
source "$(dirname "$0")/common.sh"

[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [PYTEST_ARGS...]" >&2; exit 2; }
build=$(cd "$1" && pwd)
shift

case "$(orvex_qt_major "$build")" in
    6) binding=qorvex; qmake=/usr/lib/qt6/bin/qmake ;;
    5) binding=qorvex5; qmake=/usr/lib/qt5/bin/qmake ;;
    *) echo "$build: not a configured build folder of the library" >&2; exit 2 ;;
esac

"$ORVEX_ROOT/scripts/install-deps.sh" "${ORVEX_PYTHON_PACKAGES[@]}"

python=/usr/bin/python3
# A build folder configured with -DQORVEX_PYTHON=ON builds the module itself, into the same
# folder, with the run path its install needs: it is brought up to date, not built twice.
if orvex_builds_python "$build"; then
    echo "== $binding: the build folder's own module (target qorvex-python)"
    cmake --build "$build" --target qorvex-python --parallel "$ORVEX_JOBS"
else
    echo "== $binding: sip-build against $build"
    (cd "$ORVEX_ROOT/python" &&
        "$python" /usr/bin/sip-build --orvex-build-dir "$build" --build-dir "$build/python" \
            --qmake "$qmake" --jobs "$ORVEX_JOBS")
fi

echo "== $binding: tests"
status=0
QT_QPA_PLATFORM=offscreen QORVEX_BINDING=$binding PYTHONPATH="$build/python/$binding" \
    "$python" -m pytest -p no:cacheprovider -q -W error "$ORVEX_ROOT/python/tests" "$@" || status=$?
# pytest's 5 means no test ran: a binding without tests has not passed.
[ "$status" -eq 5 ] && echo "$binding: pytest collected no tests" >&2
exit "$status"
