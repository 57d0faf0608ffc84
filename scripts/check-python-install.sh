#!/usr/bin/env bash
# Checks the Python module installed into a prefix, as a user of that prefix meets it: it
# lies in PREFIX/lib/python3/dist-packages, its run path leads from there to the prefix's
# library folder and nowhere else (no build folder), and Debian's python3, with nothing but
# PYTHONPATH set, imports it, loads and renders every example UI file through it and has
# the library of PREFIX loaded, no other one. Run without a display and without
# QT_QPA_PLATFORM and LD_LIBRARY_PATH, from a folder outside the tree.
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
