#include "qorvex.h"

#include "QGui/qlayoutwidget_p.h"
#include "buildevents.h"
#include "buildplancache.h"
#include "cellattributes.h"
#include "classfallback.h"
#include "containerplacement.h"
#include "creatorcall.h"
#include "deferredproperties.h"
#include "dynamicproperties.h"
#include "enumtext.h"
#include "imagepaths.h"
#include "itembuilder.h"
#include "layoutbuilder.h"
#include "objectitemregistry.h"
#include "propertymarshals.h"
#include "qlayoutwidget.h"
#include "qorvexprivate.h"
#include "reading/boundedread.h"
#include "reading/diagnosticsink.h"
#include "reading/xmlnesting.h"
#include "registrygeneration.h"
#include "richtextnesting.h"
#include "strictpolicy.h"
#include "textproperties.h"
#include "themeicons.h"
#include "uitext.h"
#include "valuerefusal.h"
#include "viewheaders.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGlobalStatic>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QScopeGuard>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QUrl>

#include <cstring>
#include <utility>

namespace {

using Kind = QOrvexDiagnostic::Kind;

QString quoted(const char *text)
{
    return QLatin1Char('"') + QString::fromUtf8(text) + QLatin1Char('"');
}

// A registered creator of \a className returned no widget for \a element, saying \a reason
// (empty: it said nothing).
void reportCreatorFailure(OrvexXmlElement element, const QString &className, const QString &reason,
                          OrvexLoadContext &context)
{
    const QString why = reason.isEmpty() ? QString() : QStringLiteral(": ") + reason.left(500);
    context.report(Kind::CreatorFailed, element,
                   QStringLiteral("the creator of \"%1\" made no widget%2; the element and its "
                                  "children are skipped")
                       .arg(className.left(80), why));
}

QString typeName(const QMetaProperty &property)
{
    return property.isEnumType() ? QString::fromLatin1(property.enumerator().name())
                                 : QString::fromLatin1(property.typeName());
}

QString refusalMessage(const QMetaProperty &property, const QString &value)
{
    QString message = QStringLiteral("property \"%1\" (%2) refused the value \"%3\"")
                          .arg(QLatin1String(property.name()), typeName(property), value.left(60));
    if (property.isEnumType()) {
        const QMetaEnum enumerator = property.enumerator();
        QStringList keys;
        for (int i = 0; i < enumerator.keyCount(); ++i)
            keys << QString::fromLatin1(enumerator.key(i));
        message += QStringLiteral("; write one of %1").arg(keys.join(QStringLiteral(", ")));
    }
    const int typeId = property.userType();
    const QString hint = OrvexMarshals::formHint(typeId);
    if (!hint.isEmpty())
        message += QStringLiteral("; ") + hint;
    return message;
}

QtMessageHandler forwardedHandler = nullptr;

void dropWarnings(QtMsgType type, const QMessageLogContext &where, const QString &message)
{
    if (type != QtWarningMsg && forwardedHandler)
        forwardedHandler(type, where, message);
}

// Writes \a value while Qt's warnings are dropped (the loader's own diagnostic covers them).
bool writeQuietly(const QMetaProperty &property, QObject *object, const QVariant &value)
{
    forwardedHandler = qInstallMessageHandler(&dropWarnings);
    const auto restore = qScopeGuard([] { qInstallMessageHandler(forwardedHandler); });
    return property.write(object, value);
}

} // namespace

OrvexLoadContext::OrvexLoadContext(const QOrvexLoadOptions &loadOptions)
    : options(loadOptions), limits(OrvexLoadLimits::forOptions(loadOptions)),
      m_reporting(loadOptions.diagnostics() || lcOrvexLoader().isWarningEnabled())
{
    // Every load starts here: what a host put into or took out of a registry's hash since
    // the last one must count for this one.
    orvexNoticeRegistryEdits();
    const int translate = qorvexTranslateSetting(loadOptions);
    translations.begin(translate < 0    ? OrvexTranslations::Mode::WhenInUse
                       : translate == 0 ? OrvexTranslations::Mode::Off
                                        : OrvexTranslations::Mode::Always,
                       loadOptions.texts() != nullptr);
}

namespace {

// Calls the setter \a Set of class \a C, as the class's own property code does.
template<class C, void (C::*Set)(const QString &)>
void callTextSetter(QObject *object, const QString &text)
{
    (static_cast<C *>(object)->*Set)(text);
}

// The text properties most attributes set, with the setter the declaring class's property
// code calls for them. A subclass that declares a property of the same name again has its
// own index and is written through the property system.
struct TextSetter
{
    const QMetaObject *declaredIn;
    const char *name;
    void (*set)(QObject *object, const QString &text);
};

const TextSetter textSetters[] = {
    {&QObject::staticMetaObject, "objectName", &callTextSetter<QObject, &QObject::setObjectName>},
    {&QWidget::staticMetaObject, "styleSheet", &callTextSetter<QWidget, &QWidget::setStyleSheet>},
    {&QWidget::staticMetaObject, "toolTip", &callTextSetter<QWidget, &QWidget::setToolTip>},
    {&QWidget::staticMetaObject, "statusTip", &callTextSetter<QWidget, &QWidget::setStatusTip>},
    {&QWidget::staticMetaObject, "whatsThis", &callTextSetter<QWidget, &QWidget::setWhatsThis>},
    {&QWidget::staticMetaObject, "windowTitle", &callTextSetter<QWidget, &QWidget::setWindowTitle>},
    {&QWidget::staticMetaObject, "accessibleName",
     &callTextSetter<QWidget, &QWidget::setAccessibleName>},
    {&QWidget::staticMetaObject, "accessibleDescription",
     &callTextSetter<QWidget, &QWidget::setAccessibleDescription>},
    {&QLabel::staticMetaObject, "text", &callTextSetter<QLabel, &QLabel::setText>},
    {&QAbstractButton::staticMetaObject, "text",
     &callTextSetter<QAbstractButton, &QAbstractButton::setText>},
    {&QLineEdit::staticMetaObject, "text", &callTextSetter<QLineEdit, &QLineEdit::setText>},
    {&QLineEdit::staticMetaObject, "placeholderText",
     &callTextSetter<QLineEdit, &QLineEdit::setPlaceholderText>},
    {&QGroupBox::staticMetaObject, "title", &callTextSetter<QGroupBox, &QGroupBox::setTitle>},
};

// The setter for property \a index of \a meta, when it is a text property of the table and
// its text reaches the property unchanged (the value form of QString is the library's own).
void (*textSetterOf(const QMetaObject *meta, int index, const char *name, int typeId,
                    const ObjectPropertyMarshal &marshal))(QObject *, const QString &)
{
    if (typeId != QMetaType::QString || marshal.fromString != &OrvexMarshals::defaultFromString)
        return nullptr;
    const QMetaObject *declaredIn = meta;
    while (declaredIn && index < declaredIn->propertyOffset())
        declaredIn = declaredIn->superClass();
    for (const TextSetter &setter : textSetters) {
        if (setter.declaredIn == declaredIn && std::strcmp(setter.name, name) == 0)
            return setter.set;
    }
    return nullptr;
}

// Whether applyAttributes() gives an attribute \a name on objects of class \a meta to
// applyProperty() at once: none of the names it reads otherwise, nothing deferred.
bool isPlainAttribute(const QMetaObject *meta, const char *name)
{
    return !OrvexFormatNames::isSchemaMarkup(name) &&
           !OrvexTranslations::isTranslationAttribute(name) &&
           !OrvexReferences::isReference(name) && !OrvexItemBuilder::mayDefer(name) &&
           std::strcmp(name, OrvexFormatNames::IncludeAttribute) != 0 &&
           !OrvexFormatNames::isPlacementAttribute(name) &&
           !OrvexClassFallback::isClassAttribute(name) &&
           !OrvexThemeIcons::isThemeAttribute(name) && !OrvexViewHeaders::isHeaderAttribute(name) &&
           !OrvexDeferredProperties::isDeferred(meta, name);
}

/*
 * The targets of attributes, for the whole process: the same few attributes come back on
 * every element of a class and in every load of a file (a row of a list is loaded once per
 * entry). What a target says comes from the class and the registries, so a change of
 * registry generation empties the table; names that no class has are kept too, so the table
 * is emptied when it reaches its limit rather than grow with the files a host reads.
 *
 * In front of the table, the last target found for each of a few hundred slots, keyed by
 * the class and the address of the name: a kept plan names its attributes from one block
 * of strings, so a later load asks with the same addresses again and is answered without
 * hashing the name. The name itself is compared too, as a block freed since may hold
 * another name at the same address.
 */
class PropertyTargets
{
public:
    using Target = OrvexLoadContext::PropertyTarget;

    Target find(const QMetaObject *meta, const char *name)
    {
        QMutexLocker locker(&m_mutex);
        const quint64 generation = orvexRegistryGeneration();
        if (generation != m_generation || m_targets.size() >= MaxTargets) {
            m_targets.clear();
            for (Recent &recent : m_recent)
                recent = Recent();
            m_generation = generation;
        }
        Recent &recent = m_recent[slotOf(meta, name)];
        if (recent.meta == meta && recent.name == name &&
            std::strcmp(recent.key.constData(), name) == 0)
            return recent.target;
        const Key probe(meta, QByteArray::fromRawData(name, int(std::strlen(name))));
        auto found = m_targets.constFind(probe);
        if (found == m_targets.constEnd())
            found = m_targets.insert(Key(meta, QByteArray(name)), resolve(meta, name));
        recent.meta = meta;
        recent.name = name;
        recent.key = found.key().second;
        recent.target = *found;
        return recent.target;
    }

private:
    using Key = QPair<const QMetaObject *, QByteArray>;
    static constexpr int MaxTargets = 4096;
    static constexpr int RecentSlots = 256;

    struct Recent
    {
        const QMetaObject *meta = nullptr;
        const char *name = nullptr;
        QByteArray key; //!< the name, as the table keeps it
        Target target;
    };

    static int slotOf(const QMetaObject *meta, const char *name)
    {
        quintptr mixed = (quintptr(meta) >> 3) * 0x9E3779B1u + quintptr(name);
        mixed ^= mixed >> 9;
        return int(mixed % RecentSlots);
    }

    static Target resolve(const QMetaObject *meta, const char *name)
    {
        Target target;
        target.plain = isPlainAttribute(meta, name);
        target.index = meta->indexOfProperty(name);
        if (target.index < 0)
            return target;
        const QMetaProperty property = meta->property(target.index);
        // The property's own type id: a built-in one, or the id a host's or the library's
        // registration gave (QMargins); for an enumeration without Q_ENUM it is int.
        target.typeId = property.userType();
        target.marshal = OrvexMarshalRegistry::Lookup(target.typeId);
        if (!target.marshal.isValid())
            target.marshal = OrvexMarshals::defaultMarshal();
        target.translatable = OrvexTextProperties::isTextProperty(property, meta);
        if (property.isWritable())
            target.setText = textSetterOf(meta, target.index, name, target.typeId, target.marshal);
        return target;
    }

    QMutex m_mutex;
    quint64 m_generation = 0;
    QHash<Key, Target> m_targets;
    Recent m_recent[RecentSlots];
};

Q_GLOBAL_STATIC(PropertyTargets, propertyTargets)

} // namespace

void OrvexLoadContext::resolve()
{
    // Actions first: a reference may name an action (ref.defaultAction) in its place.
    actions.resolve(*this);
    references.resolve(*this);
    // Last: a connection may name a button group that references formed.
    connections.resolve(*this);
}

OrvexLoadContext::PropertyTarget OrvexLoadContext::propertyTarget(const QMetaObject *meta,
                                                                  const char *name)
{
    return propertyTargets()->find(meta, name);
}

QString OrvexLoadContext::canonicalPath(const QString &path)
{
    return m_paths.canonicalPath(path);
}

QString OrvexLoadContext::fileKey(const QString &path)
{
    return m_paths.fileKey(path);
}

void OrvexLoadContext::report(Kind kind, int line, int column, const QString &message)
{
    if (!m_reporting)
        return;
    reportDiagnostic(options.diagnostics(),
                     QOrvexDiagnostic(kind, currentFile, line, column, message));
}

bool OrvexLoadContext::admitStrictly(OrvexStrictPolicy::Site site, OrvexXmlAttribute attribute,
                                     QString *text)
{
    if (!options.strict())
        return true;
    QString reason;
    if (OrvexStrictPolicy::screenText(site, attribute.name(), text, options.includeRoot(), &reason))
        return true;
    report(Kind::StrictRefusal, attribute,
           QStringLiteral("attribute \"%1\" is skipped: %2")
               .arg(QString::fromUtf8(attribute.name()), reason));
    return false;
}

void OrvexLoadContext::report(Kind kind, OrvexXmlPosition where, const QString &message)
{
    if (!m_reporting)
        return;
    if (where.unresolved())
        where = locate(currentFile, where);
    report(kind, where.row, where.column, message);
}

OrvexXmlPosition OrvexLoadContext::locate(const QString &file, OrvexXmlPosition where)
{
    if (!where.unresolved())
        return where;
    QSharedPointer<const OrvexBuildPlan> &plan = m_located[file];
    if (!plan) {
        QByteArray text;
        if (file == m_textName && !m_text.isNull()) {
            text = m_text;
        } else {
            FileRead read = readBoundedFile(file, limits.maxFileSize);
            if (!read.ok())
                return where;
            text = std::move(read.content);
        }
        // The same text gives the same nodes in the same order, with their places this time.
        plan = OrvexBuildPlan::make(std::move(text), true, limits.maxElementDepth);
    }
    return plan->document ? plan->document->resolve(where) : where;
}

void OrvexLoadContext::keepText(const QString &name, const QByteArray &text)
{
    m_textName = name;
    m_text = text;
}

// Out-of-class definitions, so that the library holds and exports the limits: a host may
// bind them to references (QTest's data rows do), which needs a definition to link to on
// systems where the host reaches the library's data only through its exports.
constexpr int QOrvex::MaxElementDepth;
constexpr int QOrvex::MaxIncludeDepth;
constexpr qint64 QOrvex::MaxFileSize;
constexpr qint64 QOrvex::MaxImagePixels;
constexpr int QOrvex::MaxGridLines;
constexpr int QOrvex::MaxLayoutItems;
constexpr int QOrvex::MaxElementsPerLoad;
constexpr int QOrvex::MaxChildrenPerElement;
constexpr int QOrvex::MaxAttributeLength;
constexpr int QOrvex::MaxRichTextDepth;
constexpr int QOrvex::StrictMaxElementDepth;
constexpr int QOrvex::StrictMaxIncludeDepth;
constexpr qint64 QOrvex::StrictMaxFileSize;
constexpr int QOrvex::StrictMaxElementsPerLoad;
constexpr int QOrvex::StrictMaxChildrenPerElement;
constexpr int QOrvex::StrictMaxAttributeLength;

QWidget *QOrvex::createFromFile(const QString &path, QWidget *parent)
{
    return createFromFile(path, parent, QOrvexLoadOptions());
}

QWidget *QOrvex::createFromFile(const QString &path, QWidget *parent,
                                const QOrvexLoadOptions &options)
{
    OrvexLoadContext context(options);
    QWidget *top = QOrvexPrivate::load(path, parent, context);
    QOrvexPrivate::finishLoad(top, context);
    return top;
}

void QOrvexPrivate::finishLoad(QWidget *top, OrvexLoadContext &context)
{
    context.resolve();
    context.translations.finish(top);
    context.buildEvents.finishTree(top);
}

bool QOrvexPrivate::readFile(const QString &path, OrvexLoadContext &context, QByteArray &content)
{
    FileRead read = readBoundedFile(path, context.limits.maxFileSize, context.options.filesRead());
    if (!read.ok()) {
        context.report(Kind::FileUnreadable, 0, 0, read.reason);
        return false;
    }
    content = std::move(read.content);
    return true;
}

QWidget *QOrvex::createFromData(const QByteArray &content, const QString &name, QWidget *parent,
                                const QOrvexLoadOptions &options)
{
    OrvexLoadContext context(options);
    context.currentFile = name;
    QWidget *top = QOrvexPrivate::buildData(content, parent, context);
    QOrvexPrivate::finishLoad(top, context);
    return top;
}

QWidget *QOrvexPrivate::buildData(const QByteArray &content, QWidget *parent,
                                  OrvexLoadContext &context, QWidget *into)
{
    const qint64 limit = context.limits.maxFileSize;
    if (content.size() <= limit) {
        if (context.reporting() && !context.needsPositions())
            context.keepText(context.currentFile, content);
        return build(content, parent, context, into);
    }
    context.report(Kind::FileUnreadable, 0, 0,
                   QStringLiteral("longer than %1 bytes; the text is refused").arg(limit));
    return nullptr;
}

bool QOrvex::retranslate(QWidget *top)
{
    OrvexTranslationRecord *record = OrvexTranslationRecord::of(top);
    if (!record)
        return false;
    record->retranslate();
    return true;
}

void QOrvex::clearCache()
{
    OrvexPlanCache::clear();
}

void QOrvex::setCacheLimit(qint64 bytes)
{
    OrvexPlanCache::setLimit(bytes);
}

qint64 QOrvex::cacheLimit()
{
    return OrvexPlanCache::limit();
}

qint64 QOrvex::cacheSize()
{
    return OrvexPlanCache::size();
}

QWidget *QOrvexPrivate::load(const QString &path, QWidget *parent, OrvexLoadContext &context,
                             QWidget *into)
{
    // Diagnostics name the file being built; the including file's name comes back after.
    const auto restoreFile = qScopeGuard(
        [&context, including = context.currentFile] { context.currentFile = including; });
    context.currentFile = path;

    // A file kept as a plan is only stamped, not read: the build below is the same.
    const bool positions = context.needsPositions();
    const int depthLeft = context.depthLeft();
    OrvexPlanCache::Found found;
    if (context.options.useCache() && OrvexPlanCache::enabled())
        found = OrvexPlanCache::find(path, positions, depthLeft, context.limits.maxFileSize);
    if (found.plan) {
        qCDebug(lcOrvexLoader).noquote() << path << "built from its plan";
        if (context.options.filesRead())
            context.options.filesRead()->append(path);
        return buildPlan(*found.plan, parent, context, into);
    }

    QByteArray bytes;
    if (!readFile(path, context, bytes))
        return nullptr;
    qCDebug(lcOrvexLoader).noquote() << path << "read and parsed";
    const auto plan =
        OrvexPlanCache::make(path, found.stamp, std::move(bytes), positions, depthLeft);
    return buildPlan(*plan, parent, context, into);
}

QWidget *QOrvexPrivate::build(QByteArray bytes, QWidget *parent, OrvexLoadContext &context,
                              QWidget *into)
{
    const auto plan =
        OrvexBuildPlan::make(std::move(bytes), context.needsPositions(), context.depthLeft());
    return buildPlan(*plan, parent, context, into);
}

QWidget *QOrvexPrivate::buildPlan(const OrvexBuildPlan &plan, QWidget *parent,
                                  OrvexLoadContext &context, QWidget *into)
{
    const QString path = context.currentFile;
    if (plan.status == UiText::DeclaresSubset) {
        context.report(Kind::UnsafeContent, plan.subsetLine, plan.subsetColumn, plan.note);
        return nullptr;
    }
    if (plan.status == UiText::ReadAsUtf8)
        context.report(Kind::EncodingNotRead, 1, 1, plan.note);

    // The builder recurses once per level: the text was measured first. The elements open in the
    // including files count too; this file's root stands where the element that includes it stands.
    if (plan.nesting.exceeded) {
        context.report(
            Kind::NestingTooDeep, plan.nesting.line, plan.nesting.column,
            QStringLiteral("elements nest deeper than %1 levels (counting the files that "
                           "include this one); the file is refused")
                .arg(context.limits.maxElementDepth));
        return nullptr;
    }

    const OrvexXmlDocument &document = *plan.document;
    if (document.status() == OrvexXmlDocument::Status::NotWellFormed) {
        context.report(Kind::NotWellFormed, document.errorPosition(),
                       QStringLiteral("not well-formed XML: %1; the elements read before this "
                                      "point are built")
                           .arg(document.errorDescription()));
    }
    const OrvexXmlElement root = document.root();
    if (!root) {
        context.report(Kind::WrongRoot, 1, 1, QStringLiteral("no root element"));
        return nullptr;
    }
    if (std::strcmp(root.name(), "orvex") != 0) {
        context.report(
            Kind::WrongRoot, root,
            QStringLiteral("root element is %1, not \"orvex\"").arg(quoted(root.name())));
        return nullptr;
    }
    OrvexXmlElement top = root.firstChild();
    if (!top) {
        context.report(Kind::NoTopElement, root,
                       QStringLiteral("\"orvex\" holds no element to build"));
        return nullptr;
    }

    // Each file translates in its own context; the including file's comes back after.
    const QByteArray includingContext = context.translations.beginFile(root, path, context);
    const auto restoreContext = qScopeGuard(
        [&context, includingContext] { context.translations.endFile(includingContext); });
    context.openFiles.append(context.fileKey(path));
    const int outerScope = context.references.openScope();
    QWidget *widget = into ? fillInto(top, into, context) : buildElement(top, parent, context);
    context.references.closeScope(outerScope, widget);
    context.openFiles.removeLast();
    if (!widget && !into && context.reporting() &&
        OrvexObjectItemRegistry::Lookup(QString::fromLatin1(top.name())))
        context.report(
            Kind::NotAWidget, top,
            QStringLiteral("%1 is no widget: the file has no top widget").arg(quoted(top.name())));
    if (context.reporting()) {
        for (OrvexXmlElement extra = top.nextSibling(); extra; extra = extra.nextSibling())
            context.report(
                Kind::NoTopElement, extra,
                QStringLiteral("only the first element of \"orvex\" is built; %1 is ignored")
                    .arg(quoted(extra.name())));
    }
    return widget;
}

QWidget *QOrvexPrivate::buildElement(OrvexXmlElement element, QWidget *parent,
                                     OrvexLoadContext &context)
{
    // A layout element's child goes into that layout; its own children do not.
    OrvexLayoutSlot *const slot = std::exchange(context.layoutSlot, nullptr);
    if (!element || !context.admitElement(element))
        return nullptr;
    if (OrvexItemBuilder::isItemElement(element)) {
        OrvexItemBuilder::build(element, parent, context);
        return nullptr;
    }
    if (OrvexActions::isActionElement(element)) {
        context.actions.build(element, parent, slot != nullptr, context);
        return nullptr;
    }
    if (OrvexConnections::isConnectionElement(element)) {
        context.connections.record(element, parent, slot != nullptr, context);
        return nullptr;
    }
    // In a widget element it was read with the attributes; anywhere else it sets nothing.
    if (OrvexDynamicProperties::isElement(element)) {
        OrvexDynamicProperties::reportMisplaced(element, context);
        return nullptr;
    }

    const QString tag = QString::fromLatin1(element.name());
    OrvexWidgetCreator create = OrvexCreatorRegistry::Lookup(tag);
    bool reported = false;
    if (!create && !OrvexObjectItemRegistry::Lookup(tag))
        create = OrvexClassFallback::baseCreator(element, context, &reported);
    QString refusal;
    QWidget *widget = create ? OrvexCreatorCall::create(create, parent, &refusal) : nullptr;
    if (!widget) {
        if (buildObjectItem(element, parent, context, slot) || !context.reporting())
            return nullptr;
        if (create)
            reportCreatorFailure(element,
                                 reported ? OrvexClassFallback::extendedClass(element) : tag,
                                 refusal, context);
        else if (!reported && !OrvexObjectItemRegistry::Lookup(tag))
            context.report(Kind::UnknownTag, element,
                           QStringLiteral("no class is registered under %1: the element and its "
                                          "children are skipped")
                               .arg(quoted(element.name())));
        return nullptr;
    }

    const int deferredMark = context.deferred.size();
    applyAttributes(element, widget, context);

    // Parented first: the containers that hold children themselves reparent them.
    widget->setParent(parent);
    if (!OrvexPlacement::placeWidget(element, widget, parent, slot, context)) {
        // What a nested file put into the widget waits for nothing any more.
        OrvexPlacement::finishContainer(widget, context);
        context.deferred.resize(deferredMark);
        delete widget;
        return nullptr;
    }
    buildContents(element, widget, deferredMark, context);
    return widget;
}

void QOrvexPrivate::buildContents(OrvexXmlElement element, QWidget *widget, int deferredMark,
                                  OrvexLoadContext &context)
{
    ++context.elementDepth;
    int index = 0;
    for (OrvexXmlElement child = element.firstChild(); child && context.admitChild(++index, child);
         child = child.nextSibling()) {
        if (OrvexLayouts::isLayoutElement(child))
            OrvexLayouts::buildWidgetLayout(child, widget, context);
        else if (OrvexDynamicProperties::isElement(child)) {
            // Counted as elements are: each one may add a property to the widget.
            if (context.admitElement(child))
                OrvexDynamicProperties::apply(child, widget, context);
        } else
            buildElement(child, widget, context);
    }
    --context.elementDepth;
    OrvexItemBuilder::applyDeferred(element, widget, context);

    OrvexPlacement::finishContainer(widget, context);
    // Margin and spacing reach the layout only now, wherever they stood among the
    // attributes.
    if (auto *container = qobject_cast<QLayoutWidget *>(widget))
        QLayoutWidgetPrivate::doConstruct(container);
    OrvexDeferredProperties::applyFrom(deferredMark, context);
    context.buildEvents.finishElement(widget);
}

void QOrvexPrivate::applyAttributes(OrvexXmlElement element, QObject *object,
                                    OrvexLoadContext &context)
{
    if (context.options.strict())
        OrvexStrictPolicy::prepareObject(object);
    context.translations.checkAttributes(element, object, &OrvexTextProperties::isWidgetText,
                                         context);
    OrvexClassFallback::checkAttributes(element, context);
    const QMetaObject *meta = object->metaObject();
    for (OrvexXmlAttribute attribute = element.firstAttribute(); attribute;
         attribute = attribute.next()) {
        const char *name = attribute.name();
        if (!name || !*name)
            continue;
        // Most attributes are plain properties, told so by their target alone.
        const OrvexLoadContext::PropertyTarget target = context.propertyTarget(meta, name);
        if (target.plain) {
            if (context.admitValue(attribute))
                applyProperty(element, attribute, object, context, nullptr, target);
            continue;
        }
        if (OrvexFormatNames::isSchemaMarkup(name) || !context.admitValue(attribute))
            continue;
        // Read with the attribute they are about (OrvexTranslations::text).
        if (OrvexTranslations::isTranslationAttribute(name))
            continue;
        if (OrvexReferences::isReference(name)) {
            context.references.record(element, attribute, object, context);
            continue;
        }
        if (OrvexItemBuilder::defers(element, name))
            continue;

        if (std::strcmp(name, OrvexFormatNames::IncludeAttribute) == 0) {
            // An object item is no widget: nothing would own the nested top widget.
            if (!object->isWidgetType()) {
                context.report(
                    Kind::NotAWidget, attribute,
                    QStringLiteral("xmlPath on %1 is ignored: only a widget can hold the "
                                   "nested file's top widget")
                        .arg(quoted(element.name())));
                continue;
            }
            loadNested(QString::fromUtf8(attribute.value()), static_cast<QWidget *>(object),
                       context, attribute);
            continue;
        }
        // The format's own names: read where the element is placed or its layout built.
        if (OrvexFormatNames::isPlacementAttribute(name))
            continue;
        if (OrvexClassFallback::isClassAttribute(name))
            continue;
        if (OrvexThemeIcons::isThemeAttribute(name)) {
            OrvexThemeIcons::apply(element, attribute, object, context);
            continue;
        }
        if (OrvexViewHeaders::isHeaderAttribute(name)) {
            OrvexViewHeaders::apply(element, attribute, object, context);
            continue;
        }
        if (OrvexDeferredProperties::isDeferred(object, name)) {
            context.deferred.append({object, element, attribute});
            continue;
        }
        applyProperty(element, attribute, object, context);
    }
}

bool QOrvexPrivate::applyProperty(OrvexXmlElement element, OrvexXmlAttribute attribute,
                                  QObject *object, OrvexLoadContext &context,
                                  const char *propertyName)
{
    const char *name = propertyName ? propertyName : attribute.name();
    return applyProperty(element, attribute, object, context, propertyName,
                         context.propertyTarget(object->metaObject(), name));
}

bool QOrvexPrivate::applyProperty(OrvexXmlElement element, OrvexXmlAttribute attribute,
                                  QObject *object, OrvexLoadContext &context,
                                  const char *propertyName,
                                  const OrvexLoadContext::PropertyTarget &target)
{
    // The commonest text properties take their text as it is: no conversion, no check and
    // nothing to report, unless it is translated or screened.
    if (target.setText && !context.options.strict() &&
        !(target.translatable && context.translations.active())) {
        target.setText(object, QString::fromUtf8(attribute.value()));
        return true;
    }
    const QMetaObject *meta = object->metaObject();
    const char *name = propertyName ? propertyName : attribute.name();
    if (target.index < 0) {
        context.report(Kind::UnknownProperty, attribute,
                       QStringLiteral("%1 has no property %2: the attribute is ignored")
                           .arg(QLatin1String(meta->className()), quoted(name)));
        return false;
    }
    const QMetaProperty property = meta->property(target.index);
    const int typeId = target.typeId;
    const ObjectPropertyMarshal &marshal = target.marshal;
    // An icon that comes from the theme reads this text as its fallback (themeicons.cpp).
    if (typeId == QMetaType::QIcon && !propertyName && OrvexThemeIcons::hasTheme(element, name))
        return false;
    int translated = -1;
    QString text = context.translations.active() && target.translatable
                       ? context.translations.text(element, attribute, context, &translated)
                       : QString::fromUtf8(attribute.value());
    // An image is looked for next to the file that names it first (unless the program reads
    // images itself).
    if ((typeId == QMetaType::QIcon || typeId == QMetaType::QPixmap) &&
        OrvexMarshals::isBuiltinPair(typeId, marshal))
        text = OrvexImagePaths::resolve(text, context.currentFile);
    if (!admitRichText(object, name, text, context, attribute) ||
        !admitSource(object, name, text, context, attribute))
        return false;
    if (context.options.strict() && !admitStrictly(object, name, typeId, text, context, attribute))
        return false;
    const QString problem = context.reporting() && OrvexMarshals::isBuiltinPair(typeId, marshal)
                                ? OrvexMarshals::formProblem(typeId, text)
                                : QString();
    // Enumerators are read here, alike in Qt 5 and 6, unless a host converts the type itself.
    // A malformed value is reported here; Qt's own warning about the fallback it becomes
    // ("Negative sizes") would only repeat it, less clearly.
    const bool enumText =
        property.isEnumType() && marshal.fromString == &OrvexMarshals::defaultFromString;
    const QVariant value = enumText ? QVariant() : marshal.fromString(text);
    QString refusal;
    if (!enumText && OrvexValueRefusal::refused(typeId, marshal, value, &refusal)) {
        context.report(Kind::MalformedValue, attribute,
                       QStringLiteral("%1=\"%2\": %3; the property keeps its value")
                           .arg(QLatin1String(name), text.left(60), refusal));
        return false;
    }
    const bool written = enumText            ? OrvexEnumText::write(property, object, text)
                         : problem.isEmpty() ? property.write(object, value)
                                             : writeQuietly(property, object, value);
    if (written)
        context.translations.bindProperty(translated, object, name);
    if (!context.reporting())
        return written;
    if (!written)
        context.report(Kind::ValueRefused, attribute, refusalMessage(property, text));
    else if (!problem.isEmpty())
        context.report(
            Kind::MalformedValue, attribute,
            QStringLiteral("%1=\"%2\": %3").arg(QLatin1String(name), text.left(60), problem));
    return written;
}

void QOrvexPrivate::keepLayoutAsBuilt(QLayoutWidget *container)
{
    QLayoutWidgetPrivate::get(container)->constructed = true;
}

void QOrvexPrivate::loadNested(const QString &value, QWidget *parent, OrvexLoadContext &context,
                               OrvexXmlPosition where)
{
    // Once the budget is spent, reading more files would be wasted.
    if (!context.budgetLeft(where))
        return;
    QString path = QStringLiteral(":/%1").arg(value);
    const QString root = context.options.includeRoot();
    if (!root.isEmpty()) {
        const QString contained = containedPath(root, value, context);
        if (contained.isEmpty()) {
            context.report(Kind::NestedFileFailed, where,
                           QStringLiteral("xmlPath \"%1\" leads outside %2; not loaded")
                               .arg(value, QDir::cleanPath(QDir(root).absolutePath())));
            return;
        }
        path = contained;
    }

    if (context.openFiles.contains(context.fileKey(path))) {
        context.report(Kind::IncludeCycle, where,
                       QStringLiteral("xmlPath \"%1\": %2 is already being built (an include "
                                      "cycle); cut off here")
                           .arg(value, path));
        return;
    }
    if (context.openFiles.size() >= context.limits.maxIncludeDepth) {
        context.report(
            Kind::IncludeTooDeep, where,
            QStringLiteral("xmlPath \"%1\": more than %2 files inside one another; cut off here")
                .arg(value)
                .arg(context.limits.maxIncludeDepth));
        return;
    }
    if (!QFile::exists(path)) {
        context.report(Kind::NestedFileFailed, where,
                       QStringLiteral("xmlPath \"%1\": there is no %2").arg(value, path));
        return;
    }
    // The nested top widget is a child of the including element: one level further down.
    ++context.elementDepth;
    QWidget *nested = load(path, parent, context);
    --context.elementDepth;
    if (!nested)
        context.report(Kind::NestedFileFailed, where,
                       QStringLiteral("xmlPath \"%1\": %2 did not load").arg(value, path));
}

QString QOrvexPrivate::containedPath(const QString &root, const QString &value,
                                     OrvexLoadContext &context)
{
    // Files on disk stand in for the resources; they must stay below the folder. The text
    // of the path must, and so must the file it really opens once links are followed.
    const QString base = QDir::cleanPath(QDir(root).absolutePath());
    const QString candidate = QDir::cleanPath(base + QLatin1Char('/') + value);
    if (!candidate.startsWith(base + QLatin1Char('/')))
        return QString();
    const QString realBase = context.canonicalPath(base);
    const QString real = context.canonicalPath(candidate);
    if (real.isEmpty() || realBase.isEmpty())
        return candidate; // nothing there (yet): reported as missing by the caller
    if (!real.startsWith(realBase + QLatin1Char('/')))
        return QString();
    return candidate;
}

bool QOrvexPrivate::admitRichText(QObject *object, const char *name, const QString &text,
                                  OrvexLoadContext &context, OrvexXmlPosition where)
{
    // A strict load sets it as plain text; only a text edit parses its HTML at once.
    if (context.options.strict() || std::strcmp(name, "html") != 0 ||
        !qobject_cast<QTextEdit *>(object) ||
        !richTextNestsDeeperThan(text, QOrvex::MaxRichTextDepth))
        return true;
    context.report(Kind::NestingTooDeep, where,
                   QStringLiteral("the HTML of \"html\" nests deeper than %1 levels; the "
                                  "attribute is skipped")
                       .arg(QOrvex::MaxRichTextDepth));
    return false;
}

bool QOrvexPrivate::admitSource(QObject *object, const char *name, const QString &text,
                                OrvexLoadContext &context, OrvexXmlPosition where)
{
    // The browser would refuse such a file itself (see builtincreators.cpp), leaving only
    // Qt's "No document" warning; say here why it stays empty.
    if (std::strcmp(name, "source") != 0 || !qobject_cast<QTextBrowser *>(object))
        return true;
    // "C:/x.html" is a path, though QUrl would take "C" for a scheme.
    const QUrl url(text);
    const QString local = QDir::isAbsolutePath(text) ? text
                          : url.isLocalFile()        ? url.toLocalFile()
                          : url.scheme().isEmpty()   ? url.path()
                                                     : QString();
    if (local.isEmpty() || !QFileInfo::exists(local))
        return true;
    if (!isReadableFile(local)) {
        context.report(Kind::FileUnreadable, where,
                       QStringLiteral("source \"%1\" is not a regular file; the text browser "
                                      "stays empty")
                           .arg(text.left(80)));
        return false;
    }
    if (QFileInfo(local).size() > QOrvex::MaxFileSize) {
        context.report(Kind::FileUnreadable, where,
                       QStringLiteral("source \"%1\" is longer than %2 bytes; the text browser "
                                      "stays empty")
                           .arg(text.left(80))
                           .arg(QOrvex::MaxFileSize));
        return false;
    }
    return true;
}

bool QOrvexPrivate::admitStrictly(QObject *object, const char *name, int typeId,
                                  const QString &text, OrvexLoadContext &context,
                                  OrvexXmlPosition where)
{
    QString reason;
    switch (OrvexStrictPolicy::screen(object, name, typeId, text, context.options.includeRoot(),
                                      &reason)) {
    case OrvexStrictPolicy::Verdict::Apply:
        return true;
    case OrvexStrictPolicy::Verdict::Handled:
        return false;
    case OrvexStrictPolicy::Verdict::Refuse:
        break;
    }
    context.report(
        Kind::StrictRefusal, where,
        QStringLiteral("attribute \"%1\" is skipped: %2").arg(QString::fromUtf8(name), reason));
    return false;
}

QObject *QOrvexPrivate::buildObjectItem(OrvexXmlElement element, QWidget *parent,
                                        OrvexLoadContext &context, OrvexLayoutSlot *slot)
{
    if (!element)
        return nullptr;

    const OrvexObjectItemCreator create =
        OrvexObjectItemRegistry::Lookup(QString::fromLatin1(element.name()));
    QObject *item = create ? create(parent) : nullptr;
    if (!item)
        return nullptr;

    applyAttributes(element, item, context);

    // Every object item is a spacer: the registry is the library's own.
    auto *spacer = static_cast<QSpacerItem *>(item->qt_metacast("QSpacerItem"));
    if (spacer && !OrvexPlacement::placeSpacer(element, spacer, parent, slot, context)) {
        delete item;
        return nullptr;
    }

    // Without a parent widget the item has no owner at all and would leak.
    if (!item->parent()) {
        delete item;
        return nullptr;
    }
    return item;
}
