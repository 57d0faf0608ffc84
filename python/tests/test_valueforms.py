"""Value forms written in Python: the text of every property of a Qt value type read by a
Python callable, refusals as diagnostics, and the library's own form given back."""

import gc
import sys

import pytest


def german_date(qt):
    def read(text):
        day, month, year = text.split(".")  # ValueError for anything else
        date = qt.QtCore.QDate(int(year), int(month), int(day))
        if not date.isValid():
            raise ValueError("no such day")
        return date
    return read


@pytest.fixture
def date_form(orvex, qt):
    orvex.registerValueForm(qt.QtCore.QDate, german_date(qt))
    yield
    orvex.unregisterValueForm(qt.QtCore.QDate)


def load(orvex, attribute):
    return orvex.QOrvex.loadData(
        b'<orvex><QWidget><layout.vbox><QDateEdit objectName="date" ' + attribute +
        b'/><QLabel objectName="after"/></layout.vbox></QWidget></orvex>', "form.xml")


def test_python_form_reads_its_type(orvex, qt, date_form):
    top, diagnostics = load(orvex, b'date="29.02.2024"')
    assert diagnostics == []
    assert top.findChild(qt.QtWidgets.QDateEdit, "date").date() == qt.QtCore.QDate(2024, 2, 29)


def test_python_form_reaches_a_property_declared_in_python(orvex, qt, date_form):
    """A pyqtProperty of a Qt value type, on a class a Python creator makes."""
    QtCore = qt.QtCore

    class Deadline(qt.QtWidgets.QLabel):
        def __init__(self, parent=None):
            super().__init__(parent)
            self._due = QtCore.QDate()

        def getDue(self):
            return self._due

        def setDue(self, due):
            self._due = due

        due = QtCore.pyqtProperty(QtCore.QDate, getDue, setDue)

    orvex.registerCreator("PyDeadline", Deadline)
    try:
        top, diagnostics = orvex.QOrvex.loadData(b'<orvex><PyDeadline due="24.12.2026"/></orvex>',
                                                 "due.xml")
    finally:
        orvex.unregisterCreator("PyDeadline")
    assert diagnostics == []
    assert top.due == QtCore.QDate(2026, 12, 24)


@pytest.mark.parametrize("form,reason", [
    (None, "no such day"),  # the form's own ValueError
    (lambda text: 1 / 0, "ZeroDivisionError: division by zero, raised at " + __file__),
    (lambda text: "2024-02-29", "the Python form of QDate returned a str, not a QDate"),
    (lambda text: None, "the Python form of QDate returned None, not a QDate"),
    (lambda: None, "TypeError: <lambda>() takes 0 positional arguments but 1 was given"),
], ids=["refuses", "raises", "returns-str", "returns-none", "wrong-signature"])
def test_refused_text_is_a_diagnostic(orvex, qt, kind, monkeypatch, form, reason):
    raised = []
    monkeypatch.setattr(sys, "unraisablehook", lambda report: raised.append(report))
    orvex.registerValueForm("QDate", form or german_date(qt))
    try:
        top, diagnostics = load(orvex, b'date="31.02.2024"')
    finally:
        assert orvex.unregisterValueForm("QDate") is True
    assert raised == [] and sys.exc_info() == (None, None, None)
    assert [(d.kind(), d.line(), d.column()) for d in diagnostics] == \
        [(kind("MalformedValue"), 1, 59)]
    assert diagnostics[0].message().startswith('date="31.02.2024": ' + reason)
    assert diagnostics[0].message().endswith("; the property keeps its value")
    assert top.findChild(qt.QtWidgets.QDateEdit, "date").date() == qt.QtWidgets.QDateEdit().date()
    assert top.findChild(qt.QtWidgets.QLabel, "after") is not None, "the rest is built"


def test_unregistering_gives_back_the_librarys_form(orvex, qt, kind):
    size = b'<orvex><QWidget minimumSize="%s"/></orvex>'
    assert orvex.QOrvex.loadData(size % b"5,6", "size.xml")[0].minimumSize() == \
        qt.QtCore.QSize(5, 6)

    orvex.registerValueForm(qt.QtCore.QSize,
                            lambda text: qt.QtCore.QSize(*map(int, text.split("x"))))
    try:
        top, diagnostics = orvex.QOrvex.loadData(size % b"3x4", "size.xml")
        assert diagnostics == [] and top.minimumSize() == qt.QtCore.QSize(3, 4)
        # Registered again: the later callable replaces the first.
        orvex.registerValueForm("QSize", lambda text: qt.QtCore.QSize(7, 7))
        assert orvex.QOrvex.loadData(size % b"3x4", "size.xml")[0].minimumSize() == \
            qt.QtCore.QSize(7, 7)
    finally:
        assert orvex.unregisterValueForm(qt.QtCore.QSize) is True
    assert orvex.unregisterValueForm("QSize") is False

    top, diagnostics = orvex.QOrvex.loadData(size % b"5,6", "size.xml")
    assert diagnostics == [] and top.minimumSize() == qt.QtCore.QSize(5, 6)
    _, diagnostics = orvex.QOrvex.loadData(size % b"3x4", "size.xml")
    assert [d.kind() for d in diagnostics] == [kind("MalformedValue")]


def test_registering_checks_its_type(orvex, qt):
    class Range:
        pass

    with pytest.raises(TypeError):
        orvex.registerValueForm(Range, lambda text: Range())
    with pytest.raises(TypeError):
        orvex.registerValueForm(42, lambda text: None)
    with pytest.raises(ValueError):
        orvex.registerValueForm("NoSuchType", lambda text: None)
    with pytest.raises(ValueError):
        orvex.registerValueForm("PyQt_PyObject", lambda text: None)
    with pytest.raises(TypeError):
        orvex.registerValueForm(qt.QtCore.QDate, "not callable")
    assert orvex.unregisterValueForm(qt.QtCore.QDate) is False


def test_python_forms_have_a_documented_limit(orvex):
    types = ["QDate", "QTime", "QDateTime", "QUrl", "QSize", "QSizeF", "QPoint", "QPointF",
             "QRect", "QRectF", "QLine", "QLineF", "QColor", "QFont", "QKeySequence", "QLocale",
             "QBitArray"]
    registered = []
    try:
        with pytest.raises(RuntimeError):
            for name in types:
                orvex.registerValueForm(name, lambda text: None)
                registered.append(name)
        assert len(registered) == 16
        assert orvex.unregisterValueForm(registered.pop()) is True
        orvex.registerValueForm(types[-1], lambda text: None)
        registered.append(types[-1])
    finally:
        assert all(orvex.unregisterValueForm(name) for name in registered)


def test_loads_with_python_forms_leave_nothing(orvex, qt, date_form):
    def loads(count):
        for i in range(count):
            top, _ = load(orvex, b'date="31.02.2024"' if i % 2 else b'date="1.3.2024"')
            del top
        gc.collect()

    loads(50)
    objects = len(gc.get_objects())
    loads(500)
    assert len(gc.get_objects()) - objects < 50


def test_system_exit_in_a_form_reaches_the_caller(orvex, qt):
    def leave(text):
        raise SystemExit(3)

    orvex.registerValueForm(qt.QtCore.QDate, leave)
    try:
        with pytest.raises(SystemExit) as raised:
            load(orvex, b'date="1.1.2024"')
    finally:
        orvex.unregisterValueForm(qt.QtCore.QDate)
    assert raised.value.code == 3
