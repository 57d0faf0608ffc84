#!/usr/bin/python3
"""examples/host's registrations in Python: a tag and a value form of the program's own, and
a panel class that loads its UI file into itself, as uic.loadUi(path, self) does.

    /usr/bin/python3 examples/python/duedate.py

Uses qorvex (PyQt6) when it is importable, else qorvex5 (PyQt5). Without a display it prints
the due date the file set and exits.
"""

import os
import pathlib
import sys

try:
    import qorvex as orvex  # Qt 6, PyQt6
    from PyQt6 import QtCore, QtWidgets
except ImportError:
    import qorvex5 as orvex  # Qt 5, PyQt5
    from PyQt5 import QtCore, QtWidgets

HOST = pathlib.Path(__file__).resolve().parent.parent / "host"


class DateEdit(QtWidgets.QDateEdit):
    """A tag the library does not know: UI files can now say <DateEdit .../>."""

    def __init__(self, parent=None):
        super().__init__(parent)
        self.setCalendarPopup(True)


def date_from_text(text):
    """Dates are written as yyyy-mm-dd in this program's UI files; any other text is refused,
    and the load's diagnostic says why."""
    date = QtCore.QDate.fromString(text, "yyyy-MM-dd")
    if not date.isValid():
        raise ValueError("write the date as yyyy-mm-dd")
    return date


class DuePanel(orvex.QLayoutWidget):
    """The panel takes its layout and children from host/ui/main.xml, whose top element is a
    QLayoutWidget; the objects of the file are its attributes (self.due)."""

    def __init__(self):
        super().__init__()
        options = orvex.QOrvexLoadOptions()
        options.setIncludeRoot(str(HOST))  # xmlPath="ui/due.xml" from disk, not resources
        for diagnostic in orvex.QOrvex.loadInto(self, str(HOST / "ui" / "main.xml"), options):
            print(diagnostic, file=sys.stderr)
        orvex.QOrvex.connectSlotsByName(self, self)

    def on_due_dateChanged(self, date):
        print(f"due date now {date.toString('yyyy-MM-dd')}")


def main():
    if not any(os.environ.get(name) for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")):
        os.environ["QT_QPA_PLATFORM"] = "offscreen"  # no display: report and exit
    app = QtWidgets.QApplication(sys.argv[:1])
    orvex.registerCreator("DateEdit", DateEdit)
    orvex.registerValueForm(QtCore.QDate, date_from_text)
    try:
        panel = DuePanel()
    except orvex.LoadError as error:
        print(error, file=sys.stderr)
        return 1
    if not isinstance(panel.due, DateEdit) or panel.due.date() != QtCore.QDate(2026, 12, 24):
        print("duedate: the tag or the value form was not used", file=sys.stderr)
        return 1
    print(f"due date from the UI file: {panel.due.date().toString('yyyy-MM-dd')}")
    if app.platformName() in ("offscreen", "minimal"):
        panel.due.setDate(panel.due.date().addDays(1))  # what the slot by name reports
        return 0
    panel.show()
    return app.exec()


if __name__ == "__main__":
    sys.exit(main())
