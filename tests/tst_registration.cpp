// One-line registrations of a program's widget classes and value forms, and value forms
// that refuse a text.

#include "orvextest.h"

#include <QOrvex1/qorvex.h>
#include <QOrvex1/qorvexregistration.h>

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

#include <memory>

// Checks that widget classes and value forms can be used from XML once they are registered, and
// what the loader reports when a tag, a creator or a text is refused. The small widgets and
// converter functions at the top are the subjects; the tests load short documents, mostly through
// one helper that collects diagnostics, and compare the built widgets and messages. A registration
// is made while the program starts, by a call that lasts for the run, or by a local object that
// ends with its scope. Registries and translators belong to the whole process, so scope and the
// order of the test slots matter.
struct Span
{
    int from = 0;
    int to = 0;
    bool operator==(const Span &other) const { return from == other.from && to == other.to; }
    // The setter that moc generates for a MEMBER property compares with this operator before it
    // assigns, so SpanGauge does not compile without it.
    bool operator!=(const Span &other) const { return !(*this == other); }
};
// Lets a Span travel in a QVariant and gives it the metatype id under which its text form is
// looked up.
Q_DECLARE_METATYPE(Span)

struct Angle
{
    int degrees = 0;
    // Needed by the MEMBER property's generated setter; the tests compare the degrees field
    // directly, so there is no operator==.
    bool operator!=(const Angle &other) const { return degrees != other.degrees; }
};
// Has to come before qMetaTypeId<Angle>() is used for angleForm below.
Q_DECLARE_METATYPE(Angle)

class SpanGauge : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(Span span MEMBER m_span)
    Q_PROPERTY(Angle angle MEMBER m_angle)

public:
    explicit SpanGauge(QWidget *parent) : QWidget(parent) {}

    // The rows of valueForms_data() where the text is refused expect exactly 1 and 2 here. As
    // neither is 0, a property that was reset rather than kept would show.
    Span m_span{1, 2};
    // Like the span, a starting value other than 0, so that "keeps its value" can be told from a
    // fresh Angle.
    Angle m_angle{45};
};

// Marks "caption" as a text for people; "code" is one the program reads.
class Banner : public QWidget
{
    Q_OBJECT
    Q_CLASSINFO("QOrvexTexts", " caption ")
    Q_PROPERTY(QString caption MEMBER m_caption)
    Q_PROPERTY(QString code MEMBER m_code)

public:
    explicit Banner(QWidget *parent) : QWidget(parent) {}

    QString m_caption;
    // Has no mark in QOrvexTexts, so markedTextProperties() expects "w1" to come through a
    // translated load unchanged.
    QString m_code;
};

// Marks one more of its own; the base's marks still count.
class HintedBanner : public Banner
{
    Q_OBJECT
    Q_CLASSINFO("QOrvexTexts", "hint")
    Q_PROPERTY(QString hint MEMBER m_hint)

public:
    explicit HintedBanner(QWidget *parent) : Banner(parent) {}

    QString m_hint;
};

// Every text in capitals: as a language of its own.
class UpperTranslator : public QTranslator
{
public:
    // Ignores the context, the disambiguation and the count, so a text is changed whichever way it
    // is asked for: "Press F1" becomes "PRESS F1".
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        return QString::fromUtf8(sourceText).toUpper();
    }
    // A QTranslator with no file loaded calls itself empty, and installTranslator() returns false
    // for an empty one, which would fail the check in markedTextProperties().
    bool isEmpty() const override { return false; }
};

namespace Gauges {
// Sits in a namespace so that its meta-object name is "Gauges::Needle"; the test checks that this
// whole name, and not "Needle", becomes the tag.
class Needle : public QLabel
{
    Q_OBJECT

public:
    explicit Needle(QWidget *parent) : QLabel(parent) {}
};
} // namespace Gauges

// Declares "text" and "objectName" again, with setters of its own.
class ShoutingLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setShouted)
    Q_PROPERTY(QString objectName READ objectName WRITE setTagged)

public:
    explicit ShoutingLabel(QWidget *parent) : QLabel(parent) {}
    // Calls the base's setter with changed text, so "abc" shows as "ABC" only if the loader really
    // came through this setter and not through QLabel's.
    void setShouted(const QString &text) { QLabel::setText(text.toUpper()); }
    // The prefix is the trace this setter leaves: objectName="a" ends up as "tagged-a".
    // setObjectName() here is QObject's own, so there is no recursion.
    void setTagged(const QString &name) { setObjectName(QStringLiteral("tagged-") + name); }
};

// A button of the program's own that declares no property again.
class PlainButton : public QPushButton
{
    Q_OBJECT

public:
    // Inherits "text" from the button base class, which makes it the counterpart of ShoutingLabel
    // in textPropertiesReachTheirSetters().
    explicit PlainButton(QWidget *parent) : QPushButton(parent) {}
};

// Registered by macro below, so it is known to every test here; customClassFallback() also uses it
// as the class that is found under its own tag.
class StaticGauge : public QWidget
{
    Q_OBJECT

public:
    explicit StaticGauge(QWidget *parent) : QWidget(parent) {}
};

// Stands at namespace scope so that it takes effect during static initialisation, before
// QTEST_MAIN runs a test.
QORVEX_REGISTER_WIDGET(StaticGauge);

namespace {

// Takes exactly two numbers joined by one dash: "3-9" gives 3 and 9, while "4" and "3 to 9" have
// one part and are refused. The return value alone tells whether the text was taken, since on a
// refusal the span may already have been written to.
bool spanFromText(const QString &text, Span *span, QString *reason)
{
    const QStringList parts = text.split(QLatin1Char('-'));
    // Both flags start as false, so a wrong number of parts ends in the same refusal as a part
    // that is no number.
    bool fromRead = false;
    bool toRead = false;
    if (parts.size() == 2) {
        span->from = parts.at(0).toInt(&fromRead);
        span->to = parts.at(1).toInt(&toRead);
    }
    if (fromRead && toRead)
        return true;
    *reason = QStringLiteral("write FROM-TO");
    // The reason set just above is what the loader puts between the quoted attribute and "the
    // property keeps its value".
    return false;
}

// Writes the form that spanFromText() reads: Span{4, 7} becomes "4-7" and reads back as the same
// span.
QString spanToText(const Span &span)
{
    return QStringLiteral("%1-%2").arg(span.from).arg(span.to);
}

// A hand-made marshal: invalid for a negative angle, a refusal for one past a turn.
QVariant angleFromString(const QString &text)
{
    // Three outcomes follow from this number: -5 gives an invalid QVariant, 400 a refusal with
    // words of its own, and 359, the last one accepted, an Angle.
    const int degrees = text.toInt();
    if (degrees < 0)
        return QVariant();
    // The bound itself is refused, as 360 degrees is already a full turn.
    if (degrees >= 360)
        return QOrvexValueRefusal::make(QStringLiteral("less than a turn, please"));
    return QVariant::fromValue(Angle{degrees});
}

// Has the QVariant signature that ObjectPropertyMarshal takes, so unlike spanToText() it unwraps
// the value itself.
QString angleToString(const QVariant &value)
{
    return QString::number(value.value<Angle>().degrees);
}

using MarshalRegistration = MetaFuncRegistration<ObjectPropertyMarshal, int>;
using CreatorRegistration = MetaFuncRegistration<OrvexWidgetCreator, QString>;

// Creators that fail, each in its own way.
QWidget *refusingCreator(QWidget *)
{
    // Leaves the reason for the loader, which adds it after "made no widget:" once the null
    // pointer comes back.
    orvexRefuseWidget(QStringLiteral("the plot engine is missing"));
    return nullptr;
}

// Returns null without giving a reason; the diagnostic then ends its first part at "made no
// widget" with nothing after it.
QWidget *silentCreator(QWidget *)
{
    return nullptr;
}

// Gives a reason and then a widget all the same. The widget counts: creatorFailure_data() expects
// no diagnostic for it.
QWidget *relentingCreator(QWidget *parent)
{
    orvexRefuseWidget(QStringLiteral("not today"));
    return new QLabel(parent);
}

// "kind line:column message" for each of \a problems.
QStringList kindsAndPlaces(const QList<QOrvexDiagnostic> &problems)
{
    // The message is the last argument on purpose of order: each arg() call replaces the lowest
    // place marker left, so a percent sign in a message cannot swallow a later argument. A result
    // reads "unknown-tag 2:1 no class is registered...".
    QStringList seen;
    for (const QOrvexDiagnostic &problem : problems)
        seen << QStringLiteral("%1 %2:%3 %4")
                    .arg(QOrvexDiagnostic::kindName(problem.kind()))
                    .arg(problem.line())
                    .arg(problem.column())
                    .arg(problem.message());
    return seen;
}

// Refuses, then loads a file of its own whose creators succeed: its reason stays its own.
QWidget *loadingCreator(QWidget *)
{
    // Given before the nested load, so that the inner creator's "not today" would overwrite it if
    // the loader kept one reason for all loads.
    orvexRefuseWidget(QStringLiteral("the outer reason"));
    // The nested load needs RelentingPlot to be registered, which creatorFailure() does alongside
    // this creator. The widget has no parent, so it is deleted here; otherwise it would be left
    // over as a top-level widget.
    delete QOrvex::createFromData("<orvex><RelentingPlot/></orvex>", QStringLiteral("inner.xml"),
                                  nullptr, QOrvexLoadOptions());
    return nullptr;
}

} // namespace

// The typed functions come in the order to text, from text. The registration is made at namespace
// scope and serves both valueForms() and valueFormWritesText().
QORVEX_REGISTER_VALUE_FORM(Span, &spanToText, &spanFromText);
// Registers through the registry's node directly, keyed by metatype id, instead of through the
// macro. The functions therefore work on QVariant, and angleFromString() has to build its own
// refusal.
const MarshalRegistration angleForm(new MarshalRegistration::Node(
    qMetaTypeId<Angle>(), ObjectPropertyMarshal{&angleToString, &angleFromString}));

// Qt Test runs the slots in the order they are declared, which the comment between them relies on.
class tst_Registration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after every test function and after every data row, so a leaked widget is
    // pinned on the row that left it.
    void cleanup();

    void widgetUnderItsClassName();
    void widgetRegistrationLastsItsLifetime();
    void valueForms_data();
    void valueForms();
    void valueFormWritesText();
    void customClassFallback_data();
    void customClassFallback();
    void baseContainerPlacesChildren();
    void creatorFailure_data();
    void creatorFailure();
    void refusalOutsideACreator();
    // Before any translator is installed: once one is, every text goes through translation.
    void textPropertiesReachTheirSetters();
    void textFormOfTheProgram();
    void markedTextProperties();

private:
    static QWidget *load(const QByteArray &body, QList<QOrvexDiagnostic> *problems);
};

// Puts the body on the same line as the root tag, so columns in diagnostics are shifted by the
// seven characters of "<orvex>". The result has no parent and belongs to the caller; it is null
// when no top widget could be built.
QWidget *tst_Registration::load(const QByteArray &body, QList<QOrvexDiagnostic> *problems)
{
    QOrvexLoadOptions options;
    options.setDiagnostics(problems);
    return QOrvex::createFromData("<orvex>" + body + "</orvex>", QStringLiteral("host.xml"),
                                  nullptr, options);
}

void tst_Registration::cleanup()
{
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_Registration::widgetUnderItsClassName()
{
    // The macro registered while the program started.
    QVERIFY(OrvexCreatorRegistry::Lookup(QStringLiteral("StaticGauge")));

    // Shows that the tag comes from the call below and not from elsewhere, which holds only as
    // long as nothing registers Needle earlier.
    QVERIFY(!OrvexCreatorRegistry::Lookup(QStringLiteral("Gauges::Needle")));
    // Returns no handle to undo it, unlike QOrvexWidgetRegistration: the tag stays known to the
    // tests that follow.
    orvexRegisterWidget<Gauges::Needle>();
    orvexRegisterWidget<Gauges::Needle>(); // once is enough; twice does no harm
    QVERIFY(!OrvexCreatorRegistry::Lookup(QStringLiteral("Needle")));

    QList<QOrvexDiagnostic> problems;
    std::unique_ptr<QWidget> top(
        load("<StaticGauge><Gauges::Needle objectName=\"needle\" text=\"12\"/></StaticGauge>",
             &problems));
    QVERIFY(problems.isEmpty());
    QCOMPARE(QByteArray(top->metaObject()->className()), QByteArray("StaticGauge"));
    // Finding it by its C++ type proves that the creator made a Needle and not just a QLabel.
    auto *needle = top->findChild<Gauges::Needle *>(QStringLiteral("needle"));
    QVERIFY(needle);
    QCOMPARE(needle->text(), QStringLiteral("12"));
}

void tst_Registration::widgetRegistrationLastsItsLifetime()
{
    // Differs from the class name on purpose, so that the lookups below can tell the two apart.
    const QString tag = QStringLiteral("Dial12");
    {
        // The inner scope ends this registration before the second half of the test checks that
        // the tag is gone.
        const QOrvexWidgetRegistration<SpanGauge> registration(tag);
        QList<QOrvexDiagnostic> problems;
        std::unique_ptr<QWidget> top(load("<Dial12/>", &problems));
        QVERIFY(qobject_cast<SpanGauge *>(top.get()));
        // A registration under a given tag does not add the class name as a second tag.
        QVERIFY(!OrvexCreatorRegistry::Lookup(QStringLiteral("SpanGauge")));
    }
    QVERIFY(!OrvexCreatorRegistry::Lookup(tag));
    QList<QOrvexDiagnostic> problems;
    // The element is the top one, so an unknown tag leaves nothing to return; the pointer tested
    // here is null and needs no owner.
    QVERIFY(!load("<Dial12/>", &problems));
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems.at(0).kind(), QOrvexDiagnostic::UnknownTag);
}

void tst_Registration::valueForms_data()
{
    // The text is put into the start tag of a SpanGauge. The numbers are what its fields must hold
    // after the load, and an empty message means that no diagnostic is expected.
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("degrees");
    QTest::addColumn<QString>("message");

    QTest::newRow("both taken") << QByteArray("span=\"3-9\" angle=\"90\"") << 3 << 9 << 90
                                << QString();
    // "3 to 9" contains no dash, so spanFromText() refuses it and the span stays at its 1 and 2.
    QTest::newRow("typed form refuses")
        << QByteArray("span=\"3 to 9\"") << 1 << 2 << 45
        << QStringLiteral("span=\"3 to 9\": write FROM-TO; the property keeps its value");
    // The words after the colon are the ones angleFromString() gave to QOrvexValueRefusal.
    QTest::newRow("refusal from a hand-made marshal")
        << QByteArray("angle=\"400\"") << 1 << 2 << 45
        << QStringLiteral("angle=\"400\": less than a turn, please; the property keeps its value");
    // An invalid QVariant carries no words, so the message is a general one that names the type.
    QTest::newRow("invalid value from a hand-made marshal")
        << QByteArray("angle=\"-5\"") << 1 << 2 << 45
        << QStringLiteral("angle=\"-5\": the program's text form of Angle refused it; the "
                          "property keeps its value");
    // 359 is the largest value that angleFromString() takes; the span is not mentioned and keeps
    // its 1 and 2.
    QTest::newRow("edge of the hand-made form")
        << QByteArray("angle=\"359\"") << 1 << 2 << 359 << QString();
}

void tst_Registration::valueForms()
{
    QFETCH(QByteArray, attributes);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, degrees);
    QFETCH(QString, message);

    // Without a tag the class name is used, so the element is "SpanGauge".
    const QOrvexWidgetRegistration<SpanGauge> registration;
    QList<QOrvexDiagnostic> problems;
    std::unique_ptr<QWidget> top(load("<SpanGauge " + attributes + "/>", &problems));
    auto *gauge = qobject_cast<SpanGauge *>(top.get());
    // Holds for the refused rows too: a bad value costs the attribute, not the widget.
    QVERIFY(gauge);
    QCOMPARE(gauge->m_span.from, from);
    QCOMPARE(gauge->m_span.to, to);
    QCOMPARE(gauge->m_angle.degrees, degrees);
    if (message.isEmpty()) {
        QCOMPARE(problems.size(), 0);
        return;
    }
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems.at(0).kind(), QOrvexDiagnostic::MalformedValue);
    QCOMPARE(problems.at(0).message(), message);
    QCOMPARE(problems.at(0).line(), 1);
    // The column of the attribute: "<orvex>" takes 7 characters and "<SpanGauge " another 11, so
    // the attribute starts at column 19.
    QCOMPARE(problems.at(0).column(), 19);
}

void tst_Registration::valueFormWritesText()
{
    const ObjectPropertyMarshal marshal = OrvexMarshalRegistry::Lookup(qMetaTypeId<Span>());
    QVERIFY(marshal.isValid());
    QCOMPARE(marshal.toString(QVariant::fromValue(Span{4, 7})), QStringLiteral("4-7"));
    // The extra parentheses keep the preprocessor from splitting the macro's argument at the comma
    // in the braces.
    QCOMPARE(marshal.fromString(QStringLiteral("4-7")).value<Span>(), (Span{4, 7}));
    // A typed form that returns false comes out of the marshal as a QVariant holding a
    // QOrvexValueRefusal, the same thing angleFromString() makes by hand.
    QCOMPARE(marshal.fromString(QStringLiteral("4")).userType(), qMetaTypeId<QOrvexValueRefusal>());
}

void tst_Registration::customClassFallback_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QByteArray>("builtClass"); // empty: nothing built
    QTest::addColumn<QStringList>("diagnostics");

    // Begins with the ">" that closes the start tag, so a row must leave its own start tag open
    // before adding this.
    const QByteArray children =
        R"(><layout.vbox layout.margin="3"><QLabel objectName="inner" text="kept"/></layout.vbox>)";
    QTest::newRow("built as its base")
        << "<ColourWell objectName=\"custom\" class.extends=\"QFrame\" frameShape=\"Box\" "
           "color=\"red\"" +
               children + "</ColourWell>"
        << QByteArray("QFrame")
        << QStringList{QStringLiteral("base-class-built 2:1 no class is registered under "
                                      "\"ColourWell\": built as \"QFrame\", which it extends, "
                                      "with the properties \"QFrame\" has"),
                       QStringLiteral("unknown-property 2:73 QFrame has no property \"color\": "
                                      "the attribute is ignored")};
    // Once the tag itself is registered, class.extends has no effect and nothing is reported.
    QTest::newRow("registered: its own class")
        << "<StaticGauge objectName=\"custom\" class.extends=\"QFrame\"" + children +
               "</StaticGauge>"
        << QByteArray("StaticGauge") << QStringList();
    QTest::newRow("base not registered either")
        << "<ColourWell objectName=\"custom\" class.extends=\"QColourFrame\"" + children +
               "</ColourWell>"
        << QByteArray()
        << QStringList{QStringLiteral("unknown-tag 2:1 no class is registered under "
                                      "\"ColourWell\", nor under \"QColourFrame\" that it "
                                      "extends: the element and its children are skipped")};
    QTest::newRow("no base: skipped as before")
        << "<ColourWell objectName=\"custom\"" + children + "</ColourWell>" << QByteArray()
        << QStringList{QStringLiteral("unknown-tag 2:1 no class is registered under "
                                      "\"ColourWell\": the element and its children are "
                                      "skipped")};
    // Naming itself as its base must end in one plain report, not in an endless search.
    QTest::newRow("extends itself")
        << QByteArray(R"(<ColourWell objectName="custom" class.extends="ColourWell"/>)")
        << QByteArray()
        << QStringList{QStringLiteral("unknown-tag 2:1 no class is registered under "
                                      "\"ColourWell\", nor under \"ColourWell\" that it "
                                      "extends: the element and its children are skipped")};
    // QSpacerItemEx is no widget class, so it cannot stand in as a base and is reported like an
    // unknown one.
    QTest::newRow("extends an object item")
        << QByteArray(R"(<ColourWell objectName="custom" class.extends="QSpacerItemEx"/>)")
        << QByteArray()
        << QStringList{QStringLiteral("unknown-tag 2:1 no class is registered under "
                                      "\"ColourWell\", nor under \"QSpacerItemEx\" that it "
                                      "extends: the element and its children are skipped")};
    // An unknown name in the "class." group is reported but the element is still built. The place
    // is 2:29, after the 28 characters of "<QFrame objectName="custom" ".
    QTest::newRow("unknown class attribute")
        << QByteArray(R"(<QFrame objectName="custom" class.base="QWidget"/>)")
        << QByteArray("QFrame")
        << QStringList{QStringLiteral("layout-misuse 2:29 unknown attribute \"class.base\": the "
                                      "attribute is ignored; known is class.extends")};
}

void tst_Registration::customClassFallback()
{
    QFETCH(QByteArray, element);
    QFETCH(QByteArray, builtClass);
    QFETCH(QStringList, diagnostics);

    QList<QOrvexDiagnostic> problems;
    std::unique_ptr<QWidget> top(load("<QWidget>\n" + element + "</QWidget>", &problems));
    // The outer QWidget is there in every row; a skipped element does not take its parent with it.
    QVERIFY(top);
    QCOMPARE(kindsAndPlaces(problems), diagnostics);

    auto *custom = top->findChild<QWidget *>(QStringLiteral("custom"));
    // Null and "nothing expected" both turn into an empty name, so one comparison covers the
    // skipped rows as well.
    QCOMPARE(custom ? QByteArray(custom->metaObject()->className()) : QByteArray(), builtClass);
    if (builtClass.isEmpty()) {
        // The children go with the skipped element and are not moved up to its parent.
        QVERIFY(!top->findChild<QLabel *>(QStringLiteral("inner")));
        return;
    }
    // Only the first row sets frameShape; it checks that the properties the base does have are
    // still applied.
    if (auto *frame = qobject_cast<QFrame *>(custom); frame && element.contains("Box"))
        QCOMPARE(frame->frameShape(), QFrame::Box);
    // Children and layout are kept.
    if (element.contains("inner")) {
        auto *inner = custom->findChild<QLabel *>(QStringLiteral("inner"));
        QVERIFY(inner);
        QCOMPARE(inner->parentWidget(), custom);
        QVERIFY(custom->layout());
        QCOMPARE(custom->layout()->indexOf(inner), 0);
        // layout.margin="3" sets all four sides.
        QCOMPARE(custom->layout()->contentsMargins(), QMargins(3, 3, 3, 3));
    }
}

void tst_Registration::baseContainerPlacesChildren()
{
    QList<QOrvexDiagnostic> problems;
    std::unique_ptr<QWidget> top(load(R"(<SettingsTabs class.extends="QTabWidget">
        <QWidget objectName="general" page.title="General"/>
        <QWidget objectName="network" page.title="Network"/>
        </SettingsTabs>)",
                                      &problems));
    auto *tabs = qobject_cast<QTabWidget *>(top.get());
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(1), QStringLiteral("Network"));
    // The one report is that the base was built; neither the pages nor their attributes cause
    // another.
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems.at(0).kind(), QOrvexDiagnostic::BaseClassBuilt);
}

void tst_Registration::creatorFailure_data()
{
    // The element is loaded with the four creators of creatorFailure() registered; "built" tells
    // whether a widget named "custom" must exist.
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QStringList>("diagnostics");
    QTest::addColumn<bool>("built");

    QTest::newRow("refuses with a reason")
        << QByteArray(R"(<RefusingPlot objectName="custom"><QLabel/></RefusingPlot>)")
        << QStringList{QStringLiteral("creator-failed 2:1 the creator of \"RefusingPlot\" made "
                                      "no widget: the plot engine is missing; the element and "
                                      "its children are skipped")}
        << false;
    QTest::newRow("returns null, saying nothing")
        << QByteArray(R"(<SilentPlot objectName="custom"/>)")
        << QStringList{QStringLiteral("creator-failed 2:1 the creator of \"SilentPlot\" made no "
                                      "widget; the element and its children are skipped")}
        << false;
    // The unused reason "not today" must not show up as a diagnostic.
    QTest::newRow("refuses, then makes one after all")
        << QByteArray(R"(<RelentingPlot objectName="custom"/>)") << QStringList() << true;
    // The inner load uses RelentingPlot, which gives a reason of its own; "the outer reason" must
    // still be the one reported.
    QTest::newRow("a nested load keeps its reason to itself")
        << QByteArray(R"(<LoadingPlot objectName="custom"/>)")
        << QStringList{QStringLiteral("creator-failed 2:1 the creator of \"LoadingPlot\" made "
                                      "no widget: the outer reason; the element and its children "
                                      "are skipped")}
        << false;
    // Two reports in order: first that the base is used in place of the class, then that the
    // base's creator failed, under the base's name.
    QTest::newRow("the base it extends fails")
        << QByteArray(R"(<ColourWell objectName="custom" class.extends="RefusingPlot"/>)")
        << QStringList{QStringLiteral("base-class-built 2:1 no class is registered under "
                                      "\"ColourWell\": built as \"RefusingPlot\", which it "
                                      "extends, with the properties \"RefusingPlot\" has"),
                       QStringLiteral("creator-failed 2:1 the creator of \"RefusingPlot\" made "
                                      "no widget: the plot engine is missing; the element and "
                                      "its children are skipped")}
        << false;
}

void tst_Registration::creatorFailure()
{
    QFETCH(QByteArray, element);
    QFETCH(QStringList, diagnostics);
    QFETCH(bool, built);

    // These four last for one data row, as the function runs anew for each. The creators are plain
    // functions, registered by tag.
    const CreatorRegistration refusing(
        new CreatorRegistration::Node(QStringLiteral("RefusingPlot"), &refusingCreator));
    const CreatorRegistration silent(
        new CreatorRegistration::Node(QStringLiteral("SilentPlot"), &silentCreator));
    const CreatorRegistration relenting(
        new CreatorRegistration::Node(QStringLiteral("RelentingPlot"), &relentingCreator));
    const CreatorRegistration loading(
        new CreatorRegistration::Node(QStringLiteral("LoadingPlot"), &loadingCreator));

    QList<QOrvexDiagnostic> problems;
    // The label placed after the element shows whether loading went on past the failure.
    std::unique_ptr<QWidget> top(
        load("<QWidget>\n" + element + "<QLabel objectName=\"after\"/></QWidget>", &problems));
    QVERIFY(top);
    QCOMPARE(kindsAndPlaces(problems), diagnostics);
    QCOMPARE(top->findChild<QWidget *>(QStringLiteral("custom")) != nullptr, built);
    QVERIFY2(top->findChild<QLabel *>(QStringLiteral("after")), "the rest of the file is built");
}

void tst_Registration::refusalOutsideACreator()
{
    // Called while no creator runs; the reason must not be kept and turn up in the load below.
    orvexRefuseWidget(QStringLiteral("nobody asked"));
    const CreatorRegistration refusing(
        new CreatorRegistration::Node(QStringLiteral("RefusingPlot"), &refusingCreator));
    const QOrvexWidgetRegistration<SpanGauge> gauge(QStringLiteral("SpanGauge"));
    QList<QOrvexDiagnostic> problems;
    std::unique_ptr<QWidget> top(load("<SpanGauge/>", &problems));
    QVERIFY(qobject_cast<SpanGauge *>(top.get()));
    QVERIFY(problems.isEmpty());

    // loadInto() asks a registered creator what class it makes; a refusal there is no
    // diagnostic of its own.
    QWidget plain;
    QOrvexLoadOptions options;
    options.setDiagnostics(&problems);
    // The target is a plain QWidget, and the creator refuses when asked for its class, so the top
    // classes cannot match. The list was empty until now, so the single entry is from this call.
    QVERIFY(!QOrvex::loadDataInto(&plain, "<orvex><RefusingPlot/></orvex>",
                                  QStringLiteral("into.xml"), options));
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems.at(0).kind(), QOrvexDiagnostic::TopClassMismatch);
}

void tst_Registration::markedTextProperties()
{
    // Registers the derived class; its base's mark for "caption" has to be found through it.
    const QOrvexWidgetRegistration<HintedBanner> registration;
    const QByteArray file = R"(<orvex><HintedBanner caption="Welcome" code="w1" hint="Press F1"
        tr.comment.caption="greeting" tr.notr.code="true"/></orvex>)";

    // Extracted: the marked texts, not the program's code.
    QList<QOrvexTranslatableText> texts;
    QList<QOrvexDiagnostic> problems;
    QOrvexLoadOptions options;
    // With a list set for them, the load hands out the translatable texts it meets next to
    // building the widget.
    options.setTexts(&texts);
    options.setDiagnostics(&problems);
    std::unique_ptr<QWidget> top(
        QOrvex::createFromData(file, QStringLiteral("banner.xml"), nullptr, options));
    QVERIFY(top);
    QStringList extracted;
    // Joins source and disambiguation, so a text without a comment ends in a slash, as "Press F1/"
    // does.
    for (const QOrvexTranslatableText &text : texts)
        extracted << text.source() + QLatin1Char('/') + text.disambiguation();
    QCOMPARE(extracted,
             (QStringList{QStringLiteral("Welcome/greeting"), QStringLiteral("Press F1/")}));
    // tr.notr.code names no text for people.
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems.at(0).kind(), QOrvexDiagnostic::TranslationMisuse);
    QVERIFY(problems.at(0).message().contains(QStringLiteral("\"tr.notr.code\"")));

    // Translated, and again when the language changes.
    UpperTranslator upper;
    // The translator is a local object and affects the whole process, so it is removed again
    // below.
    QVERIFY(QCoreApplication::installTranslator(&upper));
    QOrvexLoadOptions translating;
    translating.setTranslate(true);
    // Loaded anew, as the first load did not ask for translation; reset() also deletes that first
    // widget.
    top.reset(QOrvex::createFromData(file, QStringLiteral("banner.xml"), nullptr, translating));
    auto *banner = qobject_cast<HintedBanner *>(top.get());
    QVERIFY(banner);
    QCOMPARE(banner->m_caption, QStringLiteral("WELCOME"));
    QCOMPARE(banner->m_hint, QStringLiteral("PRESS F1"));
    QCOMPARE(banner->m_code, QStringLiteral("w1"));
    QCoreApplication::removeTranslator(&upper);
    // The translator is gone by now, so translating again must bring back the source texts. This
    // works only if the widget's sources were kept from the load, since the fields hold capitals
    // at this point.
    QVERIFY(QOrvex::retranslate(banner));
    QCOMPARE(banner->m_caption, QStringLiteral("Welcome"));
    QCOMPARE(banner->m_hint, QStringLiteral("Press F1"));
}

// Text properties are set through the setter of the class that declares them: a subclass
// that declares one again gets its own setter called, one that does not gets its base's.
// Loaded twice, as the second load finds every target kept from the first.
void tst_Registration::textPropertiesReachTheirSetters()
{
    const QOrvexWidgetRegistration<ShoutingLabel> shouting;
    const QOrvexWidgetRegistration<PlainButton> plain;
    // Mixes classes that declare "text" again with ones that inherit it, so a setter remembered
    // for one class and used for another would change a text below.
    const QByteArray body = "<QLayoutWidget layout=\"VBox\">"
                            "<ShoutingLabel objectName=\"a\" text=\"abc\" toolTip=\"tip\"/>"
                            "<QLabel objectName=\"b\" text=\"abc\"/>"
                            "<PlainButton objectName=\"c\" text=\"abc\" toolTip=\"tip\"/>"
                            "<ShoutingLabel objectName=\"d\" text=\"def\"/>"
                            "<QPushButton objectName=\"e\" text=\"abc\"/>"
                            "</QLayoutWidget>";
    for (int round = 1; round <= 2; ++round) {
        QList<QOrvexDiagnostic> problems;
        std::unique_ptr<QWidget> top(load(body, &problems));
        QVERIFY(top);
        QVERIFY(problems.isEmpty());
        // Direct children come in the order they were created, which is the order in the file; the
        // comparisons below depend on that.
        const QList<QWidget *> widgets =
            top->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        QStringList names;
        QStringList texts;
        for (QWidget *widget : widgets) {
            names << widget->objectName();
            // Reads through the meta-object, so labels and buttons can share one loop.
            texts << widget->property("text").toString();
        }
        // The prefix may appear on the two ShoutingLabels and nowhere else.
        QCOMPARE(names,
                 (QStringList{QStringLiteral("tagged-a"), QStringLiteral("b"), QStringLiteral("c"),
                              QStringLiteral("tagged-d"), QStringLiteral("e")}));
        QCOMPARE(texts,
                 (QStringList{QStringLiteral("ABC"), QStringLiteral("abc"), QStringLiteral("abc"),
                              QStringLiteral("DEF"), QStringLiteral("abc")}));
    }
}

namespace {

// Accepts any text, so the reason parameter stays unnamed. The brackets show which texts went
// through this form.
bool bracketedFromText(const QString &text, QString *value, QString *)
{
    *value = QLatin1Char('[') + text + QLatin1Char(']');
    return true;
}

// Drops the first and last character: "[abc]" has five, so three are taken from position 1, giving
// "abc".
QString bracketedToText(const QString &value)
{
    return value.mid(1, value.size() - 2);
}

} // namespace

// A program's own form for QString reads the text of every text property, the commonest
// ones too, for as long as it is registered.
void tst_Registration::textFormOfTheProgram()
{
    const QByteArray body = "<QLabel objectName=\"n\" text=\"abc\"/>";
    QList<QOrvexDiagnostic> problems;
    {
        // Takes the function to text first, then the one from text. The block ends the
        // registration before the second load.
        const QOrvexValueFormRegistration<QString> form(&bracketedToText, &bracketedFromText);
        std::unique_ptr<QWidget> top(load(body, &problems));
        auto *label = qobject_cast<QLabel *>(top.get());
        QVERIFY(label);
        // objectName is a QString property like any other, so it is bracketed too.
        QCOMPARE(label->objectName(), QStringLiteral("[n]"));
        QCOMPARE(label->text(), QStringLiteral("[abc]"));
    }
    // The same body again, to show that nothing of the form is remembered once its registration
    // has ended.
    std::unique_ptr<QWidget> top(load(body, &problems));
    auto *label = qobject_cast<QLabel *>(top.get());
    QVERIFY(label);
    QCOMPARE(label->objectName(), QStringLiteral("n"));
    QCOMPARE(label->text(), QStringLiteral("abc"));
    QVERIFY(problems.isEmpty());
}

QTEST_MAIN(tst_Registration)
#include "tst_registration.moc"
