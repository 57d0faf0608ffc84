// The nesting measure that guards both XML parsers: it must never count less deeply than
// a parser recurses, and must not be fooled by markup that holds angle brackets.

#include "xmlnesting.h"

#include <QString>
#include <QTest>

// Runs measureXmlNesting over small XML texts and checks the deepest level it reports, then
// whether and where it says a limit was passed. Qt Test pairs each test slot with the slot of the
// same name plus _data and runs it once per row. Every text is measured twice, as raw bytes and as
// a decoded QString, and both must meet the same expectations.
class tst_XmlNesting : public QObject
{
    Q_OBJECT

private slots:
    void depth_data();
    void depth();
    void limit_data();
    void limit();
};

void tst_XmlNesting::depth_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<int>("depth");

    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("text only") << QByteArray("just > text") << 0;
    QTest::newRow("one element") << QByteArray("<a/>") << 1;
    QTest::newRow("nested") << QByteArray("<a><b><c/></b></a>") << 3;
    QTest::newRow("siblings do not add up") << QByteArray("<a><b/><b/><b><c/></b></a>") << 3;
    QTest::newRow("unclosed elements") << QByteArray("<a><b><c>") << 3;
    QTest::newRow("comment") << QByteArray("<a><!-- <b><c><d> --></a>") << 1;
    QTest::newRow("cdata") << QByteArray("<a><![CDATA[<b><c>]]></a>") << 1;
    QTest::newRow("declaration and instruction")
        << QByteArray("<?xml version=\"1.0\"?><?pi x?><a/>") << 1;
    // Were the "/>" inside u taken as the end of the tag, a would count as closed and b would
    // measure 1 instead of 2.
    QTest::newRow("quoted > in an attribute") << QByteArray("<a t=\"x>y\" u='/>'><b/></a>") << 2;
    // TinyXML ends a declaration at its first ">", so what follows counts as elements.
    QTest::newRow("doctype subset")
        << QByteArray("<!DOCTYPE a [<!ELEMENT a ANY>]><a><b/></a>") << 2;
    // The instruction ends at its first ">", so <x> counts as an open element and <a/> inside it
    // reaches 2.
    QTest::newRow("processing instruction with >") << QByteArray("<?pi > <x> ?><a/>") << 2;
    // End tags with nothing open must not push the count below zero, or a and b would measure too
    // low.
    QTest::newRow("stray end tags") << QByteArray("</x></y><a><b/></a>") << 2;
    QTest::newRow("a lone <") << QByteArray("<a>1 < 2 <<= x <3</a>") << 1;
    // The literal is split after \xa9 because a hex escape takes every hex digit that follows, and
    // "c" is one.
    QTest::newRow("names that start elements") << QByteArray("<_a><:b><\xc3\xa9"
                                                             "c><Z></Z></\xc3\xa9"
                                                             "c></:b></_a>")
                                               << 4;
}

void tst_XmlNesting::depth()
{
    QFETCH(QByteArray, xml);
    QFETCH(int, depth);
    // The limit of 1000 is far above the deepest row, 4, so exceeded must stay false.
    const XmlNesting nesting = measureXmlNesting(xml.constData(), xml.size(), 1000);
    QCOMPARE(nesting.depth, depth);
    QVERIFY(!nesting.exceeded);
    // Decoded text measures as its bytes do.
    const XmlNesting decoded = measureXmlNesting(QString::fromUtf8(xml), 1000);
    QCOMPARE(decoded.depth, depth);
    QVERIFY(!decoded.exceeded);
}

void tst_XmlNesting::limit_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("exceeded");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");

    // Line and column are placeholders here, since limit() returns before comparing them when
    // nothing is exceeded.
    QTest::newRow("at the limit") << QByteArray("<a><b/></a>") << 2 << false << 0 << 0;
    QTest::newRow("empty element past it") << QByteArray("<a>\n  <b/></a>") << 1 << true << 2 << 3;
    QTest::newRow("deep") << QByteArray("<a>\n<b>\n<c>\n<d>") << 3 << true << 4 << 1;
    // A thousand tags of 3 characters fill columns 1 to 3000, so the first one too deep starts at
    // column 3001.
    QTest::newRow("a million levels")
        << QByteArray("<a>").repeated(1000000) << 1000 << true << 1 << 1 + 3 * 1000;
}

void tst_XmlNesting::limit()
{
    QFETCH(QByteArray, xml);
    QFETCH(int, limit);
    QFETCH(bool, exceeded);
    const XmlNesting nesting = measureXmlNesting(xml.constData(), xml.size(), limit);
    QCOMPARE(nesting.exceeded, exceeded);
    const XmlNesting decoded = measureXmlNesting(QString::fromUtf8(xml), limit);
    QCOMPARE(decoded.exceeded, exceeded);
    if (!exceeded)
        return;
    // The depth stays at the first level past the limit: 1001 for the million levels.
    QCOMPARE(nesting.depth, limit + 1);
    QTEST(nesting.line, "line");
    QTEST(nesting.column, "column");

    QCOMPARE(decoded.depth, limit + 1);
    QTEST(decoded.line, "line");
    QTEST(decoded.column, "column");
}

QTEST_APPLESS_MAIN(tst_XmlNesting)
#include "tst_xmlnesting.moc"
