#ifndef ORVEX_TRANSLATABLE_H
#define ORVEX_TRANSLATABLE_H

#include <QString>

//! The rules UI files and menu files translate by.
namespace OrvexTranslatable {

//! Whether \a text is one for translators: a text with no letter ("1", "2.40", "…") reads
//! the same in every language, and is neither looked up nor listed.
bool hasLetter(const QString &text);

//! The context of a file: \a named (the root's "tr.context") when given, else the file's
//! name without its suffix.
QString context(const QString &named, const QString &path);

} // namespace OrvexTranslatable

#endif
