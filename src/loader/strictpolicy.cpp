/*
 * Decides what a single attribute may do to an object under the strict rules. prepareObject()
 * fixes the text format of a new object; screen() then judges an attribute by its name and lets it
 * through, sets it itself as plain text, or refuses it with a reason. Style sheets and text
 * browser sources are judged by where their references lead, which isTrustedReference() settles
 * for both.
 */
#include "strictpolicy.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

#include <cstring>

namespace OrvexStrictPolicy {

namespace {

bool is(const char *name, const char *expected)
{
    return std::strcmp(name, expected) == 0;
}

// The first url(...) of \a styleSheet that leaves the trusted places, or an empty string.
QString untrustedUrl(const QString &styleSheet, const QString &includeRoot)
{
    static const QRegularExpression url(
        QStringLiteral("url\\s*\\(\\s*(['\"]?)([^)'\"]*)\\1\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    auto it = url.globalMatch(styleSheet);
    while (it.hasNext()) {
        // Group 2 is the reference without its quotes. An empty one does not pass either, and
        // "url()" is returned for it, because an empty result would mean that nothing was found.
        const QString reference = it.next().captured(2).trimmed();
        if (!isTrustedReference(reference, includeRoot))
            return reference.isEmpty() ? QStringLiteral("url()") : reference;
    }
    // An url( that the pattern did not take apart is refused as well.
    static const QRegularExpression opening(QStringLiteral("url\\s*\\("),
                                            QRegularExpression::CaseInsensitiveOption);
    // For url("a)b") the full pattern finds no match while the opening counts 1, so 1 > 0 refuses
    // the sheet.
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
    const int index = meta->indexOfProperty("textFormat");
    // Goes by property name, so any class with a writable textFormat is covered, not just labels.
    // screen() refuses that attribute, so it does not undo the value written here.
    if (index >= 0 && meta->property(index).isWritable())
        meta->property(index).write(object, QVariant::fromValue(int(Qt::PlainText)));
}

bool isTrustedReference(const QString &reference, const QString &includeRoot)
{
    if (reference.startsWith(QLatin1String(":/")) || reference.startsWith(QLatin1String("qrc:")))
        return true;
    QString local = reference;
    const QUrl url(reference);
    if (url.isLocalFile())
        local = url.toLocalFile();
    else if (!url.scheme().isEmpty() && url.scheme().size() > 1) // "C:" is a drive, no scheme
        return false;
    // Without an include root only resources pass.
    if (includeRoot.isEmpty() || local.isEmpty())
        return false;
    // Qt resolves relative paths against the working folder; what counts is the file the
    // path really reaches, links followed.
    const QString root = QFileInfo(includeRoot).canonicalFilePath();
    const QString real = QFileInfo(local).canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist, so a missing file is refused.
    // The added slash keeps a root of /ui from matching /ui-old/a.png.
    return !root.isEmpty() && !real.isEmpty() && real.startsWith(root + QLatin1Char('/'));
}

Verdict screen(QObject *object, const char *name, const QString &text, const QString &includeRoot,
               QString *reason)
{
    if (is(name, "textFormat")) {
        *reason = QStringLiteral("a strict load keeps every text plain");
        return Verdict::Refuse;
    }
    if (is(name, "html") || is(name, "markdown")) {
        if (auto *edit = qobject_cast<QTextEdit *>(object)) {
            edit->setPlainText(text);
            return Verdict::Handled;
        }
    }
    if (is(name, "toolTip") || is(name, "whatsThis")) {
        // Qt guesses from the content whether these texts are rich, so the text is escaped first:
        // a "<" is then shown as itself.
        object->setProperty(name, Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
        return Verdict::Handled;
    }
    if (is(name, "styleSheet")) {
        const QString bad = untrustedUrl(text, includeRoot);
        if (!bad.isEmpty()) {
            *reason = QStringLiteral("the style sheet reads %1, outside the resources and the "
                                     "include root")
                          .arg(bad.left(80));
            return Verdict::Refuse;
        }
    }
    if (is(name, "source") && qobject_cast<QTextBrowser *>(object) &&
        !isTrustedReference(text, includeRoot)) {
        *reason = QStringLiteral("the text browser would read %1, outside the resources and the "
                                 "include root")
                      .arg(text.left(80));
        return Verdict::Refuse;
    }
    return Verdict::Apply;
}

} // namespace OrvexStrictPolicy
