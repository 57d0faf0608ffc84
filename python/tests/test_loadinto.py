"""Loading a file into a widget of a Python class (the uic.loadUi(path, self) pattern), its
objects as attributes, and slots connected by name."""

import gc

import pytest

from conftest import EXAMPLES

DIALOG = b'''<orvex><QDialog objectName="fromFile" windowTitle="Settings">
  <layout.vbox>
    <QLineEdit objectName="name" text="Ada"/>
    <QSpinBox objectName="count" maximum="9"/>
    <QPushButton objectName="ok" text="OK"/>
    <QPushButton objectName="cancel" text="Cancel"/>
  </layout.vbox>
</QDialog></orvex>'''


@pytest.fixture
def dialog_class(orvex, qt):
    QtCore = qt.QtCore

    class SettingsDialog(qt.QtWidgets.QDialog):
        def __init__(self, content=DIALOG, parent=None):
            super().__init__(parent)
            self.calls = []
            self.diagnostics = orvex.QOrvex.loadDataInto(self, content, "settings.xml")
            QtCore.QMetaObject.connectSlotsByName(self)

        @QtCore.pyqtSlot()
        def on_ok_clicked(self):
            self.calls.append("ok")

    return SettingsDialog


def test_python_dialog_loads_a_file_into_itself(orvex, qt, dialog_class):
    dialog = dialog_class()
    assert dialog.diagnostics == []
    assert dialog.windowTitle() == "Settings"
    assert dialog.objectName() == "fromFile", "a widget without a name takes the file's"
    # Each object of the file is an attribute, as uic.loadUi makes them, of its own class.
    assert isinstance(dialog.name, qt.QtWidgets.QLineEdit) and dialog.name.text() == "Ada"
    assert isinstance(dialog.count, qt.QtWidgets.QSpinBox) and dialog.count.maximum() == 9
    assert dialog.ok.parent() is dialog and dialog.layout().indexOf(dialog.ok) == 2
    assert dialog.ok is dialog.findChild(qt.QtWidgets.QPushButton, "ok")
    dialog.ok.click()
    assert dialog.calls == ["ok"], "PyQt's connectSlotsByName reaches the loaded tree"


def test_load_into_returns_what_the_load_skipped(orvex, qt, kind):
    widget = qt.QtWidgets.QWidget()
    widget.setObjectName("mine")
    diagnostics = orvex.QOrvex.loadDataInto(
        widget, b'<orvex><QWidget bogus="1"><QLabel objectName="label"/></QWidget></orvex>',
        "form.xml")
    assert [(d.kind(), d.line()) for d in diagnostics] == [(kind("UnknownProperty"), 1)]
    assert widget.objectName() == "mine", "the program's name stays"
    assert isinstance(widget.label, qt.QtWidgets.QLabel)


def test_load_into_from_a_file(orvex, qt, tmp_path):
    path = tmp_path / "settings.xml"
    path.write_bytes(DIALOG)
    dialog = qt.QtWidgets.QDialog()
    assert orvex.QOrvex.loadInto(dialog, str(path)) == []
    assert dialog.cancel.text() == "Cancel"


def test_attribute_names(orvex, qt):
    """Only plain Python names become attributes; nothing the widget has is replaced."""
    widget = qt.QtWidgets.QWidget()
    before = qt.QtWidgets.QLabel(widget)
    before.setObjectName("madeBefore")
    widget.own = "kept"
    names = ["close", "own", "_private", "class", "qt_inner", "two words", "label", "label",
             "madeBefore", "ünïcode", "qorvex_inner"]
    body = "".join(f'<QLabel objectName="{name}" text="{i}"/>' for i, name in enumerate(names))
    orvex.QOrvex.loadDataInto(widget, f'<orvex><QWidget><layout.vbox>{body}</layout.vbox>'
                                      f'</QWidget></orvex>'.encode(), "names.xml")
    assert callable(widget.close), "a method stays the method"
    assert widget.own == "kept"
    assert not hasattr(widget, "_private") and not hasattr(widget, "qt_inner")
    assert not hasattr(widget, "qorvex_inner")
    assert "class" not in vars(widget) and "two words" not in vars(widget)
    assert widget.label.text() == "6", "the first object of a name takes it"
    assert widget.madeBefore is not before and widget.madeBefore.text() == "8", \
        "the load's object: the earlier child was no object of the load"
    assert getattr(widget, "ünïcode").text() == "9"


def test_objects_that_existed_before_get_no_attribute(orvex, qt):
    widget = qt.QtWidgets.QWidget()
    child = qt.QtWidgets.QLabel(widget)
    child.setObjectName("earlier")
    orvex.QOrvex.loadDataInto(widget, b'<orvex><QWidget><QLabel objectName="later"/>'
                                      b'</QWidget></orvex>', "x.xml")
    assert not hasattr(widget, "earlier")
    assert hasattr(widget, "later")


def test_main_window_actions_become_attributes(orvex, qt):
    window = qt.QtWidgets.QMainWindow()
    translating = orvex.QOrvexLoadOptions()
    translating.setTranslate(True)
    diagnostics = orvex.QOrvex.loadInto(window, str(EXAMPLES / "ui" / "mainwindow.xml"),
                                        translating)
    assert diagnostics == []
    assert isinstance(window.actionSave, qt.QtGui.QAction if hasattr(qt.QtGui, "QAction")
                      else qt.QtWidgets.QAction)
    assert isinstance(window.fileMenu, qt.QtWidgets.QMenu)
    assert window.centralWidget() is window.editor
    # The library's own objects (what retranslating needs) are no attributes.
    assert window.findChild(qt.QtCore.QObject, "qorvex_translations") is not None
    assert [name for name in vars(window) if name.startswith("qorvex_")] == []


@pytest.mark.parametrize("content,reason", [
    (b'<orvex><QMainWindow><QLabel objectName="label"/></QMainWindow></orvex>',
     "TopClassMismatch"),
    (b'<ui/>', "WrongRoot"),
    (None, "FileUnreadable"),
], ids=["other-class", "not-orvex", "missing"])
def test_nothing_loaded_raises(orvex, qt, kind, tmp_path, content, reason):
    dialog = qt.QtWidgets.QDialog()
    path = tmp_path / "form.xml"
    if content is not None:
        path.write_bytes(content)
    with pytest.raises(orvex.LoadError) as raised:
        orvex.QOrvex.loadInto(dialog, str(path))
    assert raised.value.diagnostics[0].kind() == kind(reason)
    assert str(path) in str(raised.value)
    assert dialog.children() == [] and not hasattr(dialog, "label")
    if content is not None:
        with pytest.raises(orvex.LoadError):
            orvex.QOrvex.loadDataInto(dialog, content, "form.xml")
    with pytest.raises(TypeError):
        orvex.QOrvex.loadInto(None, str(path))


def test_python_creator_in_a_loaded_dialog(orvex, qt):
    made = []

    class Badge(qt.QtWidgets.QLabel):
        def __init__(self, parent=None):
            super().__init__(parent)
            made.append(self)

    orvex.registerCreator("PyIntoBadge", Badge)
    try:
        dialog = qt.QtWidgets.QDialog()
        orvex.QOrvex.loadDataInto(dialog, b'<orvex><QDialog><PyIntoBadge objectName="badge"/>'
                                          b'</QDialog></orvex>', "badge.xml")
    finally:
        orvex.unregisterCreator("PyIntoBadge")
    assert dialog.badge is made[0], "the attribute is the Python object the class made"
    destroyed = []
    dialog.badge.destroyed.connect(lambda: destroyed.append(1))
    del made[:]
    del dialog
    gc.collect()
    assert destroyed == [1], "deleted once, with the dialog"


class Controller:
    """A receiver that is no QObject: its methods are connected all the same."""

    def __init__(self):
        self.calls = []

    def on_ok_clicked(self):
        self.calls.append("ok")

    def on_name_textChanged(self, text):
        self.calls.append(text)

    def on_missing_clicked(self):  # no object of that name
        self.calls.append("missing")

    def on_ok_noSuchSignal(self):  # no signal of that name
        self.calls.append("nothing")

    on_cancel_clicked = "not callable"


def test_connect_slots_by_name_with_a_plain_python_receiver(orvex, qt):
    top = orvex.QOrvex.createFromData(DIALOG, "settings.xml")
    controller = Controller()
    assert orvex.QOrvex.connectSlotsByName(top, controller) == 2
    top.findChild(qt.QtWidgets.QPushButton, "ok").click()
    top.findChild(qt.QtWidgets.QLineEdit, "name").setText("Grace")
    top.findChild(qt.QtWidgets.QPushButton, "cancel").click()
    assert controller.calls == ["ok", "Grace"]


def test_connect_slots_by_name_with_a_qobject_receiver(orvex, qt):
    QtCore = qt.QtCore

    class Receiver(QtCore.QObject):
        def __init__(self):
            super().__init__()
            self.calls = []

        @QtCore.pyqtSlot()
        def on_ok_clicked(self):  # decorated: connected once, as C++ connects slots
            self.calls.append("ok")

        @QtCore.pyqtSlot(int)
        def on_count_valueChanged(self, value):
            self.calls.append(value)

        def on_cancel_clicked(self):  # plain: through its Python signal
            self.calls.append("cancel")

        @QtCore.pyqtSlot(str)
        def on_cancel_pressed(self, text):  # arguments that fit no signal of that name
            self.calls.append("pressed")

    top = orvex.QOrvex.createFromData(DIALOG, "settings.xml")
    receiver = Receiver()
    assert orvex.QOrvex.connectSlotsByName(top, receiver) == 3
    top.findChild(qt.QtWidgets.QPushButton, "ok").click()
    top.findChild(qt.QtWidgets.QSpinBox, "count").setValue(4)
    top.findChild(qt.QtWidgets.QPushButton, "cancel").click()
    assert receiver.calls == ["ok", 4, "cancel"]

    # A receiver deleted before its tree: the tree's signals reach nothing any more.
    calls = receiver.calls
    del receiver
    gc.collect()
    top.findChild(qt.QtWidgets.QPushButton, "cancel").click()
    assert calls == ["ok", 4, "cancel"]


def test_connect_slots_by_name_includes_the_top_widget(orvex, qt):
    top = orvex.QOrvex.createFromData(b'<orvex><QPushButton objectName="go"/></orvex>', "go.xml")
    calls = []

    class Receiver:
        def on_go_clicked(self):
            calls.append("go")

    receiver = Receiver()
    assert orvex.QOrvex.connectSlotsByName(top, receiver) == 1
    top.click()
    assert calls == ["go"]
    assert orvex.QOrvex.connectSlotsByName(top, None) == 0
    with pytest.raises(TypeError):
        orvex.QOrvex.connectSlotsByName(None, receiver)


def test_file_connects_to_a_python_receiver(orvex, qt, kind):
    """A file's signal.connect names a host object written in Python: its pyqtSlot slots."""
    QtCore = qt.QtCore

    class Controller(QtCore.QObject):
        def __init__(self):
            super().__init__()
            self.setObjectName("controller")
            self.saved = []

        @QtCore.pyqtSlot()
        def save(self):
            self.saved.append("save")

    content = (b'<orvex><QPushButton objectName="ok">'
               b'<signal.connect signal="clicked()" receiver="controller" slot="save()"/>'
               b'</QPushButton></orvex>')
    controller = Controller()
    options = orvex.QOrvexLoadOptions()
    options.setReceiver(controller)
    assert options.receiver() is controller
    top, diagnostics = orvex.QOrvex.loadData(content, "connect.xml", options=options)
    assert diagnostics == []
    top.click()
    assert controller.saved == ["save"]

    # The options hold it guarded: deleted, it is no receiver any more.
    del controller
    gc.collect()
    assert options.receiver() is None
    _, diagnostics = orvex.QOrvex.loadData(content, "connect.xml", options=options)
    assert [d.kind() for d in diagnostics] == [kind("ConnectionFailed")]
