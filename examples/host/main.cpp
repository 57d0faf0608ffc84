// A small host: extends the loader with a date field and a text form for dates, then
// builds its window from a UI file compiled into its own resources.

#include <QOrvex>

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// A tag the library does not know: UI files can now say <DateEdit .../>.
class DateEdit : public QDateEdit
{
public:
    explicit DateEdit(QWidget *parent) : QDateEdit(parent) { setCalendarPopup(true); }
};

QWidget *createDateEdit(QWidget *parent)
{
    return new DateEdit(parent);
}

// Dates are written as yyyy-mm-dd in this host's UI files.
QVariant dateFromText(const QString &text)
{
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

QString dateToText(const QVariant &value)
{
    return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// Registrations live as long as the program; the nodes belong to them.
const MetaFuncRegistration<OrvexWidgetCreator, QString> dateEditTag(
    new OrvexDynamicCreateDataNode<OrvexWidgetCreator, QString>(QStringLiteral("DateEdit"),
                                                                &createDateEdit));
const MetaFuncRegistration<ObjectPropertyMarshal, int>
    dateText(new OrvexDynamicCreateDataNode<ObjectPropertyMarshal, int>(
        QMetaType::QDate, ObjectPropertyMarshal{&dateToText, &dateFromText}));

// The host's own dialog: the library draws the title band and its buttons, the host fills
// the content area.
class DueDateDialog : public QSimpleDialog
{
public:
    explicit DueDateDialog(QWidget *content) : QSimpleDialog(nullptr, QStringLiteral("Due date"))
    {
        m_resizable = true;
        setupUi(QString(), QString());
        setMaxMinBtnVisible(false, true);
        auto *layout = new QVBoxLayout(m_contentWidget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
        resize(340, 200);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    std::printf("QOrvex1 %s\n", QORVEX_VERSION_STRING);

    QWidget *content = QOrvex::createFromFile(QStringLiteral(":/ui/main.xml"), nullptr);
    if (!content) {
        std::fprintf(stderr, "orvex-host: the UI file did not load\n");
        return 1;
    }
    auto *window = new DueDateDialog(content);
    window->setAttribute(Qt::WA_DeleteOnClose);

    auto *due = window->findChild<QDateEdit *>(QStringLiteral("due"));
    if (!due || due->date() != QDate(2026, 12, 24)) {
        std::fprintf(stderr, "orvex-host: the custom tag or value type was not used\n");
        return 1;
    }
    std::printf("due date from the UI file: %s\n",
                qPrintable(OrvexMarshalRegistry::Lookup(QMetaType::QDate).toString(due->date())));

    window->show();
    // Off screen (as in CI) there is nobody to close the window.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QTimer::singleShot(0, window, &QWidget::close);
    return QApplication::exec();
}
