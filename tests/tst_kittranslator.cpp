// The kit's texts through Qt's translation system: the Chinese texts without a translator,
// the English ones once the host installs the compiled-in translation.

#include "orvextest.h"

#include <CommonDialog>
#include <KitTranslator>
#include <QHotKeyLineEdit>
#include <QSimpleDialog>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

using Zent::CommonDialog;
using Zent::QHotKeyLineEdit;

namespace {

// Sets up its whole interface in the constructor, so the test must install the translator before
// it creates one.
class HostDialog : public QSimpleDialog
{
public:
    HostDialog() : QSimpleDialog(nullptr, QStringLiteral("Title"))
    {
        setupUi(QString(), QString());
        setMaxMinBtnVisible(true, true);
    }
};

// Every text the kit's widgets show or give to assistive tools, children included.
QStringList shownTexts(const QWidget *top)
{
    QStringList texts;
    // findChildren() descends through all levels and includes hidden widgets, but not top itself.
    // That is why the tests read the hot key field's text directly.
    for (const QWidget *widget : top->findChildren<QWidget *>()) {
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            texts << label->text();
        // The accessible name is collected too, as a button without text may still have a name
        // that needs translating.
        if (const auto *button = qobject_cast<const QPushButton *>(widget))
            texts << button->text() << button->accessibleName();
        if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
            texts << edit->text();
    }
    texts.removeAll(QString());
    return texts;
}

bool hasChinese(const QStringList &texts)
{
    for (const QString &text : texts) {
        for (const QChar c : text) {
            // The block of CJK unified ideographs; one character in it is enough, so a
            // half-translated text is caught as well.
            if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
                return true;
        }
    }
    return false;
}

QList<QTranslator *> kitTranslators()
{
    // Finds translators parented directly to the application, which is what installedOnce() counts
    // and cleanup() deletes.
    return qApp->findChildren<QTranslator *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

class tst_KitTranslator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void chineseWithoutTranslator();
    void englishWithTranslator();
    void installedOnce();
    void noApplication();
};

void tst_KitTranslator::cleanup()
{
    // Without this, chineseWithoutTranslator() would depend on the order of the tests.
    qDeleteAll(kitTranslators()); // a translator removes itself when destroyed
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_KitTranslator::chineseWithoutTranslator()
{
    CommonDialog box(nullptr, false);
    // The box lives on the stack, so closing it must not delete it.
    box.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(shownTexts(&box).contains(QStringLiteral("提示")));
    QVERIFY(shownTexts(&box).contains(QStringLiteral("确定")));
    QHotKeyLineEdit field(nullptr, {});
    field.SetHotKey(0, std::string());
    QCOMPARE(field.text(), QStringLiteral("无"));
}

void tst_KitTranslator::englishWithTranslator()
{
    // Comes before the widgets are created, so that their texts are looked up with the translator
    // in place.
    QVERIFY(Zent::installKitTranslator(qApp));

    CommonDialog box(nullptr, false);
    box.setAttribute(Qt::WA_DeleteOnClose, false);
    box.setButtonVisible(true, true);
    const QStringList boxTexts = shownTexts(&box);
    QVERIFY2(!hasChinese(boxTexts), qPrintable(boxTexts.join(QLatin1Char('|'))));
    QVERIFY(boxTexts.contains(QStringLiteral("Notice")));
    QVERIFY(boxTexts.contains(QStringLiteral("OK")));

    QHotKeyLineEdit field(nullptr, {});
    field.SetHotKey(0, std::string());
    QCOMPARE(field.text(), QStringLiteral("None"));
    // The key press gives the field a chance to write its text anew, which must again be the
    // English one.
    QTest::keyClick(&field, Qt::Key_Backspace);
    QCOMPARE(field.text(), QStringLiteral("None"));

    HostDialog dialog;
    const QStringList dialogTexts = shownTexts(&dialog);
    QVERIFY2(!hasChinese(dialogTexts), qPrintable(dialogTexts.join(QLatin1Char('|'))));
}

void tst_KitTranslator::installedOnce()
{
    // Once with the default argument and once with qApp: both calls report success, yet one
    // translator remains.
    QVERIFY(Zent::installKitTranslator());
    QVERIFY(Zent::installKitTranslator(qApp));
    QCOMPARE(kitTranslators().size(), 1);
}

void tst_KitTranslator::noApplication()
{
    // A null application is refused with false, and the running one gets no translator instead.
    QVERIFY(!Zent::installKitTranslator(nullptr));
    QCOMPARE(kitTranslators().size(), 0);
}

QTEST_MAIN(tst_KitTranslator)

#include "tst_kittranslator.moc"
