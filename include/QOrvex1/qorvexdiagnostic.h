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
                          //!< (a text edit's HTML: only that attribute is skipped)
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
        //! One load built its most elements; the rest is skipped.
        LoadBudgetExceeded,
        //! An element has more children than allowed; the rest are skipped.
        TooManyChildren,
        //! An attribute value is longer than allowed; it is skipped.
        ValueTooLong,
        //! The declared encoding is not read; the file is read as UTF-8.
        EncodingNotRead,
        //! A strict load refused what the attribute asks for.
        StrictRefusal,
        //! A "tr.*" attribute that is unknown, or names no text of its element to translate.
        TranslationMisuse,
        //! An action element that cannot be used: an action defined twice in one file, one
        //! that no widget holds, an "action.*" element where it means nothing.
        ActionMisuse,
        //! A "signal.connect" element whose object, signal or slot is missing, whose
        //! arguments do not fit, or that a strict load does not allow; nothing is connected.
        ConnectionFailed,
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

/*!
 * One text of a UI file that a load with QOrvexLoadOptions::translate passes through
 * QCoreApplication::translate(context, source, disambiguation), and where it stands.
 */
struct QOrvexTranslatableText
{
    QString context;        //!< the file's "tr.context", or its name without the suffix
    QString source;         //!< the attribute's text as written
    QString disambiguation; //!< its "tr.comment.NAME", or empty
    QString file;           //!< the file, as the load named it
    int line = 0;           //!< the attribute's line, 1-based
};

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
    /*!
     * Translates every text meant for people (text, title, toolTip, statusTip, whatsThis,
     * placeholderText, windowTitle, item texts, page titles and tips, ...) through
     * QCoreApplication::translate, with the file's context and the attribute's
     * disambiguation, unless the file marks the attribute "tr.notr.NAME". The built tree
     * then translates itself again when its top widget gets a QEvent::LanguageChange (as
     * QCoreApplication::installTranslator sends) or on QOrvex::retranslate(). Off by
     * default: without it no text is translated and nothing is kept for retranslating.
     */
    bool translate = false;
    //! Receives every text the load translates, or would translate if translate were set,
    //! in file order (the texts of nested files too, with their own contexts).
    QList<QOrvexTranslatableText> *texts = nullptr;
    //! When false, this load neither uses nor keeps build plans: every file it reads is read
    //! and parsed anew, and nothing of it stays in the cache (see QOrvex::clearCache()).
    bool useCache = true;
};

#endif
