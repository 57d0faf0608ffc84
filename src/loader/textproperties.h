#ifndef ORVEX_TEXTPROPERTIES_H
#define ORVEX_TEXTPROPERTIES_H

class QMetaProperty;
class QObject;
struct QMetaObject;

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
    "subTitle",
    "description",
    "emptyLabel",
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

//! The texts of item elements: not "data", which the program reads.
inline constexpr const char *ItemTextNames[] = {"text", "toolTip", "statusTip", "whatsThis"};

//! The texts of pages.
inline constexpr const char *PageTextNames[] = {"page.title", "page.toolTip"};

//! Whether a property called \a name holds a text for people when it is a QString:
//! text, title, toolTip, statusTip, whatsThis, placeholderText, windowTitle, ...
bool isTextName(const char *name);

//! The class info by which a class marks QString properties of its own as texts for people:
//! Q_CLASSINFO("QOrvexTexts", "caption,hint").
constexpr char MarkerName[] = "QOrvexTexts";

//! Whether a class along \a meta and its bases marks property \a name as a text for people.
bool isMarkedText(const QMetaObject *meta, const char *name);

//! Whether \a property is a QString property with one of those names, or one that the class
//! \a meta (the object's) or a base of it marks (isMarkedText()).
bool isTextProperty(const QMetaProperty &property, const QMetaObject *meta);

//! Whether the attribute \a name of \a object's element is a text a "tr.notr." or
//! "tr.comment." may name: a text name, a page text, or a property the class marks.
bool isWidgetText(const char *name, const QObject *object);

//! Whether the attribute \a name of an item element ("model.item", ...) is a text for
//! people: text, toolTip, statusTip, whatsThis (not data, which the program reads).
bool isItemText(const char *name);
//! isItemText() in the form OrvexTranslations::checkAttributes() asks it.
bool isItemTextOf(const char *name, const QObject *object);

//! Whether the placement attribute \a name ("page.title", "page.toolTip") is such a text.
bool isPageText(const char *name);

} // namespace OrvexTextProperties

#endif
