#ifndef ORVEX_XMLNESTING_H
#define ORVEX_XMLNESTING_H

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QStringView;
QT_END_NAMESPACE

/*!
 * How deeply the elements of an XML text nest, found by one linear pass that needs no
 * recursion and no memory. The menu reader's parser and the UI builder recurse once per
 * level and would exhaust the stack on deep enough input, so a text is measured before it
 * reaches them.
 *
 * The count errs on the deep side: whatever either parser could take for an element start
 * ("<" and a letter, "_", ":" or a byte above 127) is counted as one, and markup
 * declarations are skipped only up to their first ">". A "<" followed by anything else
 * starts no element in either parser, so random bytes are not taken for deep nesting.
 */
struct XmlNesting
{
    int depth = 0;         //!< deepest nesting seen (all of it, or up to the limit)
    bool exceeded = false; //!< the text nests deeper than the limit
    int line = 0;          //!< 1-based position of the element start that went past it
    int column = 0;
};

//! Measures bytes: UTF-8, or any encoding whose markup characters are single ASCII bytes.
XmlNesting measureXmlNesting(const char *data, qsizetype size, int limit);
//! Measures decoded text, whatever encoding it came in; positions count UTF-16 units.
XmlNesting measureXmlNesting(QStringView text, int limit);

#endif
