#ifndef QORVEX1_QORVEX_H
#define QORVEX1_QORVEX_H

#include "qorvex1_export.h"
#include "qorvexdiagnostic.h"

#include <QString>

class QWidget;

/*!
 * Builds widget trees from UI files.
 *
 * A UI file is an XML document whose root element is "orvex"; the root's first child
 * element describes the top widget. Every element creates an object of the class its tag
 * names (see OrvexCreatorRegistry), every attribute sets the property of that name, and
 * child elements become children, placed in the parent's box layout or stacked widget.
 * The attribute "xmlPath" loads another UI file from the resource system as a child.
 *
 * Loading never throws and is silent by default: a file that cannot be used gives null, and
 * an element or attribute that cannot be used is skipped. Whatever was built stays built.
 * To learn what was skipped and where, pass QOrvexLoadOptions with a diagnostics list, or
 * enable the logging category "qorvex.loader" (QT_LOGGING_RULES="qorvex.loader.warning=true").
 */
class QORVEX1_EXPORT QOrvex
{
public:
    //! Deepest element nesting a UI file may have, counted across the files it includes
    //! through "xmlPath". A deeper file is refused before it is parsed.
    static constexpr int MaxElementDepth = 1000;
    //! How many files may be open inside one another through "xmlPath".
    static constexpr int MaxIncludeDepth = 32;
    //! Largest UI file read, in bytes; a longer file (or an endless device) is refused.
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;
    //! Most pixels an icon or pixmap named in a UI file may have (256 MB at four bytes a
    //! pixel); a larger image is not decoded and the value is a null icon or pixmap.
    static constexpr qint64 MaxImagePixels = 64 * 1024 * 1024;
    //! Rows, and columns, that a grid or form layout of a UI file may reach: a cell's index
    //! plus its span stays at or below this. A cell past it is a diagnostic and not placed.
    static constexpr int MaxGridLines = 1000;
    //! Most children one layout element ("layout.grid", ...) places; the ones after are
    //! reported and skipped. Placing a grid cell compares it with the cells taken so far.
    static constexpr int MaxLayoutItems = 10000;

    /*!
     * Reads the UI file at \a path (a file path or a resource path such as ":/ui/main.xml")
     * and returns its top widget, parented to \a parent. Returns null when the file is
     * missing, unreadable, too large or too deeply nested, has no "orvex" root, or its root
     * has no child element that yields a widget. With a null \a parent the caller owns the
     * result.
     */
    static QWidget *createFromFile(const QString &path, QWidget *parent = nullptr);

    //! As above, recording in \a options what the load skipped and which files it read.
    static QWidget *createFromFile(const QString &path, QWidget *parent,
                                   const QOrvexLoadOptions &options);

    /*!
     * Sets every text of the tree below \a top again from the translators installed now,
     * as a load with QOrvexLoadOptions::translate set them. The tree does this by itself
     * when \a top receives QEvent::LanguageChange; call it to switch at a moment of your
     * choosing. Returns false when \a top was not built by a load with translate (there
     * is nothing to translate again). Texts of widgets deleted since are skipped, and so
     * is a text that shows something else than the load set (the program or the user
     * changed it).
     */
    static bool retranslate(QWidget *top);

    QOrvex() = delete;
};

#endif
