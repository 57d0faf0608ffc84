# Shared by the set-up scripts: the packages a build needs, and a configure-and-build step.

ORVEX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ORVEX_JOBS=${ORVEX_JOBS:-$(nproc)}

# Building the library, the preview tool and the examples, with fonts so that off-screen
# screenshots show their text (Latin and Chinese). UI files are parsed by pugixml, linked in
# from its static archive.
ORVEX_BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config qtbase5-dev
                      libpugixml-dev fonts-dejavu-core fonts-wqy-microhei)
# lrelease, for the kit's compiled-in translation.
ORVEX_BUILD_PACKAGES+=(qttools5-dev qttools5-dev-tools)
# Qt 6 beside Qt 5: the tree builds against either (-DQORVEX_QT_MAJOR), the tests run both.
ORVEX_BUILD_PACKAGES+=(qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools)
# On X11 the dialogs tell the window manager where a drag started, on Qt's X connection
# (QX11Info with Qt 5).
ORVEX_BUILD_PACKAGES+=(libxcb1-dev libqt5x11extras5-dev)

# MinGW-w64 cross-builds the Windows code paths (scripts/test-windows.sh; the kit's setup.sh
# installs it too) and scripts/check-windows-syntax.sh syntax-checks them.
ORVEX_TEST_PACKAGES=(g++-mingw-w64-x86-64-posix)
# The tests compare the loader's parser with TinyXML (only the tests and benchmarks link it).
ORVEX_TEST_PACKAGES+=(libtinyxml-dev)
# The Debian packages are made with CPack and dpkg-shlibdeps (dpkg-dev), and unpacked by a
# user other than root under fakeroot.
ORVEX_TEST_PACKAGES+=(dpkg-dev fakeroot)
# The API reference (scripts/check-api-docs.sh) and the ABI check against abi/
# (scripts/check-abi.sh: abidw and abidiff).
ORVEX_TEST_PACKAGES+=(doxygen abigail-tools)

# The Windows leg (scripts/test-windows.sh): the kit's setup.sh installs MinGW-w64 and Wine;
# the run on Qt's windows platform needs a display with a window manager.
ORVEX_WINDOWS_PACKAGES=(xvfb openbox x11-utils)
# orvex-import's round trip builds the Designer forms with QUiLoader (Qt 6's UiTools needs
# the OpenGL widgets' development files, which Debian does not pull in).
ORVEX_TEST_PACKAGES+=(qttools5-dev qt6-tools-dev libqt6opengl6-dev)

# xmllint checks the generated XML Schema of the UI format against the loader.
ORVEX_TEST_PACKAGES+=(libxml2-utils)
# The ABI baselines are kept compressed.
ORVEX_TEST_PACKAGES+=(xz-utils)

# The Python bindings (scripts/test-python.sh): sip-build with PyQt-builder builds qorvex
# against PyQt6 and qorvex5 against PyQt5 (their .sip files come with pyqt*-dev), for
# Debian's python3 (its headers from python3-dev); pytest runs their tests.
ORVEX_PYTHON_PACKAGES=(python3-dev python3-pyqt6 pyqt6-dev python3-pyqt5 pyqt5-dev sip-tools
                       python3-pyqtbuild python3-pytest)

# The fuzz programs need clang with its sanitizer and libFuzzer runtimes (llvm-14 brings
# the symbolizer for readable stacks), and TinyXML for fuzz_xmldocument's comparison;
# memcheck needs valgrind.
ORVEX_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev llvm-14 libtinyxml-dev)
ORVEX_MEMCHECK_PACKAGES=(valgrind)
# The benchmarks compare with QUiLoader (QtUiTools of Qt 5 and of Qt 6).
# Qt 6's UiTools package needs the OpenGL widgets one, which Debian 12 does not pull in.
ORVEX_BENCH_PACKAGES=(libbenchmark-dev qttools5-dev qt6-tools-dev libqt6opengl6-dev)
# The parse comparison measures pugixml beside TinyXML and QXmlStreamReader.
ORVEX_BENCH_PACKAGES+=(libpugixml-dev libtinyxml-dev)

# orvex_build BUILD_DIR [CMAKE_ARGS...]
orvex_build() {
    local dir=$1
    shift
    cmake -S "$ORVEX_ROOT" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" --parallel "$ORVEX_JOBS"
}

# The real-desktop legs: an X server with a window manager, xprop and setxkbmap, and a
# headless Wayland compositor (with swaymsg) and Qt's Wayland platform. The test programs
# need the X11 (XTest) and Wayland client libraries, xkbcommon and wayland-scanner; the
# plain build makes them when these are there.
ORVEX_DESKTOP_LIBRARY_PACKAGES=(libx11-dev libxtst-dev libwayland-dev libwayland-bin
                                libxkbcommon-dev)
ORVEX_DESKTOP_X11_PACKAGES=(xvfb openbox x11-utils x11-xkb-utils
                            "${ORVEX_DESKTOP_LIBRARY_PACKAGES[@]}")
ORVEX_DESKTOP_WAYLAND_PACKAGES=(sway qtwayland5 qt6-wayland util-linux
                                "${ORVEX_DESKTOP_LIBRARY_PACKAGES[@]}")
ORVEX_TEST_PACKAGES+=("${ORVEX_DESKTOP_LIBRARY_PACKAGES[@]}")
# orvex_qt_major BUILD_DIR: the Qt major version (5 or 6) a build folder was configured for.
orvex_qt_major() {
    sed -n 's/^QORVEX_QT_MAJOR:[A-Z]*=//p' "$1/CMakeCache.txt"
}

# orvex_builds_python BUILD_DIR: whether a build folder builds and installs the Python module
# (configured with -DQORVEX_PYTHON=ON).
orvex_builds_python() {
    grep -q -i -E '^QORVEX_PYTHON:BOOL=(ON|1|TRUE|YES|Y)$' "$1/CMakeCache.txt"
}

# orvex_version: the library's version, as project(QOrvex1 VERSION ...) in CMakeLists.txt
# gives it; orvex_soversion: its major, the SOVERSION (libQOrvex1.so.N, libqorvex1-N).
orvex_version() {
    sed -n 's/^ *VERSION \([0-9][0-9.]*\)$/\1/p' "$ORVEX_ROOT/CMakeLists.txt" | head -n 1
}
orvex_soversion() {
    local version
    version=$(orvex_version)
    echo "${version%%.*}"
}

# orvex_qt_suffix QT_MAJOR: "-qt6" for Qt 6 (the suffix of its programs and build folders),
# nothing for Qt 5.
orvex_qt_suffix() {
    if [ "$1" = 6 ]; then echo -qt6; fi
}

# orvex_desktop_programs BUILD_DIR: the folder of the real-desktop test programs of that
# tree, made absolute. A new tree, or one configured before the X11 and Wayland client
# libraries were there, lacks the programs: it is (re)configured and built first.
orvex_desktop_programs() {
    mkdir -p "$1"
    local build
    build=$(cd "$1" && pwd)
    [ -x "$build/tests/desktop/tst_desktopdialogs" ] || orvex_build "$build" >/dev/null
    echo "$build/tests/desktop"
}

# The desktop legs run their programs one by one and tell at the end which failed:
# orvex_desktop_run NAME COMMAND... runs one, orvex_desktop_verdict LEG says how it went
# (and fails the script when any did).
ORVEX_DESKTOP_FAILED=()
orvex_desktop_run() {
    local name=$1
    shift
    echo "== $name"
    if ! "$@"; then ORVEX_DESKTOP_FAILED+=("$name"); fi
}
orvex_desktop_verdict() {
    if [ ${#ORVEX_DESKTOP_FAILED[@]} -ne 0 ]; then
        printf '%s desktop: failed: %s\n' "$1" "${ORVEX_DESKTOP_FAILED[@]}" >&2
        return 1
    fi
    echo "$1 desktop: all passed"
}
