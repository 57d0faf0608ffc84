# Shared by the set-up scripts: the packages a build needs, and a configure-and-build step.

ORVEX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ORVEX_JOBS=${ORVEX_JOBS:-$(nproc)}

# Building the library, the preview tool and the examples, with fonts so that off-screen
# screenshots show their text (Latin and Chinese).
ORVEX_BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config qtbase5-dev
                      libtinyxml-dev fonts-dejavu-core fonts-wqy-microhei)

# The test run also syntax-checks the Windows code paths with MinGW-w64.
ORVEX_TEST_PACKAGES=(g++-mingw-w64-x86-64-posix)

# The Windows leg (scripts/test-windows.sh): the kit's setup.sh installs MinGW-w64 and Wine;
# the run on Qt's windows platform needs a display with a window manager.
ORVEX_WINDOWS_PACKAGES=(xvfb openbox x11-utils)

# The fuzz programs need clang with its sanitizer and libFuzzer runtimes (llvm-14 brings
# the symbolizer for readable stacks); memcheck needs valgrind.
ORVEX_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev llvm-14)
ORVEX_MEMCHECK_PACKAGES=(valgrind)

# orvex_build BUILD_DIR [CMAKE_ARGS...]
orvex_build() {
    local dir=$1
    shift
    cmake -S "$ORVEX_ROOT" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" --parallel "$ORVEX_JOBS"
}
