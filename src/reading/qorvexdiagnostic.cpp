#include "qorvexdiagnostic.h"

class QOrvexDiagnosticPrivate : public QSharedData
{
public:
    QString file;
    QString message;
    int line = 0;
    int column = 0;
    QOrvexDiagnostic::Kind kind = QOrvexDiagnostic::FileUnreadable;
};

QOrvexDiagnostic::QOrvexDiagnostic() : d(new QOrvexDiagnosticPrivate) {}

QOrvexDiagnostic::QOrvexDiagnostic(Kind kind, const QString &file, int line, int column,
                                   const QString &message)
    : d(new QOrvexDiagnosticPrivate)
{
    d->file = file;
    d->message = message;
    d->line = line;
    d->column = column;
    d->kind = kind;
}

QOrvexDiagnostic::QOrvexDiagnostic(const QOrvexDiagnostic &other) = default;

// Shares rather than takes, so that the moved-from diagnostic stays usable.
QOrvexDiagnostic::QOrvexDiagnostic(QOrvexDiagnostic &&other) noexcept : d(other.d) {}

QOrvexDiagnostic &QOrvexDiagnostic::operator=(const QOrvexDiagnostic &other) = default;

QOrvexDiagnostic::~QOrvexDiagnostic() = default;

bool QOrvexDiagnostic::operator==(const QOrvexDiagnostic &other) const
{
    return d == other.d ||
           (d->kind == other.d->kind && d->line == other.d->line && d->column == other.d->column &&
            d->file == other.d->file && d->message == other.d->message);
}

QString QOrvexDiagnostic::file() const
{
    return d->file;
}

void QOrvexDiagnostic::setFile(const QString &file)
{
    d->file = file;
}

int QOrvexDiagnostic::line() const
{
    return d->line;
}

void QOrvexDiagnostic::setLine(int line)
{
    d->line = line;
}

int QOrvexDiagnostic::column() const
{
    return d->column;
}

void QOrvexDiagnostic::setColumn(int column)
{
    d->column = column;
}

QOrvexDiagnostic::Kind QOrvexDiagnostic::kind() const
{
    return d->kind;
}

void QOrvexDiagnostic::setKind(Kind kind)
{
    d->kind = kind;
}

QString QOrvexDiagnostic::message() const
{
    return d->message;
}

void QOrvexDiagnostic::setMessage(const QString &message)
{
    d->message = message;
}

QString QOrvexDiagnostic::kindName(Kind kind)
{
    switch (kind) {
    case FileUnreadable:
        return QStringLiteral("file-unreadable");
    case NotWellFormed:
        return QStringLiteral("not-well-formed");
    case NestingTooDeep:
        return QStringLiteral("nesting-too-deep");
    case WrongRoot:
        return QStringLiteral("wrong-root");
    case NoTopElement:
        return QStringLiteral("no-top-element");
    case UnknownTag:
        return QStringLiteral("unknown-tag");
    case NotAWidget:
        return QStringLiteral("not-a-widget");
    case UnknownProperty:
        return QStringLiteral("unknown-property");
    case ValueRefused:
        return QStringLiteral("value-refused");
    case MalformedValue:
        return QStringLiteral("malformed-value");
    case NestedFileFailed:
        return QStringLiteral("nested-file-failed");
    case IncludeCycle:
        return QStringLiteral("include-cycle");
    case IncludeTooDeep:
        return QStringLiteral("include-too-deep");
    case MissingMenu:
        return QStringLiteral("missing-menu");
    case UnsafeContent:
        return QStringLiteral("unsafe-content");
    case LayoutMisuse:
        return QStringLiteral("layout-misuse");
    case ItemMisuse:
        return QStringLiteral("item-misuse");
    case UnresolvedReference:
        return QStringLiteral("unresolved-reference");
    case TooManyEntries:
        return QStringLiteral("too-many-entries");
    case LoadBudgetExceeded:
        return QStringLiteral("load-budget-exceeded");
    case TooManyChildren:
        return QStringLiteral("too-many-children");
    case ValueTooLong:
        return QStringLiteral("value-too-long");
    case EncodingNotRead:
        return QStringLiteral("encoding-not-read");
    case StrictRefusal:
        return QStringLiteral("strict-refusal");
    case TranslationMisuse:
        return QStringLiteral("translation-misuse");
    case BaseClassBuilt:
        return QStringLiteral("base-class-built");
    case TopClassMismatch:
        return QStringLiteral("top-class-mismatch");
    case ActionMisuse:
        return QStringLiteral("action-misuse");
    case ConnectionFailed:
        return QStringLiteral("connection-failed");
    case CreatorFailed:
        return QStringLiteral("creator-failed");
    }
    return QString();
}

QString QOrvexDiagnostic::toString() const
{
    return QStringLiteral("%1:%2:%3: warning: %4 [%5]")
        .arg(d->file)
        .arg(d->line)
        .arg(d->column)
        .arg(d->message, kindName(d->kind));
}
