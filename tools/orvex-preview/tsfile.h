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
    QString warning;  //!< something the caller should know, such as a language ignored
};

//! The languages a .ts file is for, as lupdate's -target-language and -source-language.
struct TsLanguages
{
    QString target; //!< empty: from a "_de"-style file name, as lupdate guesses it
    QString source; //!< empty: "en"
};

//! The language lupdate takes \a tsPath to be for ("app_de.ts" is "de_DE"); empty when
//! the name says none.
QString languageOfTsFileName(const QString &tsPath);

//! Whether a .ts location names a file of this library's (a UI or menu file, or a
//! resource): the messages lupdate does not extract, and --extract-strings looks after.
bool isUiFileLocation(const QString &file);

/*!
 * Writes \a texts into the Qt Linguist file \a tsPath, as lupdate does for sources: a
 * message per context, text and disambiguation, with the file (relative to the .ts file)
 * and line of every place it stands. An existing file keeps its language, its
 * translations and translator comments; a message no UI file has any more is kept
 * as type "vanished" when it was translated, "obsolete" when its translation was
 * unfinished, and dropped when it had none; one that comes back is live again.
 *
 * The file is shared with lupdate: messages whose places are all in other files (a
 * program's C++ sources), or that have no place, are lupdate's and stay as they are. The
 * TS element gets "language" and "sourcelanguage" when it has none (\a languages).
 */
TsUpdate updateTsFile(const QString &tsPath, const QList<QOrvexTranslatableText> &texts,
                      const TsLanguages &languages = TsLanguages());

#endif
