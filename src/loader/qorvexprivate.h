#ifndef ORVEX_QORVEXPRIVATE_H
#define ORVEX_QORVEXPRIVATE_H

#include "actionbuilder.h"
#include "buildevents.h"
#include "connectionresolver.h"
#include "loadbudget.h"
#include "metafuncwrapper.h"
#include "qorvexdiagnostic.h"
#include "reading/pathkeys.h"
#include "reading/xmldocument.h"
#include "referenceresolver.h"
#include "strictpolicy.h"
#include "translations.h"

#include <QHash>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>

struct QMetaObject;
struct OrvexBuildPlan;
struct OrvexLayoutSlot;

class QLayoutWidget;
class QObject;
class QWidget;

//! What the options say of translation: -1 nothing (translate once a translator is in
//! use), 0 off, 1 on (qorvexloadoptions.cpp).
int qorvexTranslateSetting(const QOrvexLoadOptions &options);

//! How many header columns and rows the item elements of one widget have made so far.
struct OrvexItemCounts
{
    int headerColumns = 0;
    int rows = 0;
};

//! What one createFromFile call carries down through the files it includes.
class OrvexLoadContext
{
public:
    explicit OrvexLoadContext(const QOrvexLoadOptions &options);

    const QOrvexLoadOptions &options;
    QStringList openFiles;        //!< the files being built, outermost first
    QString currentFile;          //!< the file whose elements are being built, as named
    int elementDepth = 0;         //!< elements open above the one being built, across files
    OrvexReferences references;   //!< ref.* attributes, resolved when the load is built
    OrvexActions actions;         //!< actions used by name, resolved when the load is built
    OrvexConnections connections; //!< signal.connect elements, made when the load is built
    QHash<const QObject *, OrvexItemCounts> itemCounts; //!< per tree or table widget
    //! The layout element the next element is built into (taken by that element).
    OrvexLayoutSlot *layoutSlot = nullptr;
    //! Attributes that wait for their element's children (deferredproperties.h).
    struct DeferredAttribute
    {
        QObject *object;
        OrvexXmlElement element;
        OrvexXmlAttribute attribute;
    };
    QVector<DeferredAttribute> deferred;
    //! Splitter panes' "cell.size", until their splitter's children are all built.
    QHash<QWidget *, int> paneSizes;
    //! The polish and layout requests of the widgets built, taken back as they are built.
    OrvexBuildEvents buildEvents;
    const OrvexLoadLimits limits;

    /*!
     * Whether the load's element budget has room for one more element: the one check of
     * the budget. Once it has none, says so (once per load, at \a where) and returns false.
     */
    bool budgetLeft(OrvexXmlPosition where);
    //! Makes what waits for the whole load: actions used by name, references, connections.
    void resolve();
    //! Counts \a element against the load's budget; false (reported once) once it is spent.
    bool admitElement(OrvexXmlElement element);
    //! Whether the \a index-th (1-based) child element \a child may be built, as far as the
    //! children per element go (the budget is admitElement()'s).
    bool admitChild(int index, OrvexXmlElement child);
    //! Whether the value of \a attribute is short enough to be used.
    bool admitValue(OrvexXmlAttribute attribute);

    //! The canonical path of \a path (links followed), empty when there is no such file;
    //! asked of the file system once per load.
    QString canonicalPath(const QString &path);
    //! One name per file, whatever name it was reached under (a relative or absolute path,
    //! a symbolic link), for finding include cycles.
    QString fileKey(const QString &path);
    //! The file's translation context and the texts translated so far.
    OrvexTranslations translations;

    //! Whether anybody listens: diagnostics cost nothing unless asked for.
    bool reporting() const { return m_reporting; }
    /*!
     * Whether the document must know where its nodes stand: for a caller that collects the
     * diagnostics or the texts. Logged diagnostics find their lines only once there is one
     * (locate()), so that a clean file costs no more than in a load that reports nothing.
     */
    bool needsPositions() const { return options.diagnostics() || options.texts(); }
    //! How many levels the file being built may nest, below the elements open above it.
    int depthLeft() const { return limits.maxElementDepth - elementDepth; }
    void report(QOrvexDiagnostic::Kind kind, int line, int column, const QString &message);
    //! Reports at \a where in the current file, its line and column found first if need be.
    void report(QOrvexDiagnostic::Kind kind, OrvexXmlPosition where, const QString &message);
    /*!
     * \a where, a position in \a file, with its line and column: read from the file's text
     * parsed again with positions (once per file and load) where the plan has none.
     */
    OrvexXmlPosition locate(const QString &file, OrvexXmlPosition where);
    //! createFromData's text, named \a name, for locate().
    void keepText(const QString &name, const QByteArray &text);

    //! Whether the page or entry attribute \a attribute at \a site may be used, with its
    //! text \a text as a strict load shows it (escaped); a refusal is reported. Any text
    //! passes a load that is not strict.
    bool admitStrictly(OrvexStrictPolicy::Site site, OrvexXmlAttribute attribute, QString *text);

    //! Where an attribute goes on objects of one class, and how its text is converted.
    struct PropertyTarget
    {
        int index = -1; //!< -1: the class has no such property
        int typeId = 0;
        ObjectPropertyMarshal marshal;
        //! Whether an attribute of this name is set as a property of its element at once:
        //! it is none of the format's own names and waits for nothing on this class.
        bool plain = false;
        //! The setter of a text property that the class itself declares, called with the
        //! attribute's text where the property system would pass it on unchanged; null
        //! where it must go through the property system.
        void (*setText)(QObject *object, const QString &text) = nullptr;
        //! Whether the property is a text for people, translated where the load translates.
        bool translatable = false;
    };
    //! The target of attribute \a name on objects of class \a meta, looked up once per
    //! process and registry generation.
    PropertyTarget propertyTarget(const QMetaObject *meta, const char *name);

private:
    bool m_reporting;
    QHash<QString, QSharedPointer<const OrvexBuildPlan>> m_located; //!< by file, with positions
    QString m_textName;
    QByteArray m_text;
    int m_elementsBuilt = 0;
    bool m_budgetReported = false;
    PathKeys m_paths;
};

//! The build steps behind QOrvex::createFromFile.
class QOrvexPrivate
{
public:
    //! What every load does once its files are built: references, translations, and the
    //! events the new widgets posted.
    static void finishLoad(QWidget *top, OrvexLoadContext &context);
    //! Loads the file at \a path; with \a into, fills that widget instead of making the top
    //! widget (see fillInto()).
    static QWidget *load(const QString &path, QWidget *parent, OrvexLoadContext &context,
                         QWidget *into = nullptr);
    //! Builds the UI file text \a content, read from the current file of \a context.
    static QWidget *build(QByteArray content, QWidget *parent, OrvexLoadContext &context,
                          QWidget *into = nullptr);
    //! Builds text a program gave (createFromData()), unless it is longer than a file may be.
    static QWidget *buildData(const QByteArray &content, QWidget *parent, OrvexLoadContext &context,
                              QWidget *into = nullptr);
    //! Builds the widgets of \a plan, made from the current file of \a context.
    static QWidget *buildPlan(const OrvexBuildPlan &plan, QWidget *parent,
                              OrvexLoadContext &context, QWidget *into = nullptr);
    static QWidget *buildElement(OrvexXmlElement element, QWidget *parent,
                                 OrvexLoadContext &context);
    //! Builds the children of \a element into \a widget, made from it, and sets what
    //! waited for them (the attributes deferred since \a deferredMark).
    static void buildContents(OrvexXmlElement element, QWidget *widget, int deferredMark,
                              OrvexLoadContext &context);
    //! Gives \a widget, which the program made, what the top element \a element describes:
    //! its attributes, layout and children. Null, reported, when \a widget is not of the
    //! element's class.
    static QWidget *fillInto(OrvexXmlElement element, QWidget *widget, OrvexLoadContext &context);
    static void applyAttributes(OrvexXmlElement element, QObject *object,
                                OrvexLoadContext &context);
    static QObject *buildObjectItem(OrvexXmlElement element, QWidget *parent,
                                    OrvexLoadContext &context, OrvexLayoutSlot *slot = nullptr);
    //! Sets one attribute as the property of its name (or of \a property, when given);
    //! false when it was not set.
    static bool applyProperty(OrvexXmlElement element, OrvexXmlAttribute attribute, QObject *object,
                              OrvexLoadContext &context, const char *property = nullptr);
    //! applyProperty() with the target of the property on the object's class found already.
    static bool applyProperty(OrvexXmlElement element, OrvexXmlAttribute attribute, QObject *object,
                              OrvexLoadContext &context, const char *property,
                              const OrvexLoadContext::PropertyTarget &target);
    //! A layout element gave \a container its layout: construct() must not reset it.
    static void keepLayoutAsBuilt(QLayoutWidget *container);

private:
    static bool readFile(const QString &path, OrvexLoadContext &context, QByteArray &content);
    //! The file "xmlPath=\a value" names below \a root, or empty when it lies outside.
    static QString containedPath(const QString &root, const QString &value,
                                 OrvexLoadContext &context);
    //! Whether a text edit's "html" \a text nests shallowly enough to be parsed.
    static bool admitRichText(QObject *object, const char *name, const QString &text,
                              OrvexLoadContext &context, OrvexXmlPosition where);
    //! Whether a text browser's "source" \a text names a file it can show (reported if not).
    static bool admitSource(QObject *object, const char *name, const QString &text,
                            OrvexLoadContext &context, OrvexXmlPosition where);
    //! Whether a strict load sets attribute \a name = \a text the usual way (reported if not).
    static bool admitStrictly(QObject *object, const char *name, int typeId, const QString &text,
                              OrvexLoadContext &context, OrvexXmlPosition where);
    static void loadNested(const QString &value, QWidget *parent, OrvexLoadContext &context,
                           OrvexXmlPosition where);
};

#endif
