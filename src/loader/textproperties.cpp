/*
 * Decides which property and attribute names carry text for people, by exact lookup in the
 * header's fixed lists and by a marker in the class info of a meta-object chain. isTextProperty()
 * and isWidgetText() combine both sources; the second also accepts page texts, and checks for a
 * QString type only when the name comes from a marker.
 */
#include "textproperties.h"

#include <QByteArray>
#include <QList>
#include <QMetaClassInfo>
#include <QMetaProperty>
#include <QMetaType>
#include <QObject>

#include <cstring>

namespace {

template<typename List>
bool contains(const List &names, const char *name)
{
    for (const char *known : names) {
        if (std::strcmp(known, name) == 0)
            return true;
    }
    return false;
}

} // namespace

bool OrvexTextProperties::isTextName(const char *name)
{
    return name && contains(TextNames, name);
}

bool OrvexTextProperties::isMarkedText(const QMetaObject *meta, const char *name)
{
    for (; meta; meta = meta->superClass()) {
        // classInfoCount() includes inherited entries, so starting at classInfoOffset() reads only
        // this class's own; the bases' entries follow as the outer loop climbs.
        for (int i = meta->classInfoOffset(); i < meta->classInfoCount(); ++i) {
            const QMetaClassInfo info = meta->classInfo(i);
            if (std::strcmp(info.name(), MarkerName) != 0)
                continue;
            // "caption, hint" splits into "caption" and " hint"; trimming below makes both match.
            const QList<QByteArray> names = QByteArray(info.value()).split(',');
            for (const QByteArray &marked : names) {
                if (marked.trimmed() == name)
                    return true;
            }
        }
    }
    return false;
}

bool OrvexTextProperties::isTextProperty(const QMetaProperty &property, const QMetaObject *meta)
{
    return property.userType() == QMetaType::QString &&
           (isTextName(property.name()) || isMarkedText(meta, property.name()));
}

bool OrvexTextProperties::isWidgetText(const char *name, const QObject *object)
{
    if (isTextName(name) || isPageText(name))
        return true;
    if (!object || !isMarkedText(object->metaObject(), name))
        return false;
    // A marker is free text and may name a property the class lacks, which gives index -1.
    const int index = object->metaObject()->indexOfProperty(name);
    return index >= 0 && object->metaObject()->property(index).userType() == QMetaType::QString;
}

bool OrvexTextProperties::isItemTextOf(const char *name, const QObject *)
{
    return isItemText(name);
}

bool OrvexTextProperties::isItemText(const char *name)
{
    return name && contains(ItemTextNames, name);
}

bool OrvexTextProperties::isPageText(const char *name)
{
    return name && contains(PageTextNames, name);
}
