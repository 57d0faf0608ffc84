/*
 * Applies the rule table of the header to single attributes. screen() handles properties of an
 * object and may set the value itself, while screenText() handles page and entry texts and
 * rewrites them in place; both find their row with ruleFor() and let an attribute without one
 * pass. Paths and style sheet URLs all end in isTrustedReference(), which compares real file
 * locations. prepareObject() complements the table by switching an object's text formats to plain.
 */
#include "strictpolicy.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

#include <cstring>

namespace OrvexStrictPolicy {

namespace {

// The first url(...) of \a styleSheet that leaves the trusted places, or an empty string.
QString untrustedUrl(const QString &styleSheet, const QString &includeRoot)
{
    // Group 1 is the optional opening quote, which \1 demands again at the end; group 2 is the
    // reference between them.
    static const QRegularExpression url(
        QStringLiteral("url\\s*\\(\\s*(['\"]?)([^)'\"]*)\\1\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    auto it = url.globalMatch(styleSheet);
    while (it.hasNext()) {
        const QString reference = it.next().captured(2).trimmed();
        // An empty reference is refused too and is returned as "url()", because an empty result
        // means that nothing was found.
        if (!isTrustedReference(reference, includeRoot))
            return reference.isEmpty() ? QStringLiteral("url()") : reference;
    }
    // An url( that the pattern did not take apart is refused as well.
    static const QRegularExpression opening(QStringLiteral("url\\s*\\("),
                                            QRegularExpression::CaseInsensitiveOption);
    // Counts openings against complete matches: url("a.png) has one opening but no match, as its
    // quote is not closed, so 1 > 0 refuses the sheet.
    int count = 0;
    for (auto all = opening.globalMatch(styleSheet); all.hasNext(); all.next())
        ++count;
    int matched = 0;
    for (auto all = url.globalMatch(styleSheet); all.hasNext(); all.next())
        ++matched;
    return count > matched ? QStringLiteral("url(...)") : QString();
}

} // namespace

void prepareObject(QObject *object)
{
    const QMetaObject *meta = object->metaObject();
    // Classes without one of these properties are skipped. An int is enough, since
    // QMetaProperty::write() converts it to the enum.
    for (const char *name : {"textFormat", "titleFormat", "subTitleFormat"}) {
        const int index = meta->indexOfProperty(name);
        if (index >= 0 && meta->property(index).isWritable())
            meta->property(index).write(object, QVariant::fromValue(int(Qt::PlainText)));
    }
}

bool isTrustedReference(const QString &reference, const QString &includeRoot)
{
    // Resource paths are accepted by their prefix, without a look at whether the resource exists.
    if (reference.startsWith(QLatin1String(":/")) || reference.startsWith(QLatin1String("qrc:")))
        return true;
    QString local = reference;
    const QUrl url(reference);
    if (url.isLocalFile())
        local = url.toLocalFile();
    else if (!url.scheme().isEmpty() && url.scheme().size() > 1) // "C:" is a drive, no scheme
        return false;
    // Without an include root, only resources are accepted.
    if (includeRoot.isEmpty() || local.isEmpty())
        return false;
    // Qt resolves relative paths against the working folder; what counts is the file the
    // path really reaches, links followed.
    const QString root = QFileInfo(includeRoot).canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist, so a missing file is refused.
    // The added slash keeps sibling folders out: with root /a/ui, /a/ui/x.png passes and
    // /a/ui2/x.png does not.
    const QString real = QFileInfo(local).canonicalFilePath();
    return !root.isEmpty() && !real.isEmpty() && real.startsWith(root + QLatin1Char('/'));
}

Verdict screen(QObject *object, const char *name, int type, const QString &text,
               const QString &includeRoot, QString *reason)
{
    // The reason is written only along with Refuse, so callers should read it in that case alone.
    const Rule *rule = ruleFor(Site::Property, name, type);
    if (!rule)
        return Verdict::Apply;
    switch (rule->treatment) {
    case Treatment::Plain:
        return Verdict::Apply;
    case Treatment::KeepPlain:
        *reason = QStringLiteral("a strict load keeps every text plain");
        return Verdict::Refuse;
    case Treatment::SetAsPlainText:
        // Only a QTextEdit is converted; the same property name on another class is set as usual.
        if (auto *edit = qobject_cast<QTextEdit *>(object)) {
            edit->setPlainText(text);
            return Verdict::Handled;
        }
        return Verdict::Apply;
    case Treatment::Escape:
        // Set here rather than by the caller, which would set the raw text; Handled tells it to
        // leave the property alone.
        object->setProperty(name, Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
        return Verdict::Handled;
    case Treatment::ConfineUrls: {
        const QString bad = untrustedUrl(text, includeRoot);
        if (bad.isEmpty())
            return Verdict::Apply;
        *reason = QStringLiteral("the style sheet reads %1, outside the resources and the "
                                 "include root")
                      .arg(bad.left(80));
        return Verdict::Refuse;
    }
    case Treatment::ConfinePath:
        break;
    }
    // Only ConfinePath gets here. An empty text names no file, so it may still clear an icon or a
    // URL.
    if (text.isEmpty() || isTrustedReference(text, includeRoot))
        return Verdict::Apply;
    *reason = QStringLiteral("%1 would read %2, outside the resources and the include root")
                  .arg(QLatin1String(name), text.left(80));
    return Verdict::Refuse;
}

bool screenText(Site site, const char *name, QString *text, const QString &includeRoot,
                QString *reason)
{
    // No type is given, so it is 0 and the rows for pages and entries match by name.
    const Rule *rule = ruleFor(site, name);
    if (!rule)
        return true;
    switch (rule->treatment) {
    case Treatment::Escape:
        *text = Qt::convertFromPlainText(*text, Qt::WhiteSpaceNormal);
        return true;
    case Treatment::ConfinePath:
        if (text->isEmpty() || isTrustedReference(*text, includeRoot))
            return true;
        *reason = QStringLiteral("%1 would read %2, outside the resources and the include root")
                      .arg(QLatin1String(name), text->left(80));
        return false;
    // The table has only Plain of these four for pages and entries; naming all of them lets a
    // compiler warn when a new Treatment is not handled here.
    case Treatment::Plain:
    case Treatment::KeepPlain:
    case Treatment::SetAsPlainText:
    case Treatment::ConfineUrls:
        return true;
    }
    return true;
}

} // namespace OrvexStrictPolicy
