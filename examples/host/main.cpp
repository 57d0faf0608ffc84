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

// Dates are written as yyyy-mm-dd in this host's UI files; any other text is refused, and
// the load's diagnostic says why.
bool dateFromText(const QString &text, QDate *date, QString *reason)
{
    *date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date->isValid())
        *reason = QStringLiteral("write the date as yyyy-mm-dd");
    return date->isValid();
}

QString dateToText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// Registrations live as long as the program. DateEdit has no meta-object of its own (its
// class name is QDateEdit's), so it is registered under a tag of its own.
const QOrvexWidgetRegistration<DateEdit> dateEditTag(QStringLiteral("DateEdit"));
QORVEX_REGISTER_VALUE_FORM(QDate, &dateToText, &dateFromText);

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
