// QOrvex::loadInto: a widget the program made takes its UI from a file, as setupUi(this)
// gives it.

#include "orvextest.h"

#include <QOrvex1/QClickedLabel>
#include <QOrvex1/QMovieLabel>
#include <QOrvex1/qorvex.h>

#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

// Loads itself from its own constructor, as a class with setupUi would. The outcome is kept in
// public members because a constructor can return nothing, so derivedDialog reads loaded and
// problems afterwards.
class SettingsDialog : public QDialog
{
    Q_OBJECT

public:
    SettingsDialog(const QString &path, QWidget *parent) : QDialog(parent)
    {
        // The options carry a pointer to the member problems. Members are initialised before the
        // constructor body runs, so the list already exists when loadInto writes to it.
        QOrvexLoadOptions options;
        options.setDiagnostics(&problems);
        loaded = QOrvex::loadInto(this, path, options);
        // This has to follow the load: connectSlotsByName looks for existing children by object
        // name, and the button "ok" that on_ok_clicked refers to comes from the file.
        QMetaObject::connectSlotsByName(this);
    }

    QList<QOrvexDiagnostic> problems;
    bool loaded = false;
    int accepted = 0;

private Q_SLOTS:
    void on_ok_clicked() { ++accepted; }
};

// The in-memory counterpart of SettingsDialog: the markup arrives as bytes and "editor.xml" is
// only the name passed along with them. It has no parent and records no diagnostics, so a failure
// shows in loaded alone.
class EditorWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit EditorWindow(const QByteArray &text)
    {
        loaded = QOrvex::loadDataInto(this, text, QStringLiteral("editor.xml"));
        QMetaObject::connectSlotsByName(this);
    }

    bool loaded = false;
    int edits = 0;

private Q_SLOTS:
    // Bound by name to the signal textChanged of the child "text". The connection is made after
    // the load, so changes made while the file is being applied are not counted.
    void on_text_textChanged() { ++edits; }
};

using WidgetMaker = std::function<QWidget *()>;
// Qt Test stores column values by metatype, so a std::function needs this declaration before
// addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(WidgetMaker)

class tst_LoadInto : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void derivedDialog();
    void derivedMainWindow();
    void classMustMatch_data();
    void classMustMatch();
    void filesThatDoNotLoad_data();
    void filesThatDoNotLoad();
    void keepsTheProgramsName();

private:
    QTemporaryDir m_dir;
};

// Qt Test calls this slot after each data row, when the locals of the test function have already
// been destroyed.
void tst_LoadInto::cleanup()
{
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_LoadInto::derivedDialog()
{
    const QString path = OrvexTest::writeFile(m_dir, QStringLiteral("settings.xml"), R"(<orvex>
  <QDialog objectName="settings" windowTitle="Settings" minimumSize="300,120"
           ref.defaultButton="ok" ref.tabOrder="name,ok">
    <layout.vbox layout.margin="6">
      <QLineEdit objectName="name" placeholderText="Your name"/>
      <QPushButton objectName="ok" text="OK"/>
    </layout.vbox>
  </QDialog>
</orvex>)");
    // The owner is declared before the dialog so that the dialog, its child, is destroyed first.
    // In the other order the owner's destructor would delete an object that lives on the stack.
    QWidget owner;
    SettingsDialog dialog(path, &owner);
    QVERIFY(dialog.loaded);
    QVERIFY(dialog.problems.isEmpty());

    QCOMPARE(dialog.objectName(), QStringLiteral("settings"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Settings"));
    QCOMPARE(dialog.minimumSize(), QSize(300, 120));
    // Still the program's dialog, where the program put it.
    QCOMPARE(dialog.parentWidget(), &owner);
    QCOMPARE(dialog.windowType(), Qt::Dialog);

    auto *layout = qobject_cast<QVBoxLayout *>(dialog.layout());
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins(6, 6, 6, 6));
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("name"));
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("ok"));
    QVERIFY(name && ok);
    QCOMPARE(layout->indexOf(name), 0);
    QCOMPARE(layout->indexOf(ok), 1);
    QCOMPARE(name->parentWidget(), &dialog);
    // The file's ref.tabOrder="name,ok" names both widgets before either exists, so the reference
    // can be resolved only once the children are built.
    QCOMPARE(name->nextInFocusChain(), ok);
    QVERIFY(ok->isDefault());

    // connectSlotsByName found the file's button.
    ok->click();
    QCOMPARE(dialog.accepted, 1);
}

void tst_LoadInto::derivedMainWindow()
{
    EditorWindow window(R"(<orvex><QMainWindow windowTitle="Editor">
        <QPlainTextEdit objectName="text" cell.role="central"/>
        </QMainWindow></orvex>)");
    QVERIFY(window.loaded);
    QCOMPARE(window.windowTitle(), QStringLiteral("Editor"));
    auto *text = qobject_cast<QPlainTextEdit *>(window.centralWidget());
    QVERIFY(text);
    QCOMPARE(text->objectName(), QStringLiteral("text"));
    text->setPlainText(QStringLiteral("typed"));
    // Only the fact that the slot ran matters, not how many times one setPlainText emits
    // textChanged.
    QVERIFY(window.edits > 0);
}

// The column "top" is the inside of the opening tag and may carry attributes. "make" is a factory
// rather than a widget, so each row gets a fresh object that classMustMatch owns.
void tst_LoadInto::classMustMatch_data()
{
    QTest::addColumn<QByteArray>("top");
    QTest::addColumn<WidgetMaker>("make");
    QTest::addColumn<bool>("loaded");

    const WidgetMaker dialog = [] { return new QDialog; };
    QTest::newRow("same class") << QByteArray("QDialog") << dialog << true;
    // The match follows inheritance in one direction: a QDialog is a QWidget, so a QWidget element
    // may fill it, while the plain-widget row further down shows that a QDialog element may not
    // fill a QWidget.
    QTest::newRow("a base class") << QByteArray("QWidget") << dialog << true;
    QTest::newRow("a main window for a dialog") << QByteArray("QMainWindow") << dialog << false;
    QTest::newRow("a dialog for a plain widget")
        << QByteArray("QDialog") << WidgetMaker([] { return new QWidget; }) << false;
    QTest::newRow("a tag that is not the class name")
        << QByteArray("QMovieLabel") << WidgetMaker([] { return new Zent::QMovieLabel; }) << true;
    QTest::newRow("a tag of another class")
        << QByteArray("QMovieLabel") << WidgetMaker([] { return new Zent::QClickedLabel(nullptr); })
        << false;
    // The widget made here is a plain QDialog. The unknown tag is accepted because class.extends
    // names a class the widget does have; "FancyDialog" without that attribute is refused.
    QTest::newRow("the program's class, not registered")
        << QByteArray("SettingsDialog class.extends=\"QDialog\"") << dialog << true;
    QTest::newRow("an unknown class") << QByteArray("FancyDialog") << dialog << false;
    QTest::newRow("a spacer") << QByteArray("QSpacerItemEx") << dialog << false;
    QTest::newRow("an entry") << QByteArray("model.item") << dialog << false;
}

void tst_LoadInto::classMustMatch()
{
    QFETCH(QByteArray, top);
    QFETCH(WidgetMaker, make);
    QFETCH(bool, loaded);

    const std::unique_ptr<QWidget> widget(make());
    const QString className = QLatin1String(widget->metaObject()->className());
    QList<QOrvexDiagnostic> problems;
    QOrvexLoadOptions options;
    options.setDiagnostics(&problems);
    // The tag is the text before the first blank, so "SettingsDialog class.extends=..." gives
    // "SettingsDialog", and a value without a blank is taken whole. The closing tag and the
    // expected message both need it bare.
    const QByteArray tag = top.left(top.indexOf(' ') < 0 ? top.size() : top.indexOf(' '));
    const bool result = QOrvex::loadDataInto(
        widget.get(),
        "<orvex>\n<" + top + " toolTip=\"filled\"><QLabel objectName=\"child\"/></" + tag +
            "></orvex>",
        QStringLiteral("top.xml"), options);
    QCOMPARE(result, loaded);
    // A refused load must leave the widget as it was: neither the tool tip nor the child may
    // appear, so the class has to be checked before anything is applied.
    QCOMPARE(widget->toolTip(), loaded ? QStringLiteral("filled") : QString());
    QCOMPARE(widget->findChild<QWidget *>(QStringLiteral("child")) != nullptr, loaded);
    if (loaded) {
        QVERIFY(problems.isEmpty());
        return;
    }
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems.at(0).kind(), QOrvexDiagnostic::TopClassMismatch);
    QCOMPARE(problems.at(0).line(), 2);
    QCOMPARE(problems.at(0).message(),
             QStringLiteral("the top element is \"%1\", and the widget to fill is a %2, which is "
                            "no %1; nothing is loaded into it")
                 .arg(QString::fromLatin1(tag), className));
}

// The kind travels as an int, which Qt Test can store without a metatype declaration for the
// enumeration.
void tst_LoadInto::filesThatDoNotLoad_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("kind");

    QTest::newRow("wrong root") << QByteArray("<ui><QDialog/></ui>")
                                << int(QOrvexDiagnostic::WrongRoot);
    QTest::newRow("no top element")
        << QByteArray("<orvex/>") << int(QOrvexDiagnostic::NoTopElement);
    // Blanks only, one byte over the limit. The expected kind is FileUnreadable and not a parse
    // error, so the size is judged before the content.
    QTest::newRow("too long") << QByteArray(int(QOrvex::MaxFileSize) + 1, ' ')
                              << int(QOrvexDiagnostic::FileUnreadable);
}

void tst_LoadInto::filesThatDoNotLoad()
{
    QFETCH(QByteArray, content);
    QFETCH(int, kind);

    QDialog dialog;
    QList<QOrvexDiagnostic> problems;
    QOrvexLoadOptions options;
    options.setDiagnostics(&problems);
    QVERIFY(!QOrvex::loadDataInto(&dialog, content, QStringLiteral("bad.xml"), options));
    QCOMPARE(problems.size(), 1);
    QCOMPARE(int(problems.at(0).kind()), kind);
    QVERIFY(dialog.children().isEmpty());

    // A null target is answered with false. No options are passed here, so problems still holds
    // the entry of the load before.
    QVERIFY(!QOrvex::loadDataInto(nullptr, "<orvex><QDialog/></orvex>", QStringLiteral("x.xml")));
    // Emptied by hand because options still points at this list; the size check below must count
    // the missing file alone.
    problems.clear();
    QVERIFY(!QOrvex::loadInto(&dialog, m_dir.filePath(QStringLiteral("absent.xml")), options));
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems.at(0).kind(), QOrvexDiagnostic::FileUnreadable);
}

// An object name set by the program wins over the file's, whereas derivedDialog, which sets none,
// takes the file's. The reference to "go" must still resolve although the top widget keeps another
// name.
void tst_LoadInto::keepsTheProgramsName()
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("mine"));
    QVERIFY(QOrvex::loadDataInto(&dialog, R"(<orvex><QDialog objectName="theirs"
        ref.defaultButton="go"><QPushButton objectName="go"/></QDialog></orvex>)",
                                 QStringLiteral("named.xml")));
    QCOMPARE(dialog.objectName(), QStringLiteral("mine"));
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("go"))->isDefault());
}

QTEST_MAIN(tst_LoadInto)
#include "tst_loadinto.moc"
