// The registries as a host sees them: this program is a separate executable, so what it
// registers must land in the library's own hashes for the loader to use it.

#include "orvextest.h"

#include <QOrvex>
#include <QXmlMenuEx>

#include <QDate>
#include <QLineF>
#include <QScopeGuard>

#include <atomic>
#include <thread>
#include <vector>

namespace {

class DateField : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate)
    Q_PROPERTY(QLineF edge READ edge WRITE setEdge)

public:
    explicit DateField(QWidget *parent) : QWidget(parent) {}
    QDate date() const { return m_date; }
    void setDate(const QDate &date) { m_date = date; }
    QLineF edge() const { return m_edge; }
    void setEdge(const QLineF &edge) { m_edge = edge; }

private:
    QDate m_date;
    QLineF m_edge{5, 5, 6, 6};
};

QWidget *createDateField(QWidget *parent)
{
    return new DateField(parent);
}

int hostCreatorCalls = 0;
QWidget *createCountedLayoutWidget(QWidget *parent)
{
    ++hostCreatorCalls;
    auto *widget = new QLayoutWidget(parent);
    widget->setObjectName(QStringLiteral("fromHost"));
    return widget;
}

// A form QVariant itself would not read, so a set date proves the marshal ran.
QVariant dateFromString(const QString &text)
{
    return QDate::fromString(text, QStringLiteral("dd|MM|yyyy"));
}
QString dateToString(const QVariant &value)
{
    return value.toDate().toString(QStringLiteral("dd|MM|yyyy"));
}

using CreatorNode = OrvexDynamicCreateDataNode<OrvexWidgetCreator, QString>;
using MarshalNode = OrvexDynamicCreateDataNode<ObjectPropertyMarshal, int>;

// How a host edits the marshal hash itself, past Register() and Unregister().
enum class Edit { InsertAndRemove, ReplaceValue, ReplaceNode };

} // namespace

Q_DECLARE_METATYPE(Edit)

class tst_MetaFuncWrapper : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void handlersIsStable();
    void lookupIsCaseSensitive();
    void builtinMarshals();
    void marginsKeyIsTheRegisteredType();
    void hostCreatorAndMarshalReachTheLoader();
    void marshalRegisteredBetweenLoadsIsUsed();
    void hashEditedBetweenLoadsIsUsed_data();
    void hashEditedBetweenLoadsIsUsed();
    void hostCreatorReplacesBuiltin();
    void incompleteMarshalFallsBackToDefault();
    void typeWithoutEntryUsesDefaultPair();
    void registrationObjectUnregistersItsKey();
    void limitsCanBeBoundToReferences();
    void registersFromThreadsWhileLookingUp();

private:
    QTemporaryDir m_dir;
};

void tst_MetaFuncWrapper::cleanup()
{
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_MetaFuncWrapper::handlersIsStable()
{
    QVERIFY(OrvexCreatorRegistry::Handlers());
    QCOMPARE(OrvexCreatorRegistry::Handlers(), OrvexCreatorRegistry::Handlers());
    QVERIFY(OrvexMarshalRegistry::Handlers());
    QCOMPARE(OrvexMarshalRegistry::Handlers(), OrvexMarshalRegistry::Handlers());
}

void tst_MetaFuncWrapper::lookupIsCaseSensitive()
{
    QVERIFY(OrvexCreatorRegistry::Lookup(QStringLiteral("QLayoutWidget")));
    QVERIFY(!OrvexCreatorRegistry::Lookup(QStringLiteral("qlayoutwidget")));
    QVERIFY(!OrvexCreatorRegistry::Lookup(QStringLiteral(" QLayoutWidget")));
    QVERIFY(!OrvexCreatorRegistry::Lookup(QString()));
    const ObjectPropertyMarshal none = OrvexMarshalRegistry::Lookup(QMetaType::QLineF);
    QVERIFY(!none.toString && !none.fromString);
}

void tst_MetaFuncWrapper::builtinMarshals()
{
    // In the order the library registers them.
    const QList<int> expected = {
        QMetaType::QSizeF,      QMetaType::QSize,   qMetaTypeId<QMargins>(), QMetaType::QColor,
        QMetaType::QString,     QMetaType::Bool,    QMetaType::Int,          QMetaType::QRect,
        QMetaType::QRectF,      QMetaType::Double,  QMetaType::UInt,         QMetaType::QPoint,
        QMetaType::QSizePolicy, QMetaType::QCursor, QMetaType::QFont,        QMetaType::QIcon,
        QMetaType::QPixmap,     QMetaType::QPointF};
    const OrvexMarshalRegistry::Hash *handlers = OrvexMarshalRegistry::Handlers();
    QList<int> keys = handlers->keys();
    std::sort(keys.begin(), keys.end());
    QList<int> sortedExpected = expected;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    QCOMPARE(keys, sortedExpected);
    for (int key : expected) {
        QVERIFY2(OrvexMarshalRegistry::Lookup(key).isValid(),
                 QByteArray(QMetaType(key).name()).constData());
        QCOMPARE(handlers->value(key)->key, key);
    }

    // A host walking the registry meets the entries in the order that registering them in
    // this order gives (nothing has been registered or removed in this program yet).
    OrvexMarshalRegistry::Hash inOrder;
    for (int key : expected)
        inOrder.insert(key, nullptr);
    QCOMPARE(handlers->keys(), inOrder.keys());
}

void tst_MetaFuncWrapper::marginsKeyIsTheRegisteredType()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const int id = QMetaType::fromName("QMargins").id();
#else
    const int id = QMetaType::type("QMargins");
#endif
    QVERIFY(id >= QMetaType::User);
    QCOMPARE(id, qMetaTypeId<QMargins>());
    QCOMPARE(QVariant::fromValue(QMargins(1, 2, 3, 4)).userType(), id);
    QVERIFY(OrvexMarshalRegistry::Lookup(id).isValid());
}

void tst_MetaFuncWrapper::hostCreatorAndMarshalReachTheLoader()
{
    const MetaFuncRegistration<OrvexWidgetCreator, QString> creator(
        new CreatorNode(QStringLiteral("DateField"), &createDateField));
    const MetaFuncRegistration<ObjectPropertyMarshal, int> marshal(
        new MarshalNode(QMetaType::QDate, ObjectPropertyMarshal{&dateToString, &dateFromString}));

    const QString path = OrvexTest::writeFile(m_dir, QStringLiteral("date.xml"),
                                              "<orvex><DateField date=\"24|12|2026\"/></orvex>");
    QScopedPointer<QWidget> top(QOrvex::createFromFile(path));
    auto *field = qobject_cast<DateField *>(top.data());
    QVERIFY(field);
    QCOMPARE(field->date(), QDate(2026, 12, 24));
    QCOMPARE(OrvexMarshalRegistry::Lookup(QMetaType::QDate).toString(QDate(2026, 1, 2)),
             QStringLiteral("02|01|2026"));
}

void tst_MetaFuncWrapper::marshalRegisteredBetweenLoadsIsUsed()
{
    // What a property's text is converted by is looked up once and kept across loads; a
    // value form registered or unregistered in between must still be the one used.
    const MetaFuncRegistration<OrvexWidgetCreator, QString> creator(
        new CreatorNode(QStringLiteral("DateField"), &createDateField));
    const auto dateOf = [this](const char *name, const QByteArray &text) {
        const QString path = OrvexTest::writeFile(
            m_dir, QString::fromLatin1(name), "<orvex><DateField date=\"" + text + "\"/></orvex>");
        QScopedPointer<QWidget> top(QOrvex::createFromFile(path));
        auto *field = qobject_cast<DateField *>(top.data());
        return field ? field->date() : QDate();
    };
    QCOMPARE(dateOf("before.xml", "2026-12-24"), QDate(2026, 12, 24));
    {
        const MetaFuncRegistration<ObjectPropertyMarshal, int> marshal(new MarshalNode(
            QMetaType::QDate, ObjectPropertyMarshal{&dateToString, &dateFromString}));
        QCOMPARE(dateOf("during.xml", "25|12|2026"), QDate(2026, 12, 25));
    }
    QCOMPARE(dateOf("after.xml", "2026-12-26"), QDate(2026, 12, 26));
}

namespace {

QVariant dateFromDots(const QString &text)
{
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

} // namespace

void tst_MetaFuncWrapper::hashEditedBetweenLoadsIsUsed_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::newRow("inserted, then removed") << Edit::InsertAndRemove;
    QTest::newRow("a node's value changed in place") << Edit::ReplaceValue;
    QTest::newRow("another node under the key") << Edit::ReplaceNode;
}

void tst_MetaFuncWrapper::hashEditedBetweenLoadsIsUsed()
{
    // The hash Handlers() gives is the host's to edit; the next load, of the same file too,
    // must convert by what it holds then, not by what an earlier load found there.
    QFETCH(Edit, edit);
    const MetaFuncRegistration<OrvexWidgetCreator, QString> creator(
        new CreatorNode(QStringLiteral("DateField"), &createDateField));
    const auto dateOf = [this](const QByteArray &text) {
        const QString path =
            OrvexTest::writeFile(m_dir, QString::fromLatin1(text.toHex()) + QLatin1String(".xml"),
                                 "<orvex><DateField date=\"" + text + "\"/></orvex>");
        QScopedPointer<QWidget> top(QOrvex::createFromFile(path));
        auto *field = qobject_cast<DateField *>(top.data());
        return field ? field->date() : QDate(1, 1, 1);
    };
    const QDate none;
    const QDate pipesDate(2026, 12, 24);
    const QDate dotsDate(2026, 12, 25);
    OrvexMarshalRegistry::Hash *hash = OrvexMarshalRegistry::Handlers();
    QVERIFY(!hash->contains(QMetaType::QDate));
    QCOMPARE(dateOf("24|12|2026"), none); // Qt's own form: "24|12|2026" is no date

    MarshalNode pipes(QMetaType::QDate, ObjectPropertyMarshal{&dateToString, &dateFromString});
    MarshalNode dots(QMetaType::QDate, ObjectPropertyMarshal{&dateToString, &dateFromDots});
    // Out again whatever fails: the nodes live on this stack.
    const auto takeOut = qScopeGuard([hash] { hash->remove(QMetaType::QDate); });
    hash->insert(QMetaType::QDate, &pipes);
    QCOMPARE(dateOf("24|12|2026"), pipesDate);
    switch (edit) {
    case Edit::InsertAndRemove:
        break;
    case Edit::ReplaceValue:
        pipes.value.fromString = &dateFromDots;
        QCOMPARE(dateOf("24|12|2026"), none);
        QCOMPARE(dateOf("25.12.2026"), dotsDate);
        break;
    case Edit::ReplaceNode:
        hash->insert(QMetaType::QDate, &dots);
        QCOMPARE(dateOf("24|12|2026"), none);
        QCOMPARE(dateOf("25.12.2026"), dotsDate);
        break;
    }
    hash->remove(QMetaType::QDate);
    QCOMPARE(dateOf("24|12|2026"), none);
    QCOMPARE(dateOf("25.12.2026"), none);
}

void tst_MetaFuncWrapper::hostCreatorReplacesBuiltin()
{
    const QString key = QStringLiteral("QLayoutWidget");
    CreatorNode *builtin = OrvexCreatorRegistry::Handlers()->value(key);
    QVERIFY(builtin);

    CreatorNode replacement(key, &createCountedLayoutWidget);
    OrvexCreatorRegistry::Register(&replacement);
    const QString path =
        OrvexTest::writeFile(m_dir, QStringLiteral("host.xml"), "<orvex><QLayoutWidget/></orvex>");
    QScopedPointer<QWidget> top(QOrvex::createFromFile(path));
    OrvexCreatorRegistry::Register(builtin);

    QVERIFY(top);
    QCOMPARE(hostCreatorCalls, 1);
    QCOMPARE(top->objectName(), QStringLiteral("fromHost"));

    top.reset(QOrvex::createFromFile(path));
    QCOMPARE(hostCreatorCalls, 1);
}

void tst_MetaFuncWrapper::incompleteMarshalFallsBackToDefault()
{
    // Only fromString: not valid, so the default pair reads the text and QVariant's own
    // ISO conversion sets the date.
    const MetaFuncRegistration<OrvexWidgetCreator, QString> creator(
        new CreatorNode(QStringLiteral("DateField"), &createDateField));
    const MetaFuncRegistration<ObjectPropertyMarshal, int> marshal(
        new MarshalNode(QMetaType::QDate, ObjectPropertyMarshal{nullptr, &dateFromString}));
    QVERIFY(!OrvexMarshalRegistry::Lookup(QMetaType::QDate).isValid());

    const QString path = OrvexTest::writeFile(m_dir, QStringLiteral("iso.xml"),
                                              "<orvex><DateField date=\"2026-12-24\"/></orvex>");
    QScopedPointer<QWidget> top(QOrvex::createFromFile(path));
    auto *field = qobject_cast<DateField *>(top.data());
    QVERIFY(field);
    QCOMPARE(field->date(), QDate(2026, 12, 24));
}

void tst_MetaFuncWrapper::typeWithoutEntryUsesDefaultPair()
{
    // QLineF has no entry: the text goes to the property as a string, which QVariant
    // cannot turn into a line, so the property keeps its value.
    const MetaFuncRegistration<OrvexWidgetCreator, QString> creator(
        new CreatorNode(QStringLiteral("DateField"), &createDateField));
    const QString path = OrvexTest::writeFile(m_dir, QStringLiteral("linef.xml"),
                                              "<orvex><DateField edge=\"1,2,3,4\"/></orvex>");
    QScopedPointer<QWidget> top(QOrvex::createFromFile(path));
    auto *field = qobject_cast<DateField *>(top.data());
    QVERIFY(field);
    QCOMPARE(field->edge(), QLineF(5, 5, 6, 6));
}

void tst_MetaFuncWrapper::registrationObjectUnregistersItsKey()
{
    const QString key = QStringLiteral("DateField");
    {
        const MetaFuncRegistration<OrvexWidgetCreator, QString> first(
            new CreatorNode(key, &createDateField));
        // Whatever is registered under the key later goes with the first registration.
        CreatorNode second(key, &createCountedLayoutWidget);
        OrvexCreatorRegistry::Register(&second);
        QVERIFY(OrvexCreatorRegistry::Lookup(key) == &createCountedLayoutWidget);
    }
    QVERIFY(!OrvexCreatorRegistry::Lookup(key));
    QVERIFY(!OrvexCreatorRegistry::Handlers()->contains(key));
    OrvexCreatorRegistry::Unregister(key); // absent: nothing happens
}

void tst_MetaFuncWrapper::limitsCanBeBoundToReferences()
{
    // A host may take the limits by reference or address (QTest's data rows do), which
    // needs the library's own definitions; on Windows they link only when it exports them.
    // The volatile pointers keep the compiler from reading the values in place.
    const int *volatile elementDepth = &QOrvex::MaxElementDepth;
    const int *volatile includeDepth = &QOrvex::MaxIncludeDepth;
    const qint64 *volatile fileSize = &QOrvex::MaxFileSize;
    const int *volatile menuNesting = &Zent::QXmlMenuEx::MaxMenuNesting;
    const qint64 *volatile menuFileSize = &Zent::QXmlMenuEx::MaxFileSize;
    QCOMPARE(*elementDepth, QOrvex::MaxElementDepth);
    QCOMPARE(*includeDepth, QOrvex::MaxIncludeDepth);
    QCOMPARE(*fileSize, QOrvex::MaxFileSize);
    QCOMPARE(*menuNesting, Zent::QXmlMenuEx::MaxMenuNesting);
    QCOMPARE(*menuFileSize, Zent::QXmlMenuEx::MaxFileSize);
}

namespace {
QWidget *createNothing(QWidget *)
{
    return nullptr;
}
} // namespace

void tst_MetaFuncWrapper::registersFromThreadsWhileLookingUp()
{
    // Writers fill and empty keys of their own, so the hash grows and rehashes under the
    // reader, which must keep finding a key that stays registered all along.
    const QString stable = QStringLiteral("ThreadStableTag");
    const MetaFuncRegistration<OrvexWidgetCreator, QString> kept(
        new CreatorNode(stable, &createDateField));

    constexpr int writers = 4;
#ifdef Q_OS_WIN
    // Under Wine every lock and unlock is a system call: 200 rounds took 34 s there.
    constexpr int rounds = 20;
#else
    constexpr int rounds = 200;
#endif
    constexpr int keysPerRound = 64;
    std::atomic<int> writersLeft{writers};
    std::atomic<int> misses{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w) {
        threads.emplace_back([w, &writersLeft] {
            for (int round = 0; round < rounds; ++round) {
                std::vector<std::unique_ptr<MetaFuncRegistration<OrvexWidgetCreator, QString>>>
                    held;
                for (int k = 0; k < keysPerRound; ++k)
                    held.emplace_back(
                        new MetaFuncRegistration<OrvexWidgetCreator, QString>(new CreatorNode(
                            QStringLiteral("Thread%1Key%2").arg(w).arg(k), &createNothing)));
            }
            --writersLeft;
        });
    }
    threads.emplace_back([&] {
        while (writersLeft.load() > 0) {
            if (OrvexCreatorRegistry::Lookup(stable) != &createDateField)
                ++misses;
        }
    });
    for (std::thread &thread : threads)
        thread.join();

    QCOMPARE(misses.load(), 0);
    for (int w = 0; w < writers; ++w)
        QVERIFY(!OrvexCreatorRegistry::Lookup(QStringLiteral("Thread%1Key0").arg(w)));
}

QTEST_MAIN(tst_MetaFuncWrapper)
#include "tst_metafuncwrapper.moc"
