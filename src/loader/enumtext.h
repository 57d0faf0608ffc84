#ifndef ORVEX_ENUMTEXT_H
#define ORVEX_ENUMTEXT_H

#include <QString>

class QMetaEnum;
class QMetaProperty;
class QObject;

namespace OrvexEnumText {

/*!
 * The value that \a text names in \a enumerator, or -1 with *ok false.
 *
 * A key is written as declared ("Horizontal"), after its scope ("Qt::Horizontal",
 * "QSizePolicy::Expanding"), or after its scope and enum, the way Qt 6 code spells scoped
 * enums ("Qt::Orientation::Horizontal", "QSizePolicy::Policy::Expanding"); a scope may be
 * shortened from the left ("QMovieLabel::Key" for "Zent::QMovieLabel"). A flag type takes
 * any number of keys joined by '|', each trimmed ("Qt::AlignLeft | Qt::AlignTop"). A
 * number is no key, and a plain enum's text is not trimmed: Qt's own conversion reads both
 * the same way, and files that relied on it keep their meaning.
 */
int valueOf(const QMetaEnum &enumerator, const QString &text, bool *ok);

/*!
 * Writes the value \a text names to the enum or flag \a property of \a object. Qt 5 and
 * Qt 6 convert text to enums differently inside QMetaProperty::write; the text is read
 * here instead, so both read the same spellings. False when the text names no value or
 * the property refuses it.
 */
bool write(const QMetaProperty &property, QObject *object, const QString &text);

} // namespace OrvexEnumText

#endif
