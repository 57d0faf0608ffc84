#ifndef QORVEX1_QORVEXDIAGNOSTIC_H
#define QORVEX1_QORVEXDIAGNOSTIC_H

#include "qorvex1_export.h"

#include <QList>
#include <QMetaType>
#include <QString>

/*!
 * One thing a UI or menu file asked for that the library skipped, cut off or could not use.
 * Positions are 1-based; 0 when the problem has no place in the file (it cannot be read).
 */
struct QORVEX1_EXPORT QOrvexDiagnostic
{
    enum Kind {
        FileUnreadable,     //!< missing, not openable, a directory, or too large
        NotWellFormed,      //!< the XML parser stopped; what it read before still counts
        NestingTooDeep,     //!< elements nest deeper than the limit; the file is refused
                            //!< (a text edit's HTML: only that attribute is skipped)
        WrongRoot,          //!< no root element, or not the one expected
        NoTopElement,       //!< the root holds no element to build
        UnknownTag,         //!< no class is registered under the tag; subtree skipped
        NotAWidget,         //!< an object item (a spacer) where a widget is needed
        UnknownProperty,    //!< the attribute names no property; ignored
        ValueRefused,       //!< the property did not take the converted value
        MalformedValue,     //!< the text does not have the form of the property's type
        NestedFileFailed,   //!< a nested UI file or submenu file did not load
        IncludeCycle,       //!< a file leads back to one being built; cut off there
        IncludeTooDeep,     //!< too many files inside one another; cut off there
        MissingMenu,        //!< the menu file has no menu of that name, or it holds no items
        UnsafeContent,      //!< the file declares entities, which menu files are read without
        LoadBudgetExceeded, //!< one load built its most elements; the rest is skipped
        TooManyChildren,    //!< an element has more children than allowed; the rest skipped
        ValueTooLong,       //!< an attribute value is longer than allowed; it is skipped
        EncodingNotRead,    //!< the declared encoding is not read; the file is read as UTF-8
        StrictRefusal,      //!< a strict load refused what the attribute asks for
    };

    QString file;
    int line = 0;
    int column = 0;
    Kind kind = FileUnreadable;
    QString message;

    //! A short name for the kind, such as "unknown-tag".
    static QString kindName(Kind kind);
    //! "file:line:column: warning: message", the form editors and compilers use.
    QString toString() const;
};

Q_DECLARE_METATYPE(QOrvexDiagnostic)

//! What a load records besides the widgets it builds. Every member is optional.
struct QOrvexLoadOptions
{
    //! Receives one entry for everything skipped, cut off or unusable, in file order.
    QList<QOrvexDiagnostic> *diagnostics = nullptr;
    //! Receives the path of every file read, the given one first, then the nested ones.
    QStringList *filesRead = nullptr;
    //! When set, a nested file "xmlPath=X" is read from this folder (X below it) instead of
    //! the resource ":/X", so that files on disk can be tried before they are compiled in.
    QString includeRoot;
    /*!
     * For files from sources that are not trusted (themes, skins, downloads): the tighter
     * limits QOrvex::Strict*, every text set as plain text (a label's text format is plain
     * and cannot be changed, a text edit's "html" and "markdown" are set as plain text, a
     * tool tip is escaped), and no file read from outside the resources and the include
     * root: nested files, a text browser's source, and url()s in style sheets.
     */
    bool strict = false;
};

#endif
