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
    //! What went wrong, one value per kind of problem.
    enum Kind {
        FileUnreadable,   //!< missing, not openable, a directory, or too large
        NotWellFormed,    //!< the XML parser stopped; what it read before still counts
        NestingTooDeep,   //!< elements nest deeper than the limit; the file is refused
        WrongRoot,        //!< no root element, or not the one expected
        NoTopElement,     //!< the root holds no element to build
        UnknownTag,       //!< no class is registered under the tag; subtree skipped
        NotAWidget,       //!< an object item (a spacer) where a widget is needed
        UnknownProperty,  //!< the attribute names no property; ignored
        ValueRefused,     //!< the property did not take the converted value
        MalformedValue,   //!< the text does not have the form of the property's type
        NestedFileFailed, //!< a nested UI file or submenu file did not load
        IncludeCycle,     //!< a file leads back to one being built; cut off there
        IncludeTooDeep,   //!< too many files inside one another; cut off there
        MissingMenu,      //!< the menu file has no menu of that name, or it holds no items
        UnsafeContent,    //!< entities that expand too far, or markup menu files are read without
        //! A "layout.*", "cell.*" or "page.*" name that is unknown or means nothing where it
        //! stands (a clashing cell, a second layout, ...).
        LayoutMisuse,
        //! A model.* element or attribute where it means nothing; skipped.
        ItemMisuse,
        //! A ref.* attribute that names no widget, the wrong kind of widget or several, or
        //! that stands where it means nothing; the reference is not made.
        UnresolvedReference,
        //! A menu and its submenus reached their entry budget; cut off there.
        TooManyEntries,
    };

    QString file;               //!< the file the problem is in, as the caller named it
    int line = 0;               //!< 1-based line, 0 when the problem has no place in the file
    int column = 0;             //!< 1-based column, 0 when the problem has no place in the file
    Kind kind = FileUnreadable; //!< what went wrong
    QString message;            //!< one line in English that says what and why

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
};

#endif
