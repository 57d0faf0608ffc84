#ifndef ORVEX_RICHTEXTNESTING_H
#define ORVEX_RICHTEXTNESTING_H

#include <QString>

/*!
 * Whether the HTML in \a text opens more than \a limit elements inside one another. Qt's
 * HTML reader recurses per level and slows down sharply with depth (50,000 nested bold and
 * italic tags kept a text edit's setHtml busy for more than 30 seconds), and a text edit parses its
 * "html" as soon as it is set, even when never shown.
 *
 * One linear pass; end tags close one level, void elements (br, img, hr, ...) and "/>"
 * none. Elements that HTML closes implicitly (an unclosed <p> or <li>) count as open, so
 * the count errs on the deep side.
 */
bool richTextNestsDeeperThan(const QString &text, int limit);

#endif
