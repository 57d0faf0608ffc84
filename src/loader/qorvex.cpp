#include "qorvex.h"

#include "QGui/qlayoutwidget_p.h"
#include "boundedread.h"
#include "cellattributes.h"
#include "containerplacement.h"
#include "deferredproperties.h"
#include "enumtext.h"
#include "itembuilder.h"
#include "layoutbuilder.h"
#include "loaderlogging.h"
#include "objectitemregistry.h"
#include "propertymarshals.h"
#include "qlayoutwidget.h"
#include "qorvexprivate.h"
#include "xmlnesting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QScopeGuard>
#include <QSpacerItem>

#include <tinyxml.h>

#include <cstring>
#include <utility>

namespace {

using Kind = QOrvexDiagnostic::Kind;

// The same file reached under two names (a relative and an absolute path, a symbolic
// link) must count as one when looking for include cycles.
QString fileKey(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

QString quoted(const char *text)
{
    return QLatin1Char('"') + QString::fromUtf8(text) + QLatin1Char('"');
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

} // namespace

OrvexLoadContext::OrvexLoadContext(const QOrvexLoadOptions &loadOptions)
    : options(loadOptions),
      m_reporting(loadOptions.diagnostics || lcOrvexLoader().isWarningEnabled())
{}

OrvexLoadContext::PropertyTarget OrvexLoadContext::propertyTarget(const QMetaObject *meta,
                                                                  const char *name)
{
    // The same few attributes come back on every element of a class: look each up once.
    const PropertyKey probe(meta, QByteArray::fromRawData(name, int(std::strlen(name))));
    auto found = m_properties.constFind(probe);
    if (found != m_properties.constEnd())
        return *found;

    PropertyTarget target;
    target.index = meta->indexOfProperty(name);
    if (target.index >= 0) {
        const QMetaProperty property = meta->property(target.index);
        // The property's own type id: a built-in one, or the id a host's or the library's
        // registration gave (QMargins); for an enumeration without Q_ENUM it is int.
        target.typeId = property.userType();
        target.marshal = OrvexMarshalRegistry::Lookup(target.typeId);
        if (!target.marshal.isValid())
            target.marshal = OrvexMarshals::defaultMarshal();
    }
    return *m_properties.insert(PropertyKey(meta, QByteArray(name)), target);
}

void OrvexLoadContext::report(Kind kind, int line, int column, const QString &message)
{
    if (!m_reporting)
        return;
    QOrvexDiagnostic diagnostic;
    diagnostic.file = currentFile;
    diagnostic.line = line;
    diagnostic.column = column;
    diagnostic.kind = kind;
    diagnostic.message = message;
    reportDiagnostic(options.diagnostics, diagnostic);
}

void OrvexLoadContext::report(Kind kind, const TiXmlBase *where, const QString &message)
{
    report(kind, where ? where->Row() : 0, where ? where->Column() : 0, message);
}

// Out-of-class definitions, so that the library holds and exports the limits: a host may
// bind them to references (QTest's data rows do), which needs a definition to link to on
// systems where the host reaches the library's data only through its exports.
constexpr int QOrvex::MaxElementDepth;
constexpr int QOrvex::MaxIncludeDepth;
constexpr qint64 QOrvex::MaxFileSize;

QWidget *QOrvex::createFromFile(const QString &path, QWidget *parent)
{
    return createFromFile(path, parent, QOrvexLoadOptions());
}

QWidget *QOrvex::createFromFile(const QString &path, QWidget *parent,
                                const QOrvexLoadOptions &options)
{
    OrvexLoadContext context(options);
    QWidget *top = QOrvexPrivate::load(path, parent, context);
    context.references.resolve(context);
    return top;
}

QWidget *QOrvexPrivate::load(const QString &path, QWidget *parent, OrvexLoadContext &context)
{
    // Diagnostics name the file being built; the including file's name comes back after.
    const auto restoreFile = qScopeGuard(
        [&context, including = context.currentFile] { context.currentFile = including; });
    context.currentFile = path;

    if (!QFile::exists(path)) {
        context.report(Kind::FileUnreadable, 0, 0, QStringLiteral("no such file"));
        return nullptr;
    }
    if (!isReadableFile(path)) {
        context.report(Kind::FileUnreadable, 0, 0, QStringLiteral("not a regular file"));
        return nullptr;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        context.report(Kind::FileUnreadable, 0, 0,
                       QStringLiteral("cannot be opened: %1").arg(file.errorString()));
        return nullptr;
    }
    if (context.options.filesRead)
        context.options.filesRead->append(path);
    QByteArray content;
    const bool complete = readAllBounded(file, QOrvex::MaxFileSize, content);
    file.close();
    if (!complete) {
        context.report(
            Kind::FileUnreadable, 0, 0,
            QStringLiteral("longer than %1 bytes; the file is refused").arg(QOrvex::MaxFileSize));
        return nullptr;
    }

    // TinyXML recurses once per level, and so does the builder: measure first.
    const int depthLeft = QOrvex::MaxElementDepth - context.elementDepth;
    const XmlNesting nesting = measureXmlNesting(content.constData(), content.size(), depthLeft);
    if (nesting.exceeded) {
        context.report(
            Kind::NestingTooDeep, nesting.line, nesting.column,
            QStringLiteral("elements nest deeper than %1 levels (counting the files that "
                           "include this one); the file is refused")
                .arg(QOrvex::MaxElementDepth));
        return nullptr;
    }

    TiXmlDocument document;
    // Positions only serve diagnostics; tracking them costs a good part of the parse.
    // With them, columns count characters, as editors do.
    document.SetTabSize(context.reporting() ? 1 : 0);
    document.Parse(content.constData(), nullptr, TIXML_DEFAULT_ENCODING);
    // An empty document is reported below as having no root element.
    if (document.Error() && document.ErrorId() != TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY) {
        context.report(Kind::NotWellFormed, document.ErrorRow(), document.ErrorCol(),
                       QStringLiteral("not well-formed XML: %1; the elements read before this "
                                      "point are built")
                           .arg(QString::fromLatin1(document.ErrorDesc())));
    }
    const TiXmlElement *root = document.RootElement();
    if (!root) {
        context.report(Kind::WrongRoot, 1, 1, QStringLiteral("no root element"));
        return nullptr;
    }
    if (std::strcmp(root->Value(), "orvex") != 0) {
        context.report(
            Kind::WrongRoot, root,
            QStringLiteral("root element is %1, not \"orvex\"").arg(quoted(root->Value())));
        return nullptr;
    }
    const TiXmlElement *top = root->FirstChildElement();
    if (!top) {
        context.report(Kind::NoTopElement, root,
                       QStringLiteral("\"orvex\" holds no element to build"));
        return nullptr;
    }

    context.openFiles.append(fileKey(path));
    const int outerScope = context.references.openScope();
    QWidget *widget = buildElement(top, parent, context);
    context.references.closeScope(outerScope, widget);
    context.openFiles.removeLast();
    if (!widget && context.reporting() &&
        OrvexObjectItemRegistry::Lookup(QString::fromLatin1(top->Value())))
        context.report(Kind::NotAWidget, top,
                       QStringLiteral("%1 is no widget: the file has no top widget")
                           .arg(quoted(top->Value())));
    if (context.reporting()) {
        for (const TiXmlElement *extra = top->NextSiblingElement(); extra;
             extra = extra->NextSiblingElement())
            context.report(
                Kind::NoTopElement, extra,
                QStringLiteral("only the first element of \"orvex\" is built; %1 is ignored")
                    .arg(quoted(extra->Value())));
    }
    return widget;
}

QWidget *QOrvexPrivate::buildElement(const TiXmlElement *element, QWidget *parent,
                                     OrvexLoadContext &context)
{
    // A layout element's child goes into that layout; its own children do not.
    OrvexLayoutSlot *const slot = std::exchange(context.layoutSlot, nullptr);
    if (!element)
        return nullptr;
    if (OrvexItemBuilder::isItemElement(element)) {
        OrvexItemBuilder::build(element, parent, context);
        return nullptr;
    }

    const QString tag = QString::fromLatin1(element->Value());
    const OrvexWidgetCreator create = OrvexCreatorRegistry::Lookup(tag);
    QWidget *widget = create ? create(parent) : nullptr;
    if (!widget) {
        if (!buildObjectItem(element, parent, context, slot) && context.reporting() &&
            !OrvexObjectItemRegistry::Lookup(tag))
            context.report(Kind::UnknownTag, element,
                           QStringLiteral("no class is registered under %1: the element and its "
                                          "children are skipped")
                               .arg(quoted(element->Value())));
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

    ++context.elementDepth;
    for (const TiXmlElement *child = element->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        if (OrvexLayouts::isLayoutElement(child))
            OrvexLayouts::buildWidgetLayout(child, widget, context);
        else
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
    return widget;
}

void QOrvexPrivate::applyAttributes(const TiXmlElement *element, QObject *object,
                                    OrvexLoadContext &context)
{
    for (const TiXmlAttribute *attribute = element->FirstAttribute(); attribute;
         attribute = attribute->Next()) {
        const char *name = attribute->Name();
        if (!name || !*name)
            continue;
        if (OrvexReferences::isReference(name)) {
            context.references.record(element, attribute, object, context);
            continue;
        }
        if (OrvexItemBuilder::defers(element, name))
            continue;

        if (std::strcmp(name, "xmlPath") == 0) {
            // An object item is no widget: nothing would own the nested top widget.
            if (!object->isWidgetType()) {
                context.report(
                    Kind::NotAWidget, attribute,
                    QStringLiteral("xmlPath on %1 is ignored: only a widget can hold the "
                                   "nested file's top widget")
                        .arg(quoted(element->Value())));
                continue;
            }
            loadNested(QString::fromLatin1(attribute->Value()), static_cast<QWidget *>(object),
                       context, attribute);
            continue;
        }
        // The format's own names: read where the element is placed or its layout built.
        if (OrvexFormatNames::isPlacementAttribute(name))
            continue;
        if (OrvexDeferredProperties::isDeferred(object, name)) {
            context.deferred.append({object, element, attribute});
            continue;
        }
        applyProperty(element, attribute, object, context);
    }
}

bool QOrvexPrivate::applyProperty(const TiXmlElement *, const TiXmlAttribute *attribute,
                                  QObject *object, OrvexLoadContext &context)
{
    const QMetaObject *meta = object->metaObject();
    const char *name = attribute->Name();
    const OrvexLoadContext::PropertyTarget target = context.propertyTarget(meta, name);
    if (target.index < 0) {
        context.report(Kind::UnknownProperty, attribute,
                       QStringLiteral("%1 has no property %2: the attribute is ignored")
                           .arg(QLatin1String(meta->className()), quoted(name)));
        return false;
    }
    const QMetaProperty property = meta->property(target.index);
    const int typeId = target.typeId;
    const ObjectPropertyMarshal &marshal = target.marshal;
    const QString text = QString::fromUtf8(attribute->Value());
    // Enumerators are read here, alike in Qt 5 and 6, unless a host converts the type itself.
    const bool written =
        property.isEnumType() && marshal.fromString == &OrvexMarshals::defaultFromString
            ? OrvexEnumText::write(property, object, text)
            : property.write(object, marshal.fromString(text));
    if (!context.reporting())
        return written;
    if (!written) {
        context.report(Kind::ValueRefused, attribute, refusalMessage(property, text));
    } else if (OrvexMarshals::isBuiltinPair(typeId, marshal)) {
        const QString problem = OrvexMarshals::formProblem(typeId, text);
        if (!problem.isEmpty())
            context.report(
                Kind::MalformedValue, attribute,
                QStringLiteral("%1=\"%2\": %3").arg(QLatin1String(name), text.left(60), problem));
    }
    return written;
}

void QOrvexPrivate::keepLayoutAsBuilt(QLayoutWidget *container)
{
    QLayoutWidgetPrivate::get(container)->constructed = true;
}

void QOrvexPrivate::loadNested(const QString &value, QWidget *parent, OrvexLoadContext &context,
                               const TiXmlBase *where)
{
    QString path = QStringLiteral(":/%1").arg(value);
    const QString root = context.options.includeRoot;
    if (!root.isEmpty()) {
        // Files on disk stand in for the resources; they must stay below the folder.
        const QString base = QDir::cleanPath(QDir(root).absolutePath());
        const QString candidate = QDir::cleanPath(base + QLatin1Char('/') + value);
        if (!candidate.startsWith(base + QLatin1Char('/'))) {
            context.report(
                Kind::NestedFileFailed, where,
                QStringLiteral("xmlPath \"%1\" leads outside %2; not loaded").arg(value, base));
            return;
        }
        path = candidate;
    }

    if (context.openFiles.contains(fileKey(path))) {
        context.report(Kind::IncludeCycle, where,
                       QStringLiteral("xmlPath \"%1\": %2 is already being built (an include "
                                      "cycle); cut off here")
                           .arg(value, path));
        return;
    }
    if (context.openFiles.size() >= QOrvex::MaxIncludeDepth) {
        context.report(
            Kind::IncludeTooDeep, where,
            QStringLiteral("xmlPath \"%1\": more than %2 files inside one another; cut off here")
                .arg(value)
                .arg(QOrvex::MaxIncludeDepth));
        return;
    }
    if (!QFile::exists(path)) {
        context.report(Kind::NestedFileFailed, where,
                       QStringLiteral("xmlPath \"%1\": there is no %2").arg(value, path));
        return;
    }
    if (!load(path, parent, context))
        context.report(Kind::NestedFileFailed, where,
                       QStringLiteral("xmlPath \"%1\": %2 did not load").arg(value, path));
}

QObject *QOrvexPrivate::buildObjectItem(const TiXmlElement *element, QWidget *parent,
                                        OrvexLoadContext &context, OrvexLayoutSlot *slot)
{
    if (!element)
        return nullptr;

    const OrvexObjectItemCreator create =
        OrvexObjectItemRegistry::Lookup(QString::fromLatin1(element->Value()));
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
