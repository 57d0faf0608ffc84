#!/usr/bin/env bash
# check-abi-growth.sh BUILD_DIR
#
# Shows that the value classes of a load can grow without breaking hosts. It builds the
# library of BUILD_DIR's Qt once more, from a copy of the tree in which QOrvexLoadOptions has
# one option more (a getter, a setter and a field of its private class) and QOrvexDiagnostic
# and QOrvexTranslatableText one field more each, as a later version adds them. Then:
#  - scripts/check-abi.sh passes on that library against abi/ (the additions are allowed);
#  - the test programs of BUILD_DIR, hosts compiled against the headers without the new
#    option, all pass against that library.
# BUILD_DIR is a plain build whose tests are built (RelWithDebInfo: abidw reads its debug
# information). Usage: scripts/check-abi-growth.sh build/plain
set -euo pipefail
source "$(dirname "$0")/common.sh"

build=$(cd "${1:?usage: check-abi-growth.sh BUILD_DIR}" && pwd)
major=$(orvex_qt_major "$build")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The working tree as it is, without build folders and history.
tree="$work/tree"
mkdir -p "$tree"
tar -C "$ORVEX_ROOT" --exclude='./build*' --exclude='./.git' -cf - . | tar -C "$tree" -xf -

# grow FILE PERL_EXPRESSION: one edit of the copy; fails when it no longer applies, so that a
# change of the sources cannot turn this check into one that tests nothing.
grow() {
    local file=$tree/$1
    perl -0pi -e "$2" "$file"
    if ! grep -q growthProbe "$file"; then
        echo "check-abi-growth: the trial edit of $1 no longer applies; adapt it" >&2
        exit 1
    fi
}
grow include/QOrvex1/qorvexdiagnostic.h \
    's/(    void setUseCache\(bool useCache\);\n)/$1    \/\/! A later option.\n    int growthProbe() const;\n    \/\/! Sets the later option to \\a value.\n    void setGrowthProbe(int value);\n/'
grow src/loader/qorvexloadoptions.cpp \
    's/(class QOrvexLoadOptionsPrivate : public QSharedData\n\{\npublic:\n)/$1    int growthProbe = 7;\n/;
     s/\z/\nint QOrvexLoadOptions::growthProbe() const\n{\n    return d->growthProbe;\n}\n\nvoid QOrvexLoadOptions::setGrowthProbe(int value)\n{\n    d->growthProbe = value;\n}\n/'
grow src/reading/qorvexdiagnostic.cpp \
    's/(class QOrvexDiagnosticPrivate : public QSharedData\n\{\npublic:\n)/$1    QString growthProbe = QStringLiteral("a later field");\n/'
grep -q 'int growthProbe = 7;' "$tree/src/loader/qorvexloadoptions.cpp" ||
    { echo "check-abi-growth: the trial edit of QOrvexLoadOptionsPrivate no longer applies" >&2; exit 1; }
perl -0pi -e 's/(class QOrvexTranslatableTextPrivate : public QSharedData\n\{\npublic:\n)/$1    QList<int> growthProbeList{1, 2, 3};\n/' \
    "$tree/src/loader/qorvexloadoptions.cpp"
grep -q growthProbeList "$tree/src/loader/qorvexloadoptions.cpp" ||
    { echo "check-abi-growth: the trial edit of QOrvexTranslatableTextPrivate no longer applies" >&2; exit 1; }

echo "-- Qt $major: the library with one option and two fields more"
cmake -S "$tree" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQORVEX_QT_MAJOR="$major" -DQORVEX_WERROR=ON -DQORVEX_BUILD_TESTS=OFF \
    -DQORVEX_BUILD_TOOLS=OFF -DQORVEX_BUILD_EXAMPLES=OFF > "$work/cmake.log" 2>&1 ||
    { cat "$work/cmake.log"; exit 1; }
cmake --build "$work/build" --parallel "$ORVEX_JOBS" --target QOrvex1 > "$work/build.log" 2>&1 ||
    { cat "$work/build.log"; exit 1; }
grown=$(find "$work/build/src" -maxdepth 1 -name 'libQOrvex1*.so.*' -type f)
# (grep -q would close the pipe early, which pipefail counts as nm failing.)
if ! nm -DC "$grown" | grep -F 'QOrvexLoadOptions::growthProbe() const' > /dev/null; then
    echo "check-abi-growth: $grown does not export the new option" >&2
    exit 1
fi

echo "-- its ABI against abi/"
"$tree/scripts/check-abi.sh" "$work/build"

echo "-- the tests of $build, built without the option, against it"
# The tests find the library through their run path; LD_LIBRARY_PATH comes before it.
probe=$(find "$build/tests" -maxdepth 1 -name 'tst_qorvexdiagnostic' -type f)
if ! LD_LIBRARY_PATH="$work/build/src" ldd "$probe" | grep -F "$work/build/src/libQOrvex1" > /dev/null
then
    echo "check-abi-growth: $probe does not load the grown library" >&2
    exit 1
fi
LD_LIBRARY_PATH="$work/build/src${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" QT_QPA_PLATFORM=offscreen \
    ctest --test-dir "$build" --output-on-failure --parallel "$ORVEX_JOBS" --timeout 300 \
    > "$work/ctest.log" 2>&1 || { cat "$work/ctest.log"; exit 1; }
tail -n 3 "$work/ctest.log" | head -n 1
echo "check-abi-growth: hosts built before the added option work with the library after it"
