#include "qorvex.h"

#include "objectitemregistry.h"
#include "propertymarshals.h"
#include "qlayoutwidget.h"
#include "qorvexprivate.h"
#include "xmlnesting.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaProperty>
#include <QSpacerItem>
#include <QStackedWidget>

#include <tinyxml.h>

#include <cstring>

namespace {

// The same file reached under two names (a relative and an absolute path, a symbolic
// link) must count as one when looking for include cycles.
QString fileKey(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// Reads the whole file, or nothing when it is longer than the loader accepts. Devices and
// pipes report no size, so they are read in pieces up to the limit.
bool readBounded(QFile &file, QByteArray &content)
{
    if (!file.isSequential()) {
        if (file.size() > QOrvex::MaxFileSize)
            return false;
        content = file.readAll();
        return true;
    }
    constexpr qint64 chunk = 64 * 1024;
    while (!file.atEnd()) {
        const QByteArray piece = file.read(chunk);
        if (piece.isEmpty())
            break;
        if (content.size() + piece.size() > QOrvex::MaxFileSize)
            return false;
        content += piece;
    }
    return true;
}

} // namespace

QWidget *QOrvex::createFromFile(const QString &path, QWidget *parent)
{
    OrvexLoadContext context;
    return QOrvexPrivate::load(path, parent, context);
}

QWidget *QOrvexPrivate::load(const QString &path, QWidget *parent, OrvexLoadContext &context)
{
    if (!QFile::exists(path))
        return nullptr;

    const QString key = fileKey(path);
    if (context.openFiles.contains(key) || context.openFiles.size() >= QOrvex::MaxIncludeDepth)
        return nullptr;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return nullptr;
    QByteArray content;
    const bool complete = readBounded(file, content);
    file.close();
    if (!complete)
        return nullptr;

    // TinyXML recurses once per level, and so does the builder: measure first.
    const int depthLeft = QOrvex::MaxElementDepth - context.elementDepth;
    if (measureXmlNesting(content.constData(), content.size(), depthLeft).exceeded)
        return nullptr;

    TiXmlDocument document;
    document.Parse(content.constData(), nullptr, TIXML_DEFAULT_ENCODING);
    const TiXmlElement *root = document.RootElement();
    if (!root || std::strcmp(root->Value(), "orvex") != 0)
        return nullptr;
    const TiXmlElement *top = root->FirstChildElement();
    if (!top)
        return nullptr;

    context.openFiles.append(key);
    QWidget *widget = buildElement(top, parent, context);
    context.openFiles.removeLast();
    return widget;
}

QWidget *QOrvexPrivate::buildElement(const TiXmlElement *element, QWidget *parent,
                                     OrvexLoadContext &context)
{
    if (!element)
        return nullptr;

    const QString tag = QString::fromLatin1(element->Value());
    const OrvexWidgetCreator create = OrvexCreatorRegistry::Lookup(tag);
    QWidget *widget = create ? create(parent) : nullptr;
    if (!widget) {
        buildObjectItem(element, parent, context);
        return nullptr;
    }

    applyAttributes(element, widget, context);

    if (auto *container = qobject_cast<QLayoutWidget *>(parent))
        container->addWidget(widget);
    if (auto *stack = qobject_cast<QStackedWidget *>(parent))
        stack->addWidget(widget);
    widget->setParent(parent);

    ++context.elementDepth;
    for (const TiXmlElement *child = element->FirstChildElement(); child;
         child = child->NextSiblingElement())
        buildElement(child, widget, context);
    --context.elementDepth;

    // Margin and spacing reach the layout only now, wherever they stood among the
    // attributes.
    if (auto *container = qobject_cast<QLayoutWidget *>(widget))
        container->doConstruct();
    return widget;
}

void QOrvexPrivate::applyAttributes(const TiXmlElement *element, QObject *object,
                                    OrvexLoadContext &context)
{
    const QMetaObject *meta = object->metaObject();
    for (const TiXmlAttribute *attribute = element->FirstAttribute(); attribute;
         attribute = attribute->Next()) {
        const char *name = attribute->Name();
        if (!name || !*name)
            continue;

        if (std::strcmp(name, "xmlPath") == 0) {
            // An object item is no widget: nothing would own the nested top widget.
            if (!object->isWidgetType())
                continue;
            const QString nested =
                QStringLiteral(":/%1").arg(QString::fromLatin1(attribute->Value()));
            load(nested, static_cast<QWidget *>(object), context);
            continue;
        }

        const int index = meta->indexOfProperty(name);
        if (index < 0)
            continue;
        const QMetaProperty property = meta->property(index);
        int typeId = int(property.type());
        if (typeId == QVariant::UserType)
            typeId = property.userType();

        ObjectPropertyMarshal marshal = OrvexMarshalRegistry::Lookup(typeId);
        if (!marshal.isValid())
            marshal = OrvexMarshals::defaultMarshal();
        property.write(object, marshal.fromString(QString::fromUtf8(attribute->Value())));
    }
}

QObject *QOrvexPrivate::buildObjectItem(const TiXmlElement *element, QWidget *parent,
                                        OrvexLoadContext &context)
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
    if (auto *container = qobject_cast<QLayoutWidget *>(parent)) {
        if (auto *spacer = static_cast<QSpacerItem *>(item->qt_metacast("QSpacerItem")))
            container->addSpacerItem(spacer);
    }

    // Without a parent widget the item has no owner at all and would leak.
    if (!item->parent()) {
        delete item;
        return nullptr;
    }
    return item;
}
