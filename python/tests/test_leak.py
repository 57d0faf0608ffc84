"""A thousand loads from Python leave neither widgets, wrappers nor memory behind."""

import gc
import os

from conftest import EXAMPLES

LOADS = 1000
FORM = str(EXAMPLES / "ui" / "main.xml")


def rss_bytes():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


def load_and_drop(orvex, qt, count):
    for i in range(count):
        if i % 2:
            widget = orvex.QOrvex.createFromFile(FORM)
        else:
            widget, diagnostics = orvex.QOrvex.loadData(
                b'<orvex><QLayoutWidget bogus="1"><QClickedLabel/><Nope/></QLayoutWidget></orvex>',
                "leak.xml")
            assert len(diagnostics) == 2
        del widget
        try:
            orvex.QOrvex.createFromFile("/nonexistent/form.xml")
        except orvex.LoadError:
            pass
    gc.collect()
    qt.QtWidgets.QApplication.processEvents()


def test_thousand_loads_leave_nothing(orvex, qt):
    QApplication = qt.QtWidgets.QApplication
    load_and_drop(orvex, qt, 100)  # warm up: caches, fonts, style
    widgets_before = len(QApplication.allWidgets())
    objects_before = len(gc.get_objects())
    rss_before = rss_bytes()

    load_and_drop(orvex, qt, LOADS)

    assert len(QApplication.allWidgets()) == widgets_before
    assert len(gc.get_objects()) - objects_before < 100
    # Each load builds some tens of widgets; leaking one tree a load would add megabytes.
    grown = rss_bytes() - rss_before
    assert grown < 4 * 1024 * 1024, f"RSS grew by {grown} bytes over {LOADS} loads"
