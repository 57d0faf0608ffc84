#!/usr/bin/python3
"""A small host in Python: builds a form from a UI file, shows it in a dialog of the kit
subclassed in Python, and reports what the load skipped.

    /usr/bin/python3 examples/python/host.py [UI_FILE] [--screenshot OUT.png]

Uses qorvex (PyQt6) when it is importable, else qorvex5 (PyQt5). Without a display, or
with --screenshot, it renders the dialog to a PNG and exits.
"""

import argparse
import os
import pathlib
import sys

try:
    import qorvex as orvex  # Qt 6, PyQt6
    from PyQt6 import QtCore, QtWidgets
except ImportError:
    import qorvex5 as orvex  # Qt 5, PyQt5
    from PyQt5 import QtCore, QtWidgets

HERE = pathlib.Path(__file__).resolve().parent


class FormDialog(orvex.QSimpleDialog):
    """The kit draws the title band and its buttons; the host fills the content area."""

    def __init__(self, title, form):
        super().__init__(None, title)
        self.setResizable(True)
        self.setupUi("", "")
        self.setMaxMinBtnVisible(False, True)
        layout = QtWidgets.QVBoxLayout(self.contentWidget())
        layout.setContentsMargins(0, 0, 0, 0)
        layout.addWidget(form)
        # The content area starts below the 35-pixel title band.
        content = form.sizeHint().expandedTo(form.minimumSize()).expandedTo(QtCore.QSize(340, 165))
        self.resize(content.width(), content.height() + 35)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("ui_file", nargs="?", default=str(HERE.parent / "ui" / "main.xml"))
    parser.add_argument("--screenshot", metavar="OUT.png")
    args = parser.parse_args()

    if not any(os.environ.get(name) for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")):
        os.environ["QT_QPA_PLATFORM"] = "offscreen"  # no display: render and exit
    app = QtWidgets.QApplication(sys.argv[:1])
    form, diagnostics = orvex.QOrvex.load(args.ui_file)
    for diagnostic in diagnostics:
        print(diagnostic, file=sys.stderr)  # file:line:column: warning: ... [kind]
    if form is None:
        return 1

    dialog = FormDialog(pathlib.Path(args.ui_file).name, form)
    for label in form.findChildren(orvex.Zent.QClickedLabel):
        label.clicked.connect(lambda label=label: print(f"clicked {label.objectName()}"))

    if args.screenshot or app.platformName() in ("offscreen", "minimal"):
        out = args.screenshot or "host.png"
        if not dialog.grab().save(out):
            print(f"{out}: could not be written", file=sys.stderr)
            return 1
        print(f"{out}: {dialog.width()}x{dialog.height()}")
        return 0
    dialog.show()
    return app.exec()


if __name__ == "__main__":
    sys.exit(main())
