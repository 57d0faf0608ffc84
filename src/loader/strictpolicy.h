#ifndef ORVEX_STRICTPOLICY_H
#define ORVEX_STRICTPOLICY_H

#include <QMetaType>
#include <QString>

#include <cstring>

class QObject;
class QMetaProperty;

/*!
 * What a strict load (QOrvexLoadOptions::strict) lets an attribute do. Qt's rich-text
 * engine recurses into nested markup without a bound, and rich text, style sheets, images
 * and text browsers read files of their own: a file from an untrusted source gets plain text
 * only and reads nothing outside the resources and the include root.
 */
namespace OrvexStrictPolicy {

//! Where a strictly screened attribute stands.
enum class Site {
    Property, //!< an attribute that sets a property of the element's object
    Page,     //!< a "page.*" attribute of a tab or tool-box page
    Entry,    //!< an attribute of an item element ("model.item", "model.column", "model.row")
};

//! What a strict load does with such an attribute.
enum class Treatment {
    Plain,          //!< Qt shows it as plain text already; nothing to do
    KeepPlain,      //!< refused: every text format stays Qt::PlainText
    SetAsPlainText, //!< a text edit's html or markdown, set as plain text
    Escape,         //!< rich text, escaped so that it shows as written (tool tips)
    ConfineUrls,    //!< a style sheet: refused when an url() leaves the trusted places
    ConfinePath,    //!< a path or URL: refused unless it is a resource or below the root
};

/*!
 * One place where a strict load turns text plain or confines a path: an attribute \a name
 * (any name when null) at \a site whose property has type \a type (any type when 0).
 */
struct Rule
{
    Site site;
    const char *name;
    int type;
    Treatment treatment;
};

/*!
 * Every such place; the loader decides by this table and nothing else, and the tests walk
 * it with a hostile value for each row. Every text that OrvexTextProperties names has a
 * row, Plain when Qt never reads it as rich text, so that a new text is decided here.
 */
inline constexpr Rule Rules[] = {
    // Properties of the element's object, by name (any type).
    {Site::Property, "textFormat", 0, Treatment::KeepPlain},
    // A wizard shows its pages' titles and subtitles by these.
    {Site::Property, "titleFormat", 0, Treatment::KeepPlain},
    {Site::Property, "subTitleFormat", 0, Treatment::KeepPlain},
    {Site::Property, "html", QMetaType::QString, Treatment::SetAsPlainText},
    {Site::Property, "markdown", QMetaType::QString, Treatment::SetAsPlainText},
    {Site::Property, "toolTip", QMetaType::QString, Treatment::Escape},
    {Site::Property, "whatsThis", QMetaType::QString, Treatment::Escape},
    {Site::Property, "styleSheet", QMetaType::QString, Treatment::ConfineUrls},
    // A label's text is plain by its textFormat (prepareObject()).
    {Site::Property, "text", QMetaType::QString, Treatment::Plain},
    {Site::Property, "title", QMetaType::QString, Treatment::Plain},
    // A wizard page's title and subtitle are plain by its wizard's formats.
    {Site::Property, "subTitle", QMetaType::QString, Treatment::Plain},
    {Site::Property, "description", QMetaType::QString, Treatment::Plain},
    {Site::Property, "emptyLabel", QMetaType::QString, Treatment::Plain},
    {Site::Property, "statusTip", QMetaType::QString, Treatment::Plain},
    {Site::Property, "placeholderText", QMetaType::QString, Treatment::Plain},
    {Site::Property, "windowTitle", QMetaType::QString, Treatment::Plain},
    {Site::Property, "windowIconText", QMetaType::QString, Treatment::Plain},
    {Site::Property, "accessibleName", QMetaType::QString, Treatment::Plain},
    {Site::Property, "accessibleDescription", QMetaType::QString, Treatment::Plain},
    {Site::Property, "prefix", QMetaType::QString, Treatment::Plain},
    {Site::Property, "suffix", QMetaType::QString, Treatment::Plain},
    {Site::Property, "specialValueText", QMetaType::QString, Treatment::Plain},
    {Site::Property, "plainText", QMetaType::QString, Treatment::Plain},
    {Site::Property, "iconText", QMetaType::QString, Treatment::Plain},
    // Properties by type, whatever their name: images are read at once, a URL (a text
    // browser's source) when it is set.
    {Site::Property, nullptr, QMetaType::QIcon, Treatment::ConfinePath},
    {Site::Property, nullptr, QMetaType::QPixmap, Treatment::ConfinePath},
    {Site::Property, nullptr, QMetaType::QUrl, Treatment::ConfinePath},
    // Pages of tab widgets and tool boxes.
    {Site::Page, "page.title", 0, Treatment::Plain},
    {Site::Page, "page.toolTip", 0, Treatment::Escape},
    {Site::Page, "page.icon", 0, Treatment::ConfinePath},
    // Entries of combo boxes, lists, trees (header columns too) and tables.
    {Site::Entry, "text", 0, Treatment::Plain},
    {Site::Entry, "statusTip", 0, Treatment::Plain},
    {Site::Entry, "toolTip", 0, Treatment::Escape},
    {Site::Entry, "whatsThis", 0, Treatment::Escape},
    {Site::Entry, "icon", 0, Treatment::ConfinePath},
};

//! The row for attribute \a name of type \a type at \a site, or null: a row with a name
//! matches that name, one without matches by type alone.
inline const Rule *ruleFor(Site site, const char *name, int type = 0)
{
    for (const Rule &rule : Rules) {
        if (rule.site != site)
            continue;
        if (rule.name
                ? std::strcmp(rule.name, name) == 0 && (!rule.type || !type || rule.type == type)
                : rule.type == type)
            return &rule;
    }
    return nullptr;
}

enum class Verdict {
    Apply,   //!< set the attribute as usual (with the text \a shown when one is given back)
    Handled, //!< the policy has set it itself (as plain text)
    Refuse,  //!< skip it; the reason is in the out-parameter
};

//! Makes a new \a object plain-text only: a label's text format, a wizard's title and
//! subtitle formats become Qt::PlainText.
void prepareObject(QObject *object);

//! The verdict on property attribute \a name = \a text of \a object, whose property has
//! type \a type; \a includeRoot may be empty.
Verdict screen(QObject *object, const char *name, int type, const QString &text,
               const QString &includeRoot, QString *reason);

/*!
 * The text of the page or entry attribute \a name = \a text at \a site as a strict load
 * uses it: escaped rich text, or the text as it is. Returns false, with \a reason, when
 * the attribute is refused.
 */
bool screenText(Site site, const char *name, QString *text, const QString &includeRoot,
                QString *reason);

//! Whether \a reference (a path or URL) stays inside the resources or \a includeRoot.
bool isTrustedReference(const QString &reference, const QString &includeRoot);

} // namespace OrvexStrictPolicy

#endif
