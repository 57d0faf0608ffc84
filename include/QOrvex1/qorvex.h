#ifndef QORVEX1_QORVEX_H
#define QORVEX1_QORVEX_H

#include "qorvex1_export.h"
#include "qorvexdiagnostic.h"

#include <QByteArray>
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
 * Loading never throws: a file that cannot be used gives null, and an element or attribute
 * that cannot be used is skipped. Whatever was built stays built. What was skipped, and
 * where, is logged as warnings of the category "qorvex.loader", on by default (turned off with
 * QT_LOGGING_RULES="qorvex.loader.warning=false"), unless QOrvexLoadOptions carries a
 * diagnostics list: then it goes to that list only.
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
    //! Most elements one load builds, counted across every file it includes (a file that
    //! includes the next one twice, level after level, doubles its tree each time). The
    //! elements past it are skipped; what was built before stays.
    static constexpr int MaxElementsPerLoad = 50000;
    //! Most child elements of one element; the children past it are skipped. Qt paints
    //! sibling widgets recursively, and some tens of thousands exhaust the stack.
    static constexpr int MaxChildrenPerElement = 10000;
    //! Longest attribute value, in bytes (UTF-8); a longer attribute is skipped.
    static constexpr int MaxAttributeLength = 1024 * 1024;
    //! Deepest HTML nesting of a text edit's "html", which Qt parses as soon as it is set;
    //! a deeper value is skipped. (Other rich text is parsed only when shown: see strict.)
    static constexpr int MaxRichTextDepth = 1000;

    // The tighter limits of a strict load (QOrvexLoadOptions::setStrict()), for files from
    // sources that are not trusted.
    //! MaxElementDepth of a strict load.
    static constexpr int StrictMaxElementDepth = 100;
    //! MaxIncludeDepth of a strict load.
    static constexpr int StrictMaxIncludeDepth = 8;
    //! MaxFileSize of a strict load.
    static constexpr qint64 StrictMaxFileSize = 1024 * 1024;
    //! MaxElementsPerLoad of a strict load.
    static constexpr int StrictMaxElementsPerLoad = 5000;
    //! MaxChildrenPerElement of a strict load.
    static constexpr int StrictMaxChildrenPerElement = 1000;
    //! MaxAttributeLength of a strict load.
    static constexpr int StrictMaxAttributeLength = 64 * 1024;

    /*!
     * Reads the UI file at \a path (a file path or a resource path such as ":/ui/main.xml")
     * and returns its top widget, parented to \a parent. Returns null when the file is
     * missing, unreadable, too large or too deeply nested, declares entities in a document
     * type, has no "orvex" root, or its root has no child element that yields a widget.
     * With a null \a parent the caller owns the result. Before it returns, the polish and
     * layout requests the new widgets posted are delivered, as the event loop would.
     */
    static QWidget *createFromFile(const QString &path, QWidget *parent = nullptr);

    //! As above, recording in \a options what the load skipped and which files it read.
    static QWidget *createFromFile(const QString &path, QWidget *parent,
                                   const QOrvexLoadOptions &options);

    /*!
     * Builds the UI file text \a content, as createFromFile() builds a file's: for text
     * made in memory (converted, generated, downloaded). \a name stands for the file in
     * diagnostics; nested "xmlPath" files are found as from any file. Text longer than
     * MaxFileSize is refused.
     */
    static QWidget *createFromData(const QByteArray &content, const QString &name, QWidget *parent,
                                   const QOrvexLoadOptions &options);

    /*!
     * Fills \a widget, which the program made, from the UI file at \a path, whose top element
     * describes that widget: its attributes become the widget's properties, its layout
     * element the widget's layout, its children the widget's children, as
     * createFromFile() would have built them into a new top widget. So a class derived from
     * QDialog or QMainWindow takes its UI from a file the way uic's setupUi(this) gives it:
     *
     * \code
     * SettingsDialog::SettingsDialog(QWidget *parent) : QDialog(parent)
     * {
     *     QOrvex::loadInto(this, QStringLiteral(":/ui/settings.xml"));
     *     QMetaObject::connectSlotsByName(this); // on_ok_clicked() and the like
     * }
     * \endcode
     *
     * The widget must be of the class the top element names, or derive from it (a
     * SettingsDialog for a QDialog element; the class "class.extends" names counts too);
     * otherwise nothing is loaded, a top-class-mismatch diagnostic says why, and the result
     * is false. The top element's objectName is taken only when the widget has none, as
     * setupUi does. False as well when the file does not load (as createFromFile() gives
     * null) or \a widget is null; true when the widget was filled, whatever the
     * diagnostics say of single elements and attributes. The widget keeps its parent and
     * window flags. The file's own connections ("signal.connect") are made; slots named
     * on_<objectName>_<signal> are not: call QMetaObject::connectSlotsByName().
     */
    static bool loadInto(QWidget *widget, const QString &path,
                         const QOrvexLoadOptions &options = QOrvexLoadOptions());

    //! As loadInto(), from the UI file text \a content; \a name stands for the file in
    //! diagnostics, as in createFromData().
    static bool loadDataInto(QWidget *widget, const QByteArray &content, const QString &name,
                             const QOrvexLoadOptions &options = QOrvexLoadOptions());

    /*!
     * Sets every text of the tree below \a top again from the translators installed now,
     * as a load with QOrvexLoadOptions::setTranslate() set them. The tree does this by itself
     * when \a top receives QEvent::LanguageChange; call it to switch at a moment of your
     * choosing. Returns false when \a top was not built by a load with translate (there
     * is nothing to translate again). Texts of widgets deleted since are skipped, and so
     * is a text that shows something else than the load set (the program or the user
     * changed it).
     */
    static bool retranslate(QWidget *top);

    /*!
     * Connects the slots of \a receiver named on_<objectName>_<signal>, as
     * QMetaObject::connectSlotsByName() does, to the signals of the objects of the tree
     * \a top (\a top itself, its widgets, actions and other child objects), for a receiver
     * that is not the tree's parent: a controller object, a window the tree is no child of.
     * (A tree loaded with the receiver as its parent needs only
     * QMetaObject::connectSlotsByName(receiver).) Each slot is connected to the first signal
     * of that name whose arguments fit, of the first object of that name that has one; a
     * slot that finds none stays unconnected. Returns how many connections were made.
     */
    static int connectSlotsByName(QWidget *top, QObject *receiver);

    /*!
     * Bytes the build plans of loaded files may keep, unless setCacheLimit() says otherwise.
     *
     * The first load of a file keeps its build plan: the parsed document and what decoding
     * and measuring its text found. A later load of the same path builds from the plan, with
     * the same widgets and diagnostics, unless the file changed: a file on disk is checked by
     * one stat (size, times, device and inode) per load, each nested file on its own, and
     * one modified within two seconds before it was read also by its contents; a resource by
     * its data (a resource registered anew under the same path is read anew). Registering or
     * unregistering a creator or a value form drops every plan. A plan takes several times
     * its file's size; cacheSize() is an estimate of the heap blocks they hold.
     */
    static constexpr qint64 DefaultCacheLimit = 32 * 1024 * 1024;

    //! Drops every build plan kept; the next load of each file reads and parses it anew.
    static void clearCache();
    /*!
     * Sets how many bytes the kept build plans may take to \a bytes; the plans used least
     * recently are dropped first to stay within it. Zero switches the cache off.
     */
    static void setCacheLimit(qint64 bytes);
    //! The limit setCacheLimit() set, DefaultCacheLimit before any call.
    static qint64 cacheLimit();
    //! Bytes the kept build plans take now.
    static qint64 cacheSize();

    QOrvex() = delete;
};

#endif
