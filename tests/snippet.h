#ifndef ORVEX_TESTS_SNIPPET_H
#define ORVEX_TESTS_SNIPPET_H

// Loading a few elements written inside a test.

#include <QOrvex1/qorvex.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QWidget>

namespace OrvexTest {

//! Loads \a body inside an <orvex> element as the file "test.xml", with the files it
//! includes found below \a includeRoot and its problems added to \a diagnostics.
inline QWidget *loadSnippet(const QByteArray &body, const QString &includeRoot,
                            QList<QOrvexDiagnostic> *diagnostics, bool strict = false)
{
    QOrvexLoadOptions options;
    options.setDiagnostics(diagnostics);
    options.setIncludeRoot(includeRoot);
    options.setStrict(strict);
    return QOrvex::createFromData("<orvex>\n" + body + "</orvex>\n", QStringLiteral("test.xml"),
                                  nullptr, options);
}

} // namespace OrvexTest

#endif
