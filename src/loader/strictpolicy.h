#ifndef ORVEX_STRICTPOLICY_H
#define ORVEX_STRICTPOLICY_H

#include <QString>

class QObject;

/*!
 * What a strict load (QOrvexLoadOptions::strict) lets an attribute do. Qt's rich-text
 * engine recurses into nested markup without a bound, and rich text, style sheets and
 * text browsers read files of their own: a file from an untrusted source gets plain text
 * only and reads nothing outside the resources and the include root.
 */
namespace OrvexStrictPolicy {

enum class Verdict {
    Apply,   //!< set the attribute as usual
    Handled, //!< the policy has set it itself (as plain text)
    Refuse,  //!< skip it; the reason is in the out-parameter
};

//! Makes a new \a object plain-text only: a label's text format becomes Qt::PlainText.
void prepareObject(QObject *object);

//! The verdict on attribute \a name = \a text of \a object; \a includeRoot may be empty.
Verdict screen(QObject *object, const char *name, const QString &text, const QString &includeRoot,
               QString *reason);

//! Whether \a reference (a path or URL) stays inside the resources or \a includeRoot.
bool isTrustedReference(const QString &reference, const QString &includeRoot);

} // namespace OrvexStrictPolicy

#endif
