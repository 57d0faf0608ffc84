#ifndef QORVEX1_QORVEXDIAGNOSTIC_H
#define QORVEX1_QORVEXDIAGNOSTIC_H

#include "qorvex1_export.h"

#include <QList>
#include <QMetaType>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>

class QOrvexDiagnosticPrivate;
class QObject;
class QOrvexLoadOptionsPrivate;
class QOrvexTranslatableTextPrivate;

/*!
 * One thing a UI or menu file asked for that the library skipped, cut off or could not use.
 * Positions are 1-based; 0 when the problem has no place in the file (it cannot be read).
 *
 * A value class with implicitly shared data, as Qt's own: copies are cheap, and fields
 * added in later versions change neither its size nor its layout.
 */
class QORVEX1_EXPORT QOrvexDiagnostic
{
public:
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
        //! The element's class is registered nowhere; it is built as the class its
        //! "class.extends" names, with the properties that class has.
        BaseClassBuilt,
        //! QOrvex::loadInto(): the file's top element describes a class the widget to fill is
        //! not; nothing is loaded into it.
        TopClassMismatch,
        //! An action element that cannot be used: an action defined twice in one file, one
        //! that no widget holds, an "action.*" element where it means nothing.
        ActionMisuse,
        //! A "signal.connect" element whose object, signal or slot is missing, whose
        //! arguments do not fit, or that a strict load does not allow; nothing is connected.
        ConnectionFailed,
        //! A class is registered under the tag, but its creator made no widget (it failed, or
        //! refused with a reason: orvexRefuseWidget()); the element and its children are
        //! skipped.
        CreatorFailed,
    };

    //! An empty diagnostic: no file, line and column 0, kind FileUnreadable, no message.
    QOrvexDiagnostic();
    //! A diagnostic of \a kind at \a line and \a column of \a file, saying \a message.
    QOrvexDiagnostic(Kind kind, const QString &file, int line, int column, const QString &message);
    //! A copy of \a other; it shares \a other's data until one of them is changed.
    QOrvexDiagnostic(const QOrvexDiagnostic &other);
    //! As the copy: the data of \a other is shared, and \a other stays as it was.
    QOrvexDiagnostic(QOrvexDiagnostic &&other) noexcept;
    //! Makes this a copy of \a other.
    QOrvexDiagnostic &operator=(const QOrvexDiagnostic &other);
    //! Takes the data of \a other, which gets this one's in exchange.
    QOrvexDiagnostic &operator=(QOrvexDiagnostic &&other) noexcept
    {
        swap(other);
        return *this;
    }
    //! Destroys the diagnostic.
    ~QOrvexDiagnostic();
    //! Exchanges the data of this diagnostic and \a other.
    void swap(QOrvexDiagnostic &other) noexcept { d.swap(other.d); }

    //! Whether both have the same kind, file, line, column and message.
    bool operator==(const QOrvexDiagnostic &other) const;
    //! Whether the two differ in any field.
    bool operator!=(const QOrvexDiagnostic &other) const { return !(*this == other); }

    //! The file the problem is in, as the caller named it; empty by default.
    QString file() const;
    //! Sets the file the problem is in to \a file.
    void setFile(const QString &file);
    //! The 1-based line, 0 when the problem has no place in the file (the default).
    int line() const;
    //! Sets the 1-based line to \a line (0: no place in the file).
    void setLine(int line);
    //! The 1-based column, 0 when the problem has no place in the file (the default).
    int column() const;
    //! Sets the 1-based column to \a column (0: no place in the file).
    void setColumn(int column);
    //! What went wrong; FileUnreadable by default.
    Kind kind() const;
    //! Sets what went wrong to \a kind.
    void setKind(Kind kind);
    //! One line in English that says what and why; empty by default.
    QString message() const;
    //! Sets the line that says what and why to \a message.
    void setMessage(const QString &message);

    //! A short name for the kind, such as "unknown-tag".
    static QString kindName(Kind kind);
    //! "file:line:column: warning: message [kind-name]", the form editors and compilers use.
    QString toString() const;

private:
    QSharedDataPointer<QOrvexDiagnosticPrivate> d;
};

Q_DECLARE_SHARED(QOrvexDiagnostic)
Q_DECLARE_METATYPE(QOrvexDiagnostic)

/*!
 * One text of a UI file that a load with QOrvexLoadOptions::translate() passes through
 * QCoreApplication::translate(context, source, disambiguation), and where it stands.
 *
 * A value class with implicitly shared data, like QOrvexDiagnostic.
 */
class QORVEX1_EXPORT QOrvexTranslatableText
{
public:
    //! An empty text: every string empty, line 0.
    QOrvexTranslatableText();
    //! A copy of \a other; it shares \a other's data until one of them is changed.
    QOrvexTranslatableText(const QOrvexTranslatableText &other);
    //! As the copy: the data of \a other is shared, and \a other stays as it was.
    QOrvexTranslatableText(QOrvexTranslatableText &&other) noexcept;
    //! Makes this a copy of \a other.
    QOrvexTranslatableText &operator=(const QOrvexTranslatableText &other);
    //! Takes the data of \a other, which gets this one's in exchange.
    QOrvexTranslatableText &operator=(QOrvexTranslatableText &&other) noexcept
    {
        swap(other);
        return *this;
    }
    //! Destroys the text.
    ~QOrvexTranslatableText();
    //! Exchanges the data of this text and \a other.
    void swap(QOrvexTranslatableText &other) noexcept { d.swap(other.d); }

    //! Whether both have the same context, source, disambiguation, file and line.
    bool operator==(const QOrvexTranslatableText &other) const;
    //! Whether the two differ in any field.
    bool operator!=(const QOrvexTranslatableText &other) const { return !(*this == other); }

    //! The file's "tr.context", or its name without the suffix.
    QString context() const;
    //! Sets the translation context to \a context.
    void setContext(const QString &context);
    //! The attribute's text as written.
    QString source() const;
    //! Sets the text as written to \a source.
    void setSource(const QString &source);
    //! The attribute's "tr.comment.NAME", or empty.
    QString disambiguation() const;
    //! Sets the disambiguation to \a disambiguation.
    void setDisambiguation(const QString &disambiguation);
    //! The file, as the load named it.
    QString file() const;
    //! Sets the file to \a file.
    void setFile(const QString &file);
    //! The attribute's line, 1-based; 0 by default.
    int line() const;
    //! Sets the attribute's line to \a line.
    void setLine(int line);

private:
    QSharedDataPointer<QOrvexTranslatableTextPrivate> d;
};

Q_DECLARE_SHARED(QOrvexTranslatableText)
Q_DECLARE_METATYPE(QOrvexTranslatableText)

/*!
 * What a load records besides the widgets it builds, and how it reads its files. Every
 * option is optional; a default-constructed QOrvexLoadOptions loads as
 * QOrvex::createFromFile(path, parent) does.
 *
 * A value class with implicitly shared data, as Qt's QNetworkRequest: options added in
 * later versions change neither its size nor its layout, so a host built against an older
 * header keeps working with a newer library.
 *
 * \code
 * QList<QOrvexDiagnostic> diagnostics;
 * QOrvexLoadOptions options;
 * options.setDiagnostics(&diagnostics);
 * options.setStrict(true);
 * QWidget *form = QOrvex::createFromFile(path, parent, options);
 * for (const QOrvexDiagnostic &diagnostic : diagnostics)
 *     qWarning().noquote() << diagnostic.toString();
 * \endcode
 */
class QORVEX1_EXPORT QOrvexLoadOptions
{
public:
    //! The default options: nothing recorded, no include root, not strict, translation once
    //! a translator is in use, the cache used.
    QOrvexLoadOptions();
    //! A copy of \a other; it shares \a other's data until one of them is changed.
    QOrvexLoadOptions(const QOrvexLoadOptions &other);
    //! As the copy: the data of \a other is shared, and \a other stays as it was.
    QOrvexLoadOptions(QOrvexLoadOptions &&other) noexcept;
    //! Makes this a copy of \a other.
    QOrvexLoadOptions &operator=(const QOrvexLoadOptions &other);
    //! Takes the options of \a other, which gets this one's in exchange.
    QOrvexLoadOptions &operator=(QOrvexLoadOptions &&other) noexcept
    {
        swap(other);
        return *this;
    }
    //! Destroys the options (not the lists they point to).
    ~QOrvexLoadOptions();
    //! Exchanges the options of this object and \a other.
    void swap(QOrvexLoadOptions &other) noexcept { d.swap(other.d); }

    //! The list that receives one entry for everything skipped, cut off or unusable, in
    //! file order; null (the default) when nobody collects them.
    QList<QOrvexDiagnostic> *diagnostics() const;
    //! Appends the load's diagnostics to \a diagnostics (null: none are collected, and they
    //! are logged to "qorvex.loader" instead). The list is the caller's and must outlive the
    //! load.
    void setDiagnostics(QList<QOrvexDiagnostic> *diagnostics);

    //! The list that receives the path of every file read, the given one first, then the
    //! nested ones; null by default.
    QStringList *filesRead() const;
    //! Appends the path of every file read to \a filesRead (null: none are recorded).
    void setFilesRead(QStringList *filesRead);

    //! The folder nested files are read from instead of the resources; empty by default.
    QString includeRoot() const;
    //! When \a includeRoot is not empty, a nested file "xmlPath=X" is read from this folder
    //! (X below it) instead of the resource ":/X", so that files on disk can be tried before
    //! they are compiled in.
    void setIncludeRoot(const QString &includeRoot);

    //! Whether the load is strict; false by default.
    bool strict() const;
    /*!
     * With \a strict, for files from sources that are not trusted (themes, skins,
     * downloads): the tighter limits QOrvex::Strict*, every text set as plain text (a
     * label's text format is plain and cannot be changed, a text edit's "html" and
     * "markdown" are set as plain text, a tool tip is escaped), and no file read from
     * outside the resources and the include root: nested files, a text browser's source,
     * and url()s in style sheets.
     */
    void setStrict(bool strict);

    //! Whether the load translates its texts; true by default, as QUiLoader does (see
    //! setTranslate() for what the default costs).
    bool translate() const;
    /*!
     * With \a translate, every text meant for people (text, title, toolTip, statusTip,
     * whatsThis, placeholderText, windowTitle, item texts, page titles and tips, ...) is
     * translated through QCoreApplication::translate, with the file's context and the
     * attribute's disambiguation, unless the file marks the attribute "tr.notr.NAME". The
     * built tree then translates itself again when its top widget gets a
     * QEvent::LanguageChange (as QCoreApplication::installTranslator sends) or on
     * QOrvex::retranslate(). With false no text is translated and nothing is kept for
     * retranslating.
     *
     * Without a call, a load translates once a translator is in use: when a translator
     * has been installed in the program before the load (QCoreApplication::installTranslator),
     * it translates and keeps its texts as with true; until then it builds the texts as
     * written and adds nothing to the tree, so that a program that installs no translator
     * pays nothing for it. A program that installs its translator only after loading a
     * tree, and wants that tree translated then, calls setTranslate(true).
     */
    void setTranslate(bool translate);

    //! The list that receives the load's translatable texts; null by default.
    QList<QOrvexTranslatableText> *texts() const;
    //! Appends to \a texts every text the load translates, or would translate if
    //! translate() were set, in file order (the texts of nested files too, with their own
    //! contexts). Null: none are recorded.
    void setTexts(QList<QOrvexTranslatableText> *texts);

    //! Whether the load uses and keeps build plans; true by default.
    bool useCache() const;
    //! When \a useCache is false, the load neither uses nor keeps build plans: every file it
    //! reads is read and parsed anew, and nothing of it stays in the cache (see
    //! QOrvex::clearCache()).
    void setUseCache(bool useCache);

    //! The host's object whose slots and signals a file's connections may name; null (the
    //! default) when there is none.
    QObject *receiver() const;
    /*!
     * Lets the file's connections ("signal.connect") name \a receiver, an object of the host
     * outside the loaded tree (a controller, the application window), by its objectName: a
     * receiver name that no object of the load has is then this object's, when its
     * objectName is that name. Only its slots and signals can be connected to, never its
     * properties or other methods; a strict load connects to it as to the file's own
     * objects. The options keep a guarded pointer: a receiver deleted before the load is no
     * receiver. Null: none.
     */
    void setReceiver(QObject *receiver);

private:
    friend int qorvexTranslateSetting(const QOrvexLoadOptions &options);
    QSharedDataPointer<QOrvexLoadOptionsPrivate> d;
};

Q_DECLARE_SHARED(QOrvexLoadOptions)

#endif
