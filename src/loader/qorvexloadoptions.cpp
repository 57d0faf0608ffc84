// The value classes of a load's options and of the texts it hands out. Their data lives here,
// behind the d-pointers, so that a new field leaves the size and layout of the public types as
// they are.

#include "qorvexdiagnostic.h"

#include <QObject>
#include <QPointer>

// QSharedData brings the reference count through which several texts can hold one data block, so
// that a copy costs a counter step and not five fields.
class QOrvexTranslatableTextPrivate : public QSharedData
{
public:
    QString context;
    QString source;
    QString disambiguation;
    QString file;
    int line = 0;
};

// Allocates a block even for an empty text: the accessors below follow d without a null check.
QOrvexTranslatableText::QOrvexTranslatableText() : d(new QOrvexTranslatableTextPrivate) {}

QOrvexTranslatableText::QOrvexTranslatableText(const QOrvexTranslatableText &other) = default;

// Shares rather than takes, so that the moved-from text stays usable.
QOrvexTranslatableText::QOrvexTranslatableText(QOrvexTranslatableText &&other) noexcept : d(other.d)
{}

QOrvexTranslatableText &
QOrvexTranslatableText::operator=(const QOrvexTranslatableText &other) = default;

// Defined here, like the copy operations, because releasing d needs the complete private class,
// which is declared in this file.
QOrvexTranslatableText::~QOrvexTranslatableText() = default;

bool QOrvexTranslatableText::operator==(const QOrvexTranslatableText &other) const
{
    return d == other.d ||
           (d->line == other.d->line && d->source == other.d->source &&
            d->context == other.d->context && d->disambiguation == other.d->disambiguation &&
            d->file == other.d->file);
}

QString QOrvexTranslatableText::context() const
{
    return d->context;
}

void QOrvexTranslatableText::setContext(const QString &context)
{
    d->context = context;
}

QString QOrvexTranslatableText::source() const
{
    return d->source;
}

void QOrvexTranslatableText::setSource(const QString &source)
{
    d->source = source;
}

QString QOrvexTranslatableText::disambiguation() const
{
    return d->disambiguation;
}

void QOrvexTranslatableText::setDisambiguation(const QString &disambiguation)
{
    d->disambiguation = disambiguation;
}

QString QOrvexTranslatableText::file() const
{
    return d->file;
}

void QOrvexTranslatableText::setFile(const QString &file)
{
    d->file = file;
}

int QOrvexTranslatableText::line() const
{
    return d->line;
}

void QOrvexTranslatableText::setLine(int line)
{
    d->line = line;
}

class QOrvexLoadOptionsPrivate : public QSharedData
{
public:
    // Bare pointers to lists that the options neither create nor delete: whoever sets one must
    // keep the list alive while it is used through them.
    QList<QOrvexDiagnostic> *diagnostics = nullptr;
    QStringList *filesRead = nullptr;
    QList<QOrvexTranslatableText> *texts = nullptr;
    QString includeRoot;
    bool strict = false;
    //! -1 until setTranslate() is called: translate once a translator is in use.
    signed char translate = -1;
    bool useCache = true;
    // A QPointer turns null when its object is destroyed, so receiver() then gives null and not a
    // dangling address.
    QPointer<QObject> receiver;
};

// Hands out the raw three-way setting, which translate() cannot show: it answers true both for -1
// and for 1.
int qorvexTranslateSetting(const QOrvexLoadOptions &options)
{
    return options.d->translate;
}

QOrvexLoadOptions::QOrvexLoadOptions() : d(new QOrvexLoadOptionsPrivate) {}

QOrvexLoadOptions::QOrvexLoadOptions(const QOrvexLoadOptions &other) = default;

// Shares rather than takes, so that the moved-from options stay usable.
QOrvexLoadOptions::QOrvexLoadOptions(QOrvexLoadOptions &&other) noexcept : d(other.d) {}

QOrvexLoadOptions &QOrvexLoadOptions::operator=(const QOrvexLoadOptions &other) = default;

QOrvexLoadOptions::~QOrvexLoadOptions() = default;

QList<QOrvexDiagnostic> *QOrvexLoadOptions::diagnostics() const
{
    return d->diagnostics;
}

void QOrvexLoadOptions::setDiagnostics(QList<QOrvexDiagnostic> *diagnostics)
{
    d->diagnostics = diagnostics;
}

QStringList *QOrvexLoadOptions::filesRead() const
{
    return d->filesRead;
}

void QOrvexLoadOptions::setFilesRead(QStringList *filesRead)
{
    d->filesRead = filesRead;
}

QString QOrvexLoadOptions::includeRoot() const
{
    return d->includeRoot;
}

void QOrvexLoadOptions::setIncludeRoot(const QString &includeRoot)
{
    d->includeRoot = includeRoot;
}

bool QOrvexLoadOptions::strict() const
{
    return d->strict;
}

void QOrvexLoadOptions::setStrict(bool strict)
{
    d->strict = strict;
}

// Not 0 means yes: fresh options hold -1 and answer true, as they do after setTranslate(true).
// qorvexTranslateSetting() tells the two apart.
bool QOrvexLoadOptions::translate() const
{
    return d->translate != 0;
}

// Stores 0 or 1, so one call, even with true, ends the undecided state -1, and no later call
// brings it back.
void QOrvexLoadOptions::setTranslate(bool translate)
{
    d->translate = translate ? 1 : 0;
}

QList<QOrvexTranslatableText> *QOrvexLoadOptions::texts() const
{
    return d->texts;
}

void QOrvexLoadOptions::setTexts(QList<QOrvexTranslatableText> *texts)
{
    d->texts = texts;
}

bool QOrvexLoadOptions::useCache() const
{
    return d->useCache;
}

void QOrvexLoadOptions::setUseCache(bool useCache)
{
    d->useCache = useCache;
}

QObject *QOrvexLoadOptions::receiver() const
{
    return d->receiver.data();
}

void QOrvexLoadOptions::setReceiver(QObject *receiver)
{
    d->receiver = receiver;
}
