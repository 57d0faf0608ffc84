#include "textproperties.h"

#include <QMetaProperty>
#include <QMetaType>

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

bool OrvexTextProperties::isTextProperty(const QMetaProperty &property)
{
    return property.userType() == QMetaType::QString && isTextName(property.name());
}

bool OrvexTextProperties::isItemText(const char *name)
{
    return name && contains(ItemTextNames, name);
}

bool OrvexTextProperties::isPageText(const char *name)
{
    return name && contains(PageTextNames, name);
}
