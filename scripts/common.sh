# Shared by the set-up scripts: the packages a build needs, and a configure-and-build step.

ORVEX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ORVEX_JOBS=${ORVEX_JOBS:-$(nproc)}

# Building the library, the preview tool and the examples, with fonts so that off-screen
# screenshots show their text (Latin and Chinese).
ORVEX_BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config qtbase5-dev
                      libtinyxml-dev fonts-dejavu-core fonts-wqy-microhei)
# lrelease, for the kit's compiled-in translation.
ORVEX_BUILD_PACKAGES+=(qttools5-dev qttools5-dev-tools)

# The test run also syntax-checks the Windows code paths with MinGW-w64.
ORVEX_TEST_PACKAGES=(g++-mingw-w64-x86-64-posix)
# xmllint checks the generated XML Schema of the UI format against the loader.
ORVEX_TEST_PACKAGES+=(libxml2-utils)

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
