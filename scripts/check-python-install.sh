#!/usr/bin/env bash
# Checks the Python module installed into a prefix, as a user of that prefix meets it: it
# lies in PREFIX/lib/python3/dist-packages, its run path leads from there to the prefix's
# library folder and nowhere else (no build folder), and Debian's python3, with nothing but
# PYTHONPATH set, imports it, loads and renders every example UI file through it, and runs
# examples/python/host.py with it, each time with the library of PREFIX loaded and no other
# one. Run without a display and without QT_QPA_PLATFORM and LD_LIBRARY_PATH, from a folder
# outside the tree.
# Usage: scripts/check-python-install.sh PREFIX QT_MAJOR   (6: qorvex, 5: qorvex5)
set -euo pipefail
source "$(dirname "$0")/common.sh"

prefix=$(cd "$1" && pwd)
major=$2
if [ "$major" = 6 ]; then
    module=qorvex library=libQOrvex1Qt6.so.$(orvex_soversion)
else
    module=qorvex5 library=libQOrvex1.so.$(orvex_soversion)
fi
site="$prefix/lib/python3/dist-packages"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "-- Python module $module from $site"
shopt -s nullglob
files=("$site/$module".*so)
shopt -u nullglob
if [ ${#files[@]} -ne 1 ]; then
    echo "$site: ${#files[@]} files $module.*so instead of one" >&2
    exit 1
fi
runpath=$(readelf -d "${files[0]}" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]/\2/p')
# shellcheck disable=SC2016 # the literal $ORIGIN of the run path
if [ "$runpath" != '$ORIGIN/../..' ]; then
    echo "${files[0]}: run path '$runpath' instead of \$ORIGIN/../.." >&2
    exit 1
fi

(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LD_LIBRARY_PATH \
    PYTHONPATH="$site" /usr/bin/python3 - "$module" "$major" "$site" \
    "$(readlink -f "$prefix/lib/$library")" "$ORVEX_ROOT/examples" <<'EOF'
import importlib, os, pathlib, sys

module, major, site, library, examples = sys.argv[1:]
os.environ["QT_QPA_PLATFORM"] = "offscreen"
widgets = importlib.import_module(f"PyQt{major}.QtWidgets")
app = widgets.QApplication(sys.argv[:1])
orvex = importlib.import_module(module)
if os.path.dirname(os.path.realpath(orvex.__file__)) != os.path.realpath(site):
    sys.exit(f"{module} imported from {orvex.__file__}")

options = orvex.QOrvexLoadOptions()
options.setIncludeRoot(examples)
for path in sorted(pathlib.Path(examples, "ui").glob("*.xml")):
    widget = orvex.QOrvex.createFromFile(str(path), None, options)  # raises LoadError
    image = widget.grab()
    if image.isNull():
        sys.exit(f"{path}: nothing rendered")
    print(f"   {path.name}: {type(widget).__name__} {image.width()}x{image.height()}")

loaded = {os.path.realpath(line.split()[-1]) for line in open("/proc/self/maps")
          if "/libQOrvex1" in line}
if loaded != {library}:
    sys.exit(f"{module} loaded {sorted(loaded)} instead of {library}")
print(f"   {orvex.__file__} with {library}")
EOF
)

# The Python example, as a user runs it from there. host.py takes qorvex when it can: for
# qorvex5 the other binding, in the same folder, is kept from being imported.
echo "-- examples/python/host.py with $module"
other=qorvex5
[ "$module" = qorvex5 ] && other=qorvex
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LD_LIBRARY_PATH \
    PYTHONPATH="$site" /usr/bin/python3 -c '
import os, runpy, sys
other, library = sys.argv[1:3]
sys.modules[other] = None
sys.argv = sys.argv[3:]
try:
    runpy.run_path(sys.argv[0], run_name="__main__")
finally:
    loaded = {os.path.realpath(line.split()[-1]) for line in open("/proc/self/maps")
              if "/libQOrvex1" in line}
    if loaded != {library}:
        print(f"warning: host.py loaded {sorted(loaded)} instead of {library}", file=sys.stderr)
' "$other" "$(readlink -f "$prefix/lib/$library")" "$ORVEX_ROOT/examples/python/host.py" \
    --screenshot "$work/host.png" 2> "$work/host.log") ||
    { cat "$work/host.log"; exit 1; }
if grep -q 'warning:' "$work/host.log" || [ ! -s "$work/host.png" ]; then
    cat "$work/host.log"
    echo "examples/python/host.py did not render its dialog through $module" >&2
    exit 1
fi
