"""Loading UI files from Python: widgets, diagnostics as objects, errors as exceptions,
ownership, options and the cache."""

import gc

import pytest

from conftest import BINDING, EXAMPLES, PYQT

EXAMPLE_FILES = sorted((EXAMPLES / "ui").glob("*.xml"))


def test_binding_uses_its_pyqt(orvex, qt):
    assert orvex.__name__ == BINDING
    assert issubclass(orvex.QLayoutWidget, qt.QtWidgets.QWidget)
    assert qt.QtWidgets.__name__.startswith(PYQT)


@pytest.mark.parametrize("path", EXAMPLE_FILES, ids=lambda p: p.name)
def test_every_example_loads_clean(orvex, qt, path):
    widget = orvex.QOrvex.createFromFile(str(path))
    assert isinstance(widget, qt.QtWidgets.QWidget)
    # The top widget comes as the class its tag names, not as a bare QWidget.
    assert widget.metaObject().className() == type(widget).__name__ or \
        widget.metaObject().className() == "Zent::" + type(widget).__name__
    again, diagnostics = orvex.QOrvex.load(str(path))
    assert diagnostics == []
    assert again is not None and again is not widget


def test_kit_class_of_a_loaded_tree(orvex):
    top = orvex.QOrvex.createFromData(
        b'<orvex><QLayoutWidget layout="VBox">'
        b'<QClickedLabel objectName="link" text="more"/></QLayoutWidget></orvex>',
        "kit.xml")
    assert isinstance(top, orvex.QLayoutWidget)
    assert top.layoutType() == orvex.QLayoutWidget.LayoutType.VBox
    link = top.findChild(orvex.Zent.QClickedLabel, "link")
    assert link is not None and link.text() == "more"


def test_diagnostics_are_objects(orvex, kind):
    widget, diagnostics = orvex.QOrvex.loadData(
        b'<orvex>\n<QLayoutWidget bogus="1">\n  <NoSuchTag/>\n'
        b'  <QLabel minimumSize="12"/>\n</QLayoutWidget></orvex>', "form.xml")
    assert isinstance(widget, orvex.QLayoutWidget)
    got = [(d.kind(), d.file(), d.line(), d.column()) for d in diagnostics]
    assert got == [(kind("UnknownProperty"), "form.xml", 2, 16),
                   (kind("UnknownTag"), "form.xml", 3, 3),
                   (kind("MalformedValue"), "form.xml", 4, 11)]
    assert all(isinstance(d, orvex.QOrvexDiagnostic) for d in diagnostics)
    assert '"bogus"' in diagnostics[0].message()
    assert str(diagnostics[1]).startswith("form.xml:3:3: warning: ")
    assert str(diagnostics[1]).endswith("[unknown-tag]")
    assert orvex.QOrvexDiagnostic.kindName(kind("UnknownTag")) == "unknown-tag"
    # Each is a copy of its own: changing one leaves the next load's untouched.
    diagnostics[0].setLine(99)
    _, fresh = orvex.QOrvex.loadData(b'<orvex>\n<QLayoutWidget bogus="1"/></orvex>', "form.xml")
    assert fresh[0].line() == 2


@pytest.mark.parametrize("body,member,name", [
    (b'<QWidget><Custom class.extends="QFrame"/></QWidget>', "BaseClassBuilt",
     "base-class-built"),
    (b'<QWidget><QAction objectName="a"/><QAction objectName="a"/></QWidget>', "ActionMisuse",
     "action-misuse"),
    (b'<QWidget><signal.connect sender="x" signal="clicked()" receiver="y" slot="hide()"/>'
     b'</QWidget>', "ConnectionFailed", "connection-failed"),
], ids=lambda value: value if isinstance(value, str) and "-" in value else None)
def test_later_kinds_are_members(orvex, kind, body, member, name):
    """Kinds added to the library after the first binding are members of Kind too."""
    _, diagnostics = orvex.QOrvex.loadData(b"<orvex>" + body + b"</orvex>", "kinds.xml")
    assert kind(member) in [d.kind() for d in diagnostics], [str(d) for d in diagnostics]
    assert orvex.QOrvexDiagnostic.kindName(kind(member)) == name


UNLOADABLE = [
    # (file content or None for a missing file, the kind of the reason)
    (None, "FileUnreadable"),
    (b"<ui><QWidget/></ui>", "WrongRoot"),
    (b"", "WrongRoot"),
    (b"<orvex/>", "NoTopElement"),
    (b"<orvex>" + b"<QWidget>" * 1001 + b"</QWidget>" * 1001 + b"</orvex>", "NestingTooDeep"),
]


@pytest.mark.parametrize("content,reason", UNLOADABLE,
                         ids=["missing", "wrong-root", "empty", "no-top", "too-deep"])
def test_file_that_does_not_load_raises(orvex, kind, tmp_path, content, reason):
    path = tmp_path / "form.xml"
    if content is not None:
        path.write_bytes(content)
    with pytest.raises(orvex.LoadError) as raised:
        orvex.QOrvex.createFromFile(str(path))
    assert raised.value.diagnostics, "a refused file says why"
    assert raised.value.diagnostics[0].kind() == kind(reason)
    assert str(raised.value) == str(raised.value.diagnostics[0])
    assert str(path) in str(raised.value)

    # Asking for the diagnostics instead: no exception, None and the same reason.
    widget, diagnostics = orvex.QOrvex.load(str(path))
    assert widget is None
    assert [d.kind() for d in diagnostics] == [d.kind() for d in raised.value.diagnostics]

    if content is not None:
        with pytest.raises(orvex.LoadError) as from_data:
            orvex.QOrvex.createFromData(content, "mem.xml")
        assert from_data.value.diagnostics[0].kind() == kind(reason)
        assert orvex.QOrvex.loadData(content, "mem.xml")[0] is None


def test_load_error_is_an_exception(orvex):
    assert issubclass(orvex.LoadError, Exception)
    assert orvex.LoadError.__module__ == BINDING


def test_wrong_argument_types_raise_type_error(orvex):
    with pytest.raises(TypeError):
        orvex.QOrvex.createFromFile(42)
    with pytest.raises(TypeError):
        orvex.QOrvex.load("x.xml", parent="not a widget")


def test_ownership_without_and_with_parent(orvex, qt):
    destroyed = []
    widget = orvex.QOrvex.createFromFile(str(EXAMPLE_FILES[0]))
    widget.destroyed.connect(lambda: destroyed.append("orphan"))
    assert widget.parent() is None
    del widget
    gc.collect()
    assert destroyed == ["orphan"], "without a parent the Python object owns the tree"

    parent = qt.QtWidgets.QWidget()
    child = orvex.QOrvex.createFromFile(str(EXAMPLE_FILES[0]), parent)
    assert child.parent() is parent
    child.destroyed.connect(lambda: destroyed.append("child"))
    del child
    gc.collect()
    assert destroyed == ["orphan"], "with a parent the parent owns it"
    del parent
    gc.collect()
    assert destroyed == ["orphan", "child"]


def test_include_root_reaches_the_load(orvex, qt, kind, tmp_path):
    (tmp_path / "ui").mkdir()
    (tmp_path / "ui" / "row.xml").write_bytes(
        b'<orvex><QLabel objectName="nested" text="from disk"/></orvex>')
    content = b'<orvex><QLayoutWidget layout="VBox" xmlPath="ui/row.xml"/></orvex>'

    options = orvex.QOrvexLoadOptions()
    options.setIncludeRoot(str(tmp_path))
    top, diagnostics = orvex.QOrvex.loadData(content, "main.xml", options=options)
    assert diagnostics == []
    assert top.findChild(qt.QtWidgets.QLabel, "nested").text() == "from disk"

    top, diagnostics = orvex.QOrvex.loadData(content, "main.xml")
    assert [d.kind() for d in diagnostics] == [kind("NestedFileFailed")]


def test_strict_option_reaches_the_load(orvex, qt, kind, tmp_path):
    picture = tmp_path / "outside.png"
    image = qt.QtGui.QImage(2, 2, qt.QtGui.QImage.Format.Format_ARGB32)
    image.fill(0)
    assert image.save(str(picture))
    content = f'<orvex><QLabel styleSheet="QLabel {{ background: url({picture}); }}"/></orvex>'
    content = content.encode()
    options = orvex.QOrvexLoadOptions()
    options.setStrict(True)
    assert options.strict()
    _, relaxed = orvex.QOrvex.loadData(content, "main.xml")
    _, strict = orvex.QOrvex.loadData(content, "main.xml", options=options)
    assert relaxed == []
    assert strict and strict[0].kind() == kind("StrictRefusal")


def test_cache_calls(orvex, tmp_path):
    path = tmp_path / "cached.xml"
    path.write_bytes(b'<orvex><QLayoutWidget layout="HBox"><QLabel/></QLayoutWidget></orvex>')
    limit = orvex.QOrvex.cacheLimit()
    assert limit == orvex.QOrvex.DefaultCacheLimit
    try:
        orvex.QOrvex.clearCache()
        assert orvex.QOrvex.cacheSize() == 0
        orvex.QOrvex.createFromFile(str(path))
        assert orvex.QOrvex.cacheSize() > 0

        uncached = orvex.QOrvexLoadOptions()
        uncached.setUseCache(False)
        orvex.QOrvex.clearCache()
        orvex.QOrvex.createFromFile(str(path), None, uncached)
        assert orvex.QOrvex.cacheSize() == 0

        orvex.QOrvex.createFromFile(str(path))
        orvex.QOrvex.setCacheLimit(0)
        assert orvex.QOrvex.cacheLimit() == 0
        assert orvex.QOrvex.cacheSize() == 0
        orvex.QOrvex.createFromFile(str(path))
        assert orvex.QOrvex.cacheSize() == 0
    finally:
        orvex.QOrvex.setCacheLimit(limit)


def test_language_switch(orvex, qt, qapp):
    class German(qt.QtCore.QTranslator):
        words = {"Open": "Öffnen", "Close": "Schließen"}

        def translate(self, context, source, disambiguation=None, n=-1):
            return self.words.get(source, "") if context == "dialog" else ""

        def isEmpty(self):
            return False

    content = (b'<orvex><QLayoutWidget layout="VBox">'
               b'<QPushButton objectName="open" text="Open"/>'
               b'<QLabel objectName="close" text="Close"/></QLayoutWidget></orvex>')
    options = orvex.QOrvexLoadOptions()
    options.setTranslate(True)
    top = orvex.QOrvex.createFromData(content, "dialog.xml", None, options)
    button = top.findChild(qt.QtWidgets.QPushButton, "open")
    label = top.findChild(qt.QtWidgets.QLabel, "close")
    assert (button.text(), label.text()) == ("Open", "Close")

    german = German()
    qapp.installTranslator(german)
    try:
        # Installing a translator sends LanguageChange: the tree switches by itself.
        qapp.processEvents()
        assert (button.text(), label.text()) == ("Öffnen", "Schließen")
        german.words = {"Open": "Auf"}
        assert orvex.QOrvex.retranslate(top) is True
        assert button.text() == "Auf"
    finally:
        qapp.removeTranslator(german)
        qapp.processEvents()
    assert (button.text(), label.text()) == ("Open", "Close")

    # Translation off (by default a load translates once a translator was installed).
    off = orvex.QOrvexLoadOptions()
    off.setTranslate(False)
    untranslated = orvex.QOrvex.createFromData(content, "dialog.xml", None, off)
    assert orvex.QOrvex.retranslate(untranslated) is False


def test_create_logs_what_it_skipped(orvex, qt):
    """createFromFile() raises only when nothing loads; what it skipped is logged, as a C++
    load that collects no diagnostics logs it (load() returns it instead)."""
    QtCore = qt.QtCore
    logged = []

    def handler(mode, context, message):
        logged.append((context.category, message))

    previous = QtCore.qInstallMessageHandler(handler)
    try:
        top = orvex.QOrvex.createFromData(b'<orvex>\n<QWidget bogus="1"/></orvex>', "log.xml")
        orvex.QOrvex.loadData(b'<orvex>\n<QWidget bogus="1"/></orvex>', "quiet.xml")
    finally:
        QtCore.qInstallMessageHandler(previous)
    assert top is not None
    assert [(category, message.split(": warning:")[0]) for category, message in logged] == \
        [("qorvex.loader", "log.xml:2:10")]
