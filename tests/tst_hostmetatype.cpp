// A host that declares QMargins as a meta-type itself, before including the library's
// headers (hostmetatype_after.cpp does it after them): both compile, and margins written
// in a UI file reach the host's own QMargins property under the host's id.

#include <QMargins>
#include <QMetaType>
Q_DECLARE_METATYPE(QMargins)

#include "orvextest.h"

#include <QOrvex>

int marginsIdDeclaredAfterTheHeaders();

namespace {

class PaddedField : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QMargins padding READ padding WRITE setPadding)

public:
    explicit PaddedField(QWidget *parent) : QWidget(parent) {}
    QMargins padding() const { return m_padding; }
    void setPadding(const QMargins &padding) { m_padding = padding; }

private:
    QMargins m_padding;
};

QWidget *createPaddedField(QWidget *parent)
{
    return new PaddedField(parent);
}

} // namespace

class tst_HostMetaType : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { ORVEX_VERIFY_NO_TOPLEVEL_LEAK(); }
    void oneIdWhereverDeclared();
    void marginsReachTheHostProperty();

private:
    QTemporaryDir m_dir;
};

void tst_HostMetaType::oneIdWhereverDeclared()
{
    const int id = qMetaTypeId<QMargins>();
    QVERIFY(id >= QMetaType::User);
    QCOMPARE(marginsIdDeclaredAfterTheHeaders(), id);
    QCOMPARE(QByteArray(QMetaType(id).name()), QByteArray("QMargins"));
    QVERIFY(OrvexMarshalRegistry::Lookup(id).isValid());
}

void tst_HostMetaType::marginsReachTheHostProperty()
{
    const MetaFuncRegistration<OrvexWidgetCreator, QString> creator(
        new OrvexDynamicCreateDataNode<OrvexWidgetCreator, QString>(QStringLiteral("PaddedField"),
                                                                    &createPaddedField));
    const QString path = OrvexTest::writeFile(m_dir, QStringLiteral("padded.xml"),
                                              "<orvex><PaddedField padding=\"1,2,3,4\"/></orvex>");
    QScopedPointer<QWidget> top(QOrvex::createFromFile(path));
    auto *field = qobject_cast<PaddedField *>(top.data());
    QVERIFY(field);
    QCOMPARE(field->padding(), QMargins(1, 2, 3, 4));
}

QTEST_MAIN(tst_HostMetaType)
#include "tst_hostmetatype.moc"
