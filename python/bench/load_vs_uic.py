#!/usr/bin/python3
"""Time a load from Python against PyQt's uic.loadUi of the same form.

    /usr/bin/python3 python/bench/load_vs_uic.py BUILD_DIR [REPEATS]

Each form of tests/data/designer is converted by the build folder's orvex-import, then
loaded REPEATS times (200) each way, offscreen, the widgets deleted after each load. Prints
the child widgets each way made (one figure when both made as many) and the median
time of one load in microseconds: uic.loadUi of the .ui file, QOrvex.createFromFile
of the converted file with the cache (the default) and without it. Run scripts/test-python.sh
BUILD_DIR first: it builds the binding into BUILD_DIR/python.
"""

import importlib
import os
import pathlib
import re
import statistics
import subprocess
import sys
import tempfile
import time

os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
REPO = pathlib.Path(__file__).resolve().parents[2]


def main():
    build = pathlib.Path(sys.argv[1]).resolve()
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    major = re.search(r"^QORVEX_QT_MAJOR:\w+=(\d)", (build / "CMakeCache.txt").read_text(),
                      re.MULTILINE).group(1)
    binding = "qorvex" if major == "6" else "qorvex5"
    sys.path.insert(0, str(build / "python" / binding))
    orvex = __import__(binding)
    pyqt = __import__(f"PyQt{major}", fromlist=["QtCore", "QtWidgets", "sip"])
    importlib.import_module(f"PyQt{major}.uic")  # pyqt6-dev-tools brings it for PyQt6
    app = pyqt.QtWidgets.QApplication(sys.argv[:1])
    # createFromFile() logs what it skips (a form's missing icon) as C++ loads do; writing
    # that to the terminal is not what is measured.
    pyqt.QtCore.QLoggingCategory.setFilterRules("qorvex.loader.warning=false")
    importer = build / "tools" / "orvex-import" / ("orvex-import-qt6" if major == "6" else "orvex-import")

    uncached = orvex.QOrvexLoadOptions()
    uncached.setUseCache(False)
    print(f"PyQt{major}, {repeats} loads each, median microseconds per load")
    print(f"{'form':<16} {'widgets':>8} {'uic.loadUi':>11} {'QOrvex':>8} {'no cache':>9}")
    with tempfile.TemporaryDirectory() as tmp:
        for ui in sorted((REPO / "tests" / "data" / "designer").glob("*.ui")):
            xml = pathlib.Path(tmp) / (ui.stem + ".xml")
            subprocess.run([str(importer), str(ui), "-o", str(xml)], check=True,
                           capture_output=True)
            loads = {
                "uic": lambda: pyqt.uic.loadUi(str(ui)),
                "orvex": lambda: orvex.QOrvex.createFromFile(str(xml)),
                "uncached": lambda: orvex.QOrvex.createFromFile(str(xml), None, uncached),
            }
            try:
                counts = {len(load().findChildren(pyqt.QtWidgets.QWidget)) for load in
                          (loads["uic"], loads["orvex"])}
            except AttributeError as error:  # PyQt6's uic: QGraphicsView.ScrollHandDrag
                print(f"{ui.stem:<16} uic.loadUi cannot load it: {error}")
                continue
            medians = {}
            for name, load in loads.items():
                load()  # warm up
                times = []
                for _ in range(repeats):
                    start = time.perf_counter()
                    widget = load()
                    times.append(time.perf_counter() - start)
                    pyqt.sip.delete(widget)
                app.processEvents()
                medians[name] = statistics.median(times) * 1e6
            widgets = "/".join(str(n) for n in sorted(counts))
            print(f"{ui.stem:<16} {widgets:>8} {medians['uic']:>11.0f} {medians['orvex']:>8.0f} "
                  f"{medians['uncached']:>9.0f}")


if __name__ == "__main__":
    main()
