#ifndef ORVEX_TSFILE_H
#define ORVEX_TSFILE_H

#include <QOrvexDiagnostic>

#include <QList>
#include <QString>

//! What updating a Qt Linguist .ts file did.
struct TsUpdate
{
    int texts = 0;    //!< distinct texts of the UI files
    int added = 0;    //!< of them, new in the .ts file
    int vanished = 0; //!< messages of the .ts file no UI file has any more, kept as obsolete
    QString error;    //!< why the file was not written; empty on success
};

/*!
 * Writes \a texts into the Qt Linguist file \a tsPath, as lupdate does for sources: a
 * message per context, text and disambiguation, with the file (relative to the .ts file)
 * and line of every place it stands. An existing file keeps its language, its
 * translations and translator comments; a message no UI file has any more is kept
 * as type "vanished" when it was translated, "obsolete" when its translation was
 * unfinished, and dropped when it had none; one that comes back is live again.
 */
TsUpdate updateTsFile(const QString &tsPath, const QList<QOrvexTranslatableText> &texts);

#endif
