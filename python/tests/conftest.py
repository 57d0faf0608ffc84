"""Fixtures shared by the binding's tests: the module under test, its PyQt and one
QApplication. QORVEX_BINDING names the module (qorvex for PyQt6, qorvex5 for PyQt5);
scripts/test-python.sh sets it and puts the built module on PYTHONPATH."""

import importlib
import os
import pathlib
import sys
import types

import pytest

BINDING = os.environ.get("QORVEX_BINDING", "qorvex")
PYQT = {"qorvex": "PyQt6", "qorvex5": "PyQt5"}[BINDING]
REPO = pathlib.Path(__file__).resolve().parents[2]
EXAMPLES = REPO / "examples"

os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")


def _load(name):
    return importlib.import_module(f"{PYQT}.{name}")


@pytest.fixture(scope="session")
def qt():
    """QtCore, QtGui, QtWidgets, QtTest and sip of the binding's PyQt, as attributes."""
    return types.SimpleNamespace(**{name: _load(name) for name in
                                    ("QtCore", "QtGui", "QtWidgets", "QtTest", "sip")})


@pytest.fixture(scope="session")
def qapp(qt):
    app = qt.QtWidgets.QApplication.instance() or qt.QtWidgets.QApplication(sys.argv[:1])
    yield app


@pytest.fixture(scope="session")
def orvex(qapp):
    """The binding, imported once the application exists."""
    module = importlib.import_module(BINDING)
    return module


@pytest.fixture
def kind(orvex):
    """kind("UnknownTag") -> QOrvexDiagnostic.Kind.UnknownTag."""
    return lambda name: getattr(orvex.QOrvexDiagnostic.Kind, name)
