#ifndef ORVEX_TEXTPROPERTIES_H
#define ORVEX_TEXTPROPERTIES_H

class QMetaProperty;

/*!
 * Which texts of a UI file are meant for people (captions, titles, tips, placeholders),
 * as against names and values a program reads (objectName, styleSheet, inputMask, an
 * item's data). Translation goes through these, and nothing else.
 */
namespace OrvexTextProperties {

//! The QString properties of Qt's widgets that a person reads. A host class's QString
//! property of the same name counts too: "text" or "title" means the same everywhere.
inline constexpr const char *TextNames[] = {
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
};

//! The texts of item elements: not "data", which the program reads.
inline constexpr const char *ItemTextNames[] = {"text", "toolTip", "statusTip", "whatsThis"};

//! The texts of pages.
inline constexpr const char *PageTextNames[] = {"page.title", "page.toolTip"};

//! Whether a property called \a name holds a text for people when it is a QString:
//! text, title, toolTip, statusTip, whatsThis, placeholderText, windowTitle, ...
bool isTextName(const char *name);

//! Whether \a property is a QString property with one of those names.
bool isTextProperty(const QMetaProperty &property);

//! Whether the attribute \a name of an item element ("model.item", ...) is a text for
//! people: text, toolTip, statusTip, whatsThis (not data, which the program reads).
bool isItemText(const char *name);

//! Whether the placement attribute \a name ("page.title", "page.toolTip") is such a text.
bool isPageText(const char *name);

} // namespace OrvexTextProperties

#endif
