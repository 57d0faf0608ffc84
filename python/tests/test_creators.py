"""Creators written in Python: a QWidget subclass registered under a tag, who owns what it
makes, a creator that fails, and unregistering."""

import gc
import sys
import weakref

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


def test_python_object_of_a_created_widget_goes_with_its_tree(orvex, qt, badge_class):
    """The Python side of a created widget (its __del__) goes when the tree is deleted,
    not before and not never."""
    finalized = []
    badge_class.__del__ = lambda self: finalized.append("badge")
    try:
        top = orvex.QOrvex.createFromData(FORM, "badge.xml")
        badge = weakref.ref(badge_class.made[-1])
        del badge_class.made[:]
        gc.collect()
        assert badge() is not None and finalized == []
        del top
        gc.collect()
        assert badge() is None and finalized == ["badge"]
    finally:
        del badge_class.__del__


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


def creator_raising(parent):
    raise ZeroDivisionError("no widget today")


class Unprintable(Exception):
    def __str__(self):
        raise RuntimeError("no str either")


def creator_raising_unprintable(parent):
    raise Unprintable()


@pytest.mark.parametrize("creator,reason", [
    (creator_raising, "ZeroDivisionError: no widget today, raised at " + __file__ + ":"),
    (creator_raising_unprintable, "Unprintable, raised at " + __file__ + ":"),
    (lambda parent: "not a widget", "it returned a str, not a QWidget"),
    (lambda parent: None, "it returned None, not a QWidget"),
    (lambda: None, "TypeError: <lambda>() takes 0 positional arguments but 1 was given"),
], ids=["raises", "raises-unprintable", "returns-str", "returns-none", "wrong-signature"])
def test_failing_creator_is_a_diagnostic(orvex, qt, kind, monkeypatch, creator, reason):
    raised = []
    monkeypatch.setattr(sys, "unraisablehook", lambda report: raised.append(report.exc_type))
    orvex.registerCreator("PyBroken", creator)
    try:
        top, diagnostics = orvex.QOrvex.loadData(
            b'<orvex><QLayoutWidget layout="VBox">\n  <PyBroken><QLabel objectName="inner"/>'
            b'</PyBroken><QLabel objectName="after"/></QLayoutWidget></orvex>', "broken.xml")
    finally:
        assert orvex.unregisterCreator("PyBroken") is True
    assert raised == [], "reported by the load, not as an exception nobody could catch"
    assert sys.exc_info() == (None, None, None)
    assert [(d.kind(), d.line(), d.column()) for d in diagnostics] == \
        [(kind("CreatorFailed"), 2, 3)]
    message = diagnostics[0].message()
    assert message.startswith('the creator of "PyBroken" made no widget: ' + reason), message
    assert message.endswith("; the element and its children are skipped")
    assert top.childCount() == 1, "the rest of the file is built"
    assert top.findChild(qt.QtWidgets.QLabel, "after") is not None
    assert top.findChild(qt.QtWidgets.QLabel, "inner") is None


def test_failing_top_creator_raises_load_error(orvex, qt, kind):
    orvex.registerCreator("PyBroken", creator_raising)
    try:
        with pytest.raises(orvex.LoadError) as raised:
            orvex.QOrvex.createFromData(b'<orvex><PyBroken/></orvex>', "top.xml")
        with pytest.raises(orvex.LoadError):
            orvex.QOrvex.loadDataInto(qt.QtWidgets.QLabel(), b'<orvex><PyBroken/></orvex>', "top.xml")
    finally:
        orvex.unregisterCreator("PyBroken")
    assert [d.kind() for d in raised.value.diagnostics] == [kind("CreatorFailed")]
    assert "ZeroDivisionError: no widget today" in str(raised.value)
    assert str(raised.value).startswith("top.xml:1:8: warning: ")


def test_creator_failing_inside_a_creator_reports_each_load(orvex, qt, kind):
    """A creator that loads a file of its own whose creator raises: the inner load reports
    the exception, the outer load is not disturbed by it."""
    inner = []

    def panel(parent):
        widget, diagnostics = orvex.QOrvex.loadData(b'<orvex><QLayoutWidget layout="VBox">'
                                                    b'<PyBroken/></QLayoutWidget></orvex>',
                                                    "inner.xml")
        inner.extend(diagnostics)
        widget.setParent(parent)
        return widget

    orvex.registerCreator("PyBroken", creator_raising)
    orvex.registerCreator("PyPanel", panel)
    try:
        top, diagnostics = orvex.QOrvex.loadData(
            b'<orvex><QLayoutWidget layout="VBox"><PyPanel objectName="panel"/>'
            b'</QLayoutWidget></orvex>', "outer.xml")
    finally:
        orvex.unregisterCreator("PyBroken")
        orvex.unregisterCreator("PyPanel")
    assert diagnostics == []
    assert [d.kind() for d in inner] == [kind("CreatorFailed")]
    assert top.findChild(orvex.QLayoutWidget, "panel") is not None


def creator_interrupted(parent):
    raise KeyboardInterrupt


@pytest.mark.parametrize("call", [
    lambda orvex, qt, content: orvex.QOrvex.loadData(content, "int.xml"),
    lambda orvex, qt, content: orvex.QOrvex.createFromData(content, "int.xml"),
    lambda orvex, qt, content: orvex.QOrvex.loadDataInto(qt.QtWidgets.QWidget(), content,
                                                         "int.xml"),
], ids=["loadData", "createFromData", "loadDataInto"])
def test_keyboard_interrupt_in_a_creator_reaches_the_caller(orvex, qt, call):
    """KeyboardInterrupt and SystemExit are the program's: the load ends as it would, then
    raises them, and what it built for the caller goes."""
    QApplication = qt.QtWidgets.QApplication
    content = b'<orvex><QWidget><PyBroken/><QLabel/></QWidget></orvex>'
    widgets = len(QApplication.allWidgets())
    orvex.registerCreator("PyBroken", creator_interrupted)
    try:
        with pytest.raises(KeyboardInterrupt):
            call(orvex, qt, content)
        gc.collect()
        assert len(QApplication.allWidgets()) == widgets
        # Nothing stays behind for the next load.
        orvex.registerCreator("PyBroken", creator_raising)
        top, diagnostics = orvex.QOrvex.loadData(content, "int.xml")
        assert len(diagnostics) == 1 and top is not None
    finally:
        orvex.unregisterCreator("PyBroken")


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


def test_loads_with_a_failing_creator_leave_nothing(orvex, qt):
    """Each failure's exception, traceback and frames go with its diagnostic."""
    QApplication = qt.QtWidgets.QApplication
    content = b'<orvex><QWidget><PyBroken/><QLabel/></QWidget></orvex>'
    orvex.registerCreator("PyBroken", creator_raising)
    try:
        def loads(count):
            for _ in range(count):
                top, diagnostics = orvex.QOrvex.loadData(content, "leak.xml")
                assert len(diagnostics) == 1
                del top, diagnostics
            gc.collect()

        loads(50)
        widgets = len(QApplication.allWidgets())
        objects = len(gc.get_objects())
        loads(1000)
        assert len(QApplication.allWidgets()) == widgets
        assert len(gc.get_objects()) - objects < 50
    finally:
        orvex.unregisterCreator("PyBroken")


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
