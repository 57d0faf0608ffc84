#include "textproperties.h"

#include <QMetaProperty>
#include <QMetaType>

#include <cstring>

namespace {

// The QString properties of Qt's widgets that a person reads. A host class's QString
// property of the same name counts too: "text" or "title" means the same everywhere.
const char *const textNames[] = {
    "text",
    "title",
    "toolTip",
    "statusTip",
    "whatsThis",
    "placeholderText",
    "windowTitle",
    "windowIconText",
    "accessibleName",
    "accessibleDescription",
    "prefix",
    "suffix",
    "specialValueText",
    "plainText",
    "html",
    "iconText",
};

const char *const itemTextNames[] = {"text", "toolTip", "statusTip", "whatsThis"};

const char *const pageTextNames[] = {"page.title", "page.toolTip"};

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
    return name && contains(textNames, name);
}

bool OrvexTextProperties::isTextProperty(const QMetaProperty &property)
{
    return property.userType() == QMetaType::QString && isTextName(property.name());
}

bool OrvexTextProperties::isItemText(const char *name)
{
    return name && contains(itemTextNames, name);
}

bool OrvexTextProperties::isPageText(const char *name)
{
    return name && contains(pageTextNames, name);
}
