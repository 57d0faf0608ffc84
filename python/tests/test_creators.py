"""Creators written in Python: a QWidget subclass registered under a tag, who owns what it
makes, a creator that fails, and unregistering."""

import gc
import sys

import pytest

FORM = (b'<orvex><QLayoutWidget layout="VBox" fixSize="120,60">'
        b'<PyBadge objectName="badge" text="new" level="2"/></QLayoutWidget></orvex>')


@pytest.fixture
def badge_class(orvex, qt):
    """A label subclass with a property of its own, registered as PyBadge for one test."""

    class Badge(qt.QtWidgets.QLabel):
        made = []

        def __init__(self, parent=None):
            super().__init__(parent)
            self._level = 0
            self.painted = 0
            Badge.made.append(self)

        def getLevel(self):
            return self._level

        def setLevel(self, level):
            self._level = level

        level = qt.QtCore.pyqtProperty(int, getLevel, setLevel)

        def paintEvent(self, event):
            self.painted += 1
            super().paintEvent(event)

    orvex.registerCreator("PyBadge", Badge)
    yield Badge
    orvex.unregisterCreator("PyBadge")
    Badge.made.clear()
    gc.collect()


def test_python_class_builds_its_tag(orvex, badge_class):
    top, diagnostics = orvex.QOrvex.loadData(FORM, "badge.xml")
    assert diagnostics == []
    badge = top.findChild(badge_class, "badge")
    assert badge is badge_class.made[0], "the loaded widget is the Python object the class made"
    assert (badge.text(), badge.level) == ("new", 2), "attributes set its properties"
    assert badge.parent() is top and top.childCount() == 1, "placed in the parent's layout"
    top.grab()
    assert badge.painted >= 1, "its Python override is called"


def watch(badge_class):
    """Connects destroyed() of the badge made last; returns the list it appends to."""
    destroyed = []
    badge_class.made[-1].destroyed.connect(lambda: destroyed.append("badge"))
    del badge_class.made[:]  # the load's tree, or its caller, keeps the badge now
    gc.collect()
    return destroyed


def test_widgets_of_python_creators_belong_to_their_tree(orvex, badge_class):
    top = orvex.QOrvex.createFromData(FORM, "badge.xml")
    destroyed = watch(badge_class)
    badge = top.findChild(badge_class, "badge")
    assert badge is not None and badge.level == 2, "the Python object lives with its widget"
    del badge
    gc.collect()
    assert destroyed == []
    del top
    gc.collect()
    assert destroyed == ["badge"], "deleted once, with its tree"


def test_python_top_widget_belongs_to_the_caller(orvex, badge_class):
    top = orvex.QOrvex.createFromData(b'<orvex><PyBadge level="5"/></orvex>', "top.xml")
    assert top is badge_class.made[0] and top.level == 5
    destroyed = watch(badge_class)
    del top
    gc.collect()
    assert destroyed == ["badge"]


def test_python_widget_with_a_parent_given_to_the_load(orvex, qt, badge_class):
    parent = qt.QtWidgets.QWidget()
    top = orvex.QOrvex.createFromData(b'<orvex><PyBadge/></orvex>', "top.xml", parent)
    assert top.parent() is parent
    destroyed = watch(badge_class)
    del top
    gc.collect()
    assert destroyed == []
    del parent
    gc.collect()
    assert destroyed == ["badge"]


@pytest.mark.parametrize("creator,error", [
    (lambda parent: 1 / 0, ZeroDivisionError),
    (lambda parent: "not a widget", TypeError),
    (lambda parent: None, TypeError),
    (lambda: None, TypeError),  # takes no parent
], ids=["raises", "returns-str", "returns-none", "wrong-signature"])
def test_failing_creator_is_a_diagnostic(orvex, kind, monkeypatch, creator, error):
    raised = []
    monkeypatch.setattr(sys, "unraisablehook", lambda report: raised.append(report.exc_type))
    orvex.registerCreator("PyBroken", creator)
    try:
        top, diagnostics = orvex.QOrvex.loadData(
            b'<orvex><QLayoutWidget layout="VBox">\n<PyBroken/><QLabel objectName="after"/>'
            b'</QLayoutWidget></orvex>', "broken.xml")
    finally:
        assert orvex.unregisterCreator("PyBroken") is True
    assert raised == [error]
    assert [(d.kind(), d.line()) for d in diagnostics] == [(kind("UnknownTag"), 2)]
    assert top.childCount() == 1, "the rest of the file is built"


def test_unregistering(orvex, kind, badge_class):
    assert orvex.QOrvex.loadData(FORM, "badge.xml")[1] == []
    assert orvex.unregisterCreator("PyBadge") is True
    assert orvex.unregisterCreator("PyBadge") is False
    _, diagnostics = orvex.QOrvex.loadData(FORM, "badge.xml")
    assert [d.kind() for d in diagnostics] == [kind("UnknownTag")]

    # Registered again under another class: the file's build plan is not reused.
    made = []
    orvex.registerCreator("PyBadge", lambda parent: made.append(badge_class(parent)) or made[-1])
    top, diagnostics = orvex.QOrvex.loadData(FORM, "badge.xml")
    assert diagnostics == [] and len(made) == 1


def test_registering_checks_its_tag(orvex):
    with pytest.raises(ValueError):
        orvex.registerCreator("QLabel", lambda parent: None)
    with pytest.raises(ValueError):
        orvex.registerCreator("", lambda parent: None)
    with pytest.raises(TypeError):
        orvex.registerCreator("PyThing", "not callable")
    assert orvex.unregisterCreator("QLabel") is False, "the library's creators stay"


def test_thousand_loads_with_python_creators_leave_nothing(orvex, qt, badge_class):
    QApplication = qt.QtWidgets.QApplication

    def loads(count):
        for _ in range(count):
            top = orvex.QOrvex.createFromData(FORM, "badge.xml")
            del top
        # Every badge's widget went with its tree, and only once (a second deletion
        # would have crashed); the Python objects go with the last reference.
        assert len(badge_class.made) == count
        assert all(qt.sip.isdeleted(badge) for badge in badge_class.made)
        del badge_class.made[:]
        gc.collect()
        QApplication.processEvents()

    loads(100)
    widgets = len(QApplication.allWidgets())
    objects = len(gc.get_objects())
    loads(1000)
    assert len(QApplication.allWidgets()) == widgets
    assert len(gc.get_objects()) - objects < 100


def test_python_creators_have_a_documented_limit(orvex):
    tags = []
    try:
        with pytest.raises(RuntimeError):
            for n in range(1000):
                orvex.registerCreator(f"PyLimit{n}", lambda parent: None)
                tags.append(f"PyLimit{n}")
        assert len(tags) == 64
        # A freed place is taken again, and replacing a tag's creator takes no new one.
        assert orvex.unregisterCreator(tags.pop()) is True
        orvex.registerCreator("PyLimitAgain", lambda parent: None)
        tags.append("PyLimitAgain")
        orvex.registerCreator("PyLimitAgain", lambda parent: None)
    finally:
        assert all(orvex.unregisterCreator(tag) for tag in tags)
