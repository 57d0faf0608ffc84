"""The kit from Python: signals reaching Python slots, Python overrides called by the C++
classes, and the dialogs and the menu driven as a user drives them."""

import gc

import pytest

from conftest import EXAMPLES


def test_clicked_label_reaches_a_python_slot(orvex, qt):
    Qt = qt.QtCore.Qt
    label = orvex.Zent.QClickedLabel(None)
    label.resize(80, 20)
    label.show()
    clicks = []
    label.clicked.connect(lambda: clicks.append("clicked"))
    qt.QtTest.QTest.mouseClick(label, Qt.MouseButton.LeftButton)
    assert clicks == ["clicked"]
    qt.QtTest.QTest.mouseClick(label, Qt.MouseButton.RightButton)
    assert clicks == ["clicked"], "only the left button clicks"


def test_clicked_label_of_a_loaded_tree(orvex, qt):
    top = orvex.QOrvex.createFromData(
        b'<orvex><QLayoutWidget layout="VBox" fixSize="100,40">'
        b'<QClickedLabel objectName="link" text="more"/></QLayoutWidget></orvex>', "kit.xml")
    top.show()
    link = top.findChild(orvex.Zent.QClickedLabel, "link")
    clicks = []
    link.clicked.connect(lambda: clicks.append(1))
    qt.QtTest.QTest.mouseClick(link, qt.QtCore.Qt.MouseButton.LeftButton)
    assert clicks == [1]


def test_python_overrides_are_called_from_cpp(orvex, qt):
    class Panel(orvex.QLayoutWidget):
        def __init__(self):
            super().__init__()
            self.painted = 0

        def paintEvent(self, event):
            self.painted += 1
            super().paintEvent(event)

    class Label(orvex.Zent.QClickedLabel):
        def __init__(self):
            super().__init__(None)
            self.presses = 0

        def mousePressEvent(self, event):
            self.presses += 1
            super().mousePressEvent(event)

    panel = Panel()
    panel.setLayoutType(orvex.QLayoutWidget.LayoutType.VBox)
    label = Label()
    panel.addWidget(label)
    assert label.parent() is panel and panel.childCount() == 1
    panel.resize(60, 40)
    panel.grab()
    assert panel.painted >= 1

    clicks = []
    label.clicked.connect(lambda: clicks.append(1))
    panel.show()
    qt.QtTest.QTest.mouseClick(label, qt.QtCore.Qt.MouseButton.LeftButton)
    assert label.presses == 1 and clicks == [1], "the override ran and called the base"


def test_hot_key_field_reports_the_combination(orvex, qt):
    Qt = qt.QtCore.Qt
    field = orvex.Zent.QHotKeyLineEdit(None, {0x41: "A", 0x70: "F1"})
    field.show()
    field.setFocus()
    values = []
    field.sigHotKey.connect(values.append)
    qt.QtTest.QTest.keyClick(field, Qt.Key.Key_A, Qt.KeyboardModifier.ControlModifier)
    # Both releases (A, then Ctrl) form the value and report it.
    assert values and set(values) == {0x41 | 1 << 17}
    assert field.GetHotKey() == 0x41 | 1 << 17
    assert "A" in field.text() and field.text() != "A"

    field.SetHotKey(0, "none set")
    assert (field.GetHotKey(), field.text()) == (0, "none set")
    assert set(values) == {0x41 | 1 << 17}, "SetHotKey does not emit"
    with pytest.raises(TypeError):
        orvex.Zent.QHotKeyLineEdit(None, {"A": 0x41})


class Dialog:
    """A QSimpleDialog subclass written as a host writes one: setupUi in the constructor,
    its own close handling."""

    @staticmethod
    def make(orvex):
        class HostDialog(orvex.QSimpleDialog):
            def __init__(self):
                super().__init__(None, "Settings")
                self.closes = 0
                self.setupUi("", "")
                self.setMaxMinBtnVisible(False, False)

            def onClose(self):
                self.closes += 1

        return HostDialog()


def test_simple_dialog_subclass(orvex, qt):
    dialog = Dialog.make(orvex)
    assert isinstance(dialog, orvex.QFramelessDialog)
    assert dialog.contentWidget() is not None
    assert dialog.contentWidget().parent() is not None
    assert dialog.titleLabel().text() == "Settings"
    dialog.show()
    close = dialog.findChild(qt.QtWidgets.QPushButton, "pushButtonClose")
    close.click()
    assert dialog.closes == 1, "the close button calls the Python onClose"
    assert dialog.isVisible(), "the override replaced closing"


def test_message_box_returns_the_choice(orvex, qt):
    QApplication = qt.QtWidgets.QApplication
    pressed = []

    def press_ok():
        boxes = [w for w in QApplication.topLevelWidgets()
                 if isinstance(w, orvex.Zent.CommonDialog) and w.isVisible()]
        assert len(boxes) == 1
        for button in boxes[0].findChildren(qt.QtWidgets.QPushButton):
            if button.text() == "Yes please":
                pressed.append(button.text())
                button.click()

    CommonDialog = orvex.Zent.CommonDialog
    qt.QtCore.QTimer.singleShot(0, press_ok)
    result = CommonDialog.showMsgBox(None, "Save the form?", "Yes please", "No",
                                     CommonDialog.IconKind.WarningIcon, "Question")
    assert pressed == ["Yes please"]
    assert isinstance(result, CommonDialog.MsgBoxResult)
    assert result == CommonDialog.MsgBoxResult.OkResult
    assert result == 2, "compares with the number the box always returned"

    # A plain int still names the icon, as before.
    qt.QtCore.QTimer.singleShot(0, lambda: [w.onLogout() for w in QApplication.topLevelWidgets()
                                            if isinstance(w, CommonDialog) and w.isVisible()])
    closed = CommonDialog.showMsgBox(None, "Gone?", "OK", "", 4, "")
    assert isinstance(closed, CommonDialog.MsgBoxResult)
    assert closed == CommonDialog.MsgBoxResult.ClosedResult


@pytest.mark.parametrize("enum,values", [
    ("MsgBoxResult", {"ClosedResult": 0, "CancelResult": 1, "OkResult": 2,
                      "OkCheckedResult": 3}),
    ("IconKind", {"InformationIcon": 0, "SuccessIcon": 1, "WarningIcon": 3, "ErrorIcon": 4,
                  "HostPictureIcon": 5}),
])
def test_message_box_enums(orvex, enum, values):
    cls = getattr(orvex.Zent.CommonDialog, enum)
    for name, value in values.items():
        member = getattr(cls, name)
        assert isinstance(member, cls) and member == value and int(member) == value
        # As PyQt's own enums: reachable from the class too under PyQt5, by value under
        # PyQt6.
        if orvex.__name__ == "qorvex":
            assert cls(value) is member and member.name == name
        else:
            assert getattr(orvex.Zent.CommonDialog, name) == member


def test_message_box_content_icon_takes_the_enum(orvex, qt):
    CommonDialog = orvex.Zent.CommonDialog
    box = CommonDialog(None, False)
    box.setContentIcon(CommonDialog.IconKind.ErrorIcon)
    box.setContentIcon(5)
    box.deleteLater()


def test_xml_menu(orvex, qt):
    menus = str(EXAMPLES / "menus" / "menus.xml")
    menu = orvex.Zent.QXmlMenuEx()
    assert menu.parserXMLMenu(menus, "fileMenu") is True
    assert menu.getMenuItemById("save").getText() == "Save"
    assert menu.getMenuItemById("no such id") is None
    menu.setItemName("save", "Save now")
    menu.buildEntries()
    texts = [action.text() for action in menu.actions()]
    assert "Save now" in texts

    def choose():
        if qt.QtWidgets.QApplication.activePopupWidget() is not menu:
            return
        timer.stop()
        menu.setActiveAction(next(a for a in menu.actions() if a.text() == "Save now"))
        qt.QtTest.QTest.keyClick(menu, qt.QtCore.Qt.Key.Key_Return)

    timer = qt.QtCore.QTimer()
    timer.timeout.connect(choose)
    timer.start(5)
    assert menu.execMenu(qt.QtCore.QPoint(10, 10)) == "save"
    assert not timer.isActive()

    other = orvex.Zent.QXmlMenuEx()
    assert other.parserXMLMenu(menus, "noSuchMenu") is False
    assert other.parserXMLMenu(str(EXAMPLES / "missing.xml"), "") is False


def test_kit_widget_parented_in_python_is_freed_with_its_parent(orvex, qt):
    destroyed = []
    parent = qt.QtWidgets.QWidget()
    for make in (lambda: orvex.QLayoutWidget(parent),
                 lambda: orvex.Zent.QClickedLabel(parent),
                 lambda: orvex.Zent.QMovieLabel(parent),
                 lambda: orvex.QFramelessDialog(parent),
                 lambda: orvex.Zent.QXmlMenuEx(parent)):
        widget = make()
        widget.destroyed.connect(lambda *_, n=type(widget).__name__: destroyed.append(n))
    del widget
    gc.collect()
    assert destroyed == []
    del parent
    gc.collect()
    assert sorted(destroyed) == sorted(["QLayoutWidget", "QClickedLabel", "QMovieLabel",
                                        "QFramelessDialog", "QXmlMenuEx"])
