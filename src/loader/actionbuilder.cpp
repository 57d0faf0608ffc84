#include "actionbuilder.h"

#include "cellattributes.h"
#include "qorvexprivate.h"
#include "textproperties.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMetaEnum>
#include <QSet>
#include <QWidget>

#include <cstring>

using Kind = QOrvexDiagnostic::Kind;

constexpr char OrvexActions::ActionTag[];
constexpr char OrvexActions::GroupTag[];
constexpr char OrvexActions::UseTag[];
constexpr char OrvexActions::SeparatorTag[];
constexpr char OrvexActions::SectionTag[];

namespace {

bool is(const char *name, const char *expected)
{
    return std::strcmp(name, expected) == 0;
}

bool startsWith(const char *name, const char *prefix)
{
    return std::strncmp(name, prefix, std::strlen(prefix)) == 0;
}

QString quoted(const char *text)
{
    return QLatin1Char('"') + QString::fromUtf8(text).left(80) + QLatin1Char('"');
}

bool isActionText(const char *name, const QObject *object)
{
    return OrvexTextProperties::isWidgetText(name, object);
}

// The parts of "Ctrl+S;F2": a ";" right after a "+" or standing alone is the key itself.
QStringList shortcutParts(const QString &text)
{
    QStringList parts;
    QString part;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(';') && !part.trimmed().isEmpty() &&
            !part.endsWith(QLatin1Char('+'))) {
            parts << part.trimmed();
            part.clear();
            continue;
        }
        part += c;
    }
    if (!part.trimmed().isEmpty())
        parts << part.trimmed();
    return parts;
}

bool hasUnknownKey(const QKeySequence &keys)
{
    for (int i = 0; i < keys.count(); ++i) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        if (keys[i].key() == Qt::Key_unknown)
            return true;
#else
        if ((keys[i] & ~int(Qt::KeyboardModifierMask)) == Qt::Key_unknown)
            return true;
#endif
    }
    return false;
}

// Whether \a menu is \a host or holds it through its submenus: using it there would make
// a cycle of menus.
bool holds(QMenu *menu, const QWidget *host)
{
    QVector<QMenu *> open{menu};
    QSet<QMenu *> seen;
    while (!open.isEmpty()) {
        QMenu *next = open.takeLast();
        if (next == host)
            return true;
        if (seen.contains(next))
            continue;
        seen.insert(next);
        for (QAction *action : next->actions()) {
            if (QMenu *sub = action->menu())
                open.append(sub);
        }
    }
    return false;
}

// Where a defined action goes besides its owner: a main window only keeps its actions.
bool addsDefinitions(const QWidget *host)
{
    return !qobject_cast<const QMainWindow *>(host);
}

} // namespace

bool OrvexActions::isActionElement(OrvexXmlElement element)
{
    const char *name = element.name();
    return is(name, ActionTag) || is(name, GroupTag) || startsWith(name, "action.");
}

bool OrvexActions::readShortcuts(const QString &text, QList<QKeySequence> *keys, QString *bad)
{
    keys->clear();
    const QMetaEnum standard = QMetaEnum::fromType<QKeySequence::StandardKey>();
    for (const QString &part : shortcutParts(text)) {
        QString name = part;
        if (name.startsWith(QLatin1String("QKeySequence::")))
            name.remove(0, int(std::strlen("QKeySequence::")));
        if (name.startsWith(QLatin1String("StandardKey::")))
            name.remove(0, int(std::strlen("StandardKey::")));
        bool isStandard = false;
        const int value = standard.keyToValue(name.toLatin1().constData(), &isStandard);
        // Single letters and function keys are keys, not names: "F2" is no StandardKey.
        if (isStandard && value != QKeySequence::UnknownKey) {
            *keys += QKeySequence::keyBindings(QKeySequence::StandardKey(value));
            continue;
        }
        const QKeySequence sequence = QKeySequence::fromString(part, QKeySequence::PortableText);
        if (sequence.isEmpty() || hasUnknownKey(sequence)) {
            *bad = part;
            return false;
        }
        keys->append(sequence);
    }
    return true;
}

void OrvexActions::build(OrvexXmlElement element, QWidget *parent, bool inLayout,
                         OrvexLoadContext &context)
{
    const char *name = element.name();
    if (!parent || inLayout) {
        context.report(
            Kind::ActionMisuse, element,
            parent
                ? QStringLiteral("%1 stands in a layout element, which holds "
                                 "widgets only; give it to the widget instead: "
                                 "the element is skipped")
                      .arg(quoted(name))
                : QStringLiteral("%1 is no widget: the file has no top widget").arg(quoted(name)));
        return;
    }
    if (is(name, ActionTag)) {
        if (QAction *action = buildAction(element, parent, nullptr, context)) {
            if (addsDefinitions(parent))
                parent->addAction(action);
        }
    } else if (is(name, GroupTag)) {
        buildGroup(element, parent, context);
    } else if (is(name, UseTag)) {
        buildUse(element, parent, context);
    } else if (is(name, SeparatorTag) || is(name, SectionTag)) {
        buildSeparator(element, parent, context);
    } else {
        context.report(Kind::ActionMisuse, element,
                       QStringLiteral("unknown element %1 (known are QAction, QActionGroup, "
                                      "action.use, action.separator and action.section): it "
                                      "is skipped")
                           .arg(quoted(name)));
    }
}

void OrvexActions::reportChildren(OrvexXmlElement element, const char *why,
                                  OrvexLoadContext &context)
{
    if (OrvexXmlElement child = element.firstChild())
        context.report(Kind::ActionMisuse, child,
                       QStringLiteral("%1 holds no child elements (%2): %3 and the ones after "
                                      "it are skipped")
                           .arg(quoted(element.name()), QLatin1String(why), quoted(child.name())));
}

void OrvexActions::applyAttributes(OrvexXmlElement element, QAction *action,
                                   OrvexLoadContext &context)
{
    context.translations.checkAttributes(element, action, &isActionText, context);
    OrvexXmlAttribute checked;
    for (OrvexXmlAttribute attribute = element.firstAttribute(); attribute;
         attribute = attribute.next()) {
        const char *name = attribute.name();
        if (!name || !*name || OrvexFormatNames::isSchemaMarkup(name) ||
            !context.admitValue(attribute) || OrvexTranslations::isTranslationAttribute(name))
            continue;
        if (OrvexFormatNames::isDotted(name) || is(name, OrvexFormatNames::IncludeAttribute)) {
            context.report(is(name, "xmlPath") ? Kind::NotAWidget : Kind::ActionMisuse, attribute,
                           QStringLiteral("%1 means nothing on an action: the attribute is "
                                          "ignored")
                               .arg(quoted(name)));
            continue;
        }
        if (is(name, "shortcut")) {
            QList<QKeySequence> keys;
            QString bad;
            const QString text = QString::fromUtf8(attribute.value());
            if (readShortcuts(text, &keys, &bad))
                action->setShortcuts(keys);
            else
                context.report(Kind::MalformedValue, attribute,
                               QStringLiteral("shortcut=\"%1\": \"%2\" is no key sequence (write "
                                              "one such as Ctrl+S or Ctrl+K, Ctrl+C, or a "
                                              "QKeySequence::StandardKey name such as Save; "
                                              "several joined by ;): the attribute is ignored")
                                   .arg(text.left(60), bad.left(60)));
            continue;
        }
        // No property of QAction; Designer writes it as one.
        if (is(name, "data")) {
            action->setData(QString::fromUtf8(attribute.value()));
            continue;
        }
        // A check state waits for "checkable", wherever it stands.
        if (is(name, "checked")) {
            checked = attribute;
            continue;
        }
        QOrvexPrivate::applyProperty(element, attribute, action, context);
    }
    if (checked) {
        if (!action->isCheckable() && std::strcmp(checked.value(), "true") == 0)
            context.report(Kind::ValueRefused, checked,
                           QStringLiteral("checked=\"true\" on an action that is not checkable "
                                          "(checkable=\"true\"): the attribute is ignored"));
        else
            QOrvexPrivate::applyProperty(element, checked, action, context);
    }
}

QAction *OrvexActions::buildAction(OrvexXmlElement element, QWidget *host, QActionGroup *group,
                                   OrvexLoadContext &context)
{
    reportChildren(element, "a menu of an action is a QMenu element beside it", context);
    QObject *owner = group ? static_cast<QObject *>(group) : host;
    auto *action = new QAction(owner);
    applyAttributes(element, action, context);
    const QString name = action->objectName();
    if (!name.isEmpty()) {
        const QPair<int, QString> key(context.references.currentScope(), name);
        const auto first = m_defined.constFind(key);
        if (first != m_defined.constEnd()) {
            context.report(Kind::ActionMisuse, element,
                           QStringLiteral("an action called \"%1\" is defined already (line %2): "
                                          "this one is skipped; use the first by its name")
                               .arg(name.left(80))
                               .arg(first->line));
            delete action;
            return nullptr;
        }
        m_defined.insert(key, Defined{action, element.position().row});
    }
    if (group)
        group->addAction(action);
    return action;
}

void OrvexActions::buildGroup(OrvexXmlElement element, QWidget *host, OrvexLoadContext &context)
{
    auto *group = new QActionGroup(host);
    for (OrvexXmlAttribute attribute = element.firstAttribute(); attribute;
         attribute = attribute.next()) {
        const char *name = attribute.name();
        if (!name || !*name || OrvexFormatNames::isSchemaMarkup(name) ||
            !context.admitValue(attribute))
            continue;
        if (OrvexFormatNames::isDotted(name) || is(name, OrvexFormatNames::IncludeAttribute)) {
            context.report(Kind::ActionMisuse, attribute,
                           QStringLiteral("%1 means nothing on an action group: the attribute "
                                          "is ignored")
                               .arg(quoted(name)));
            continue;
        }
        // QActionGroup::setExclusive is no property; Designer writes it as one.
        if (is(name, "exclusive")) {
            const QByteArray value = QByteArray(attribute.value()).trimmed();
            group->setExclusive(!(value.isEmpty() || value == "false" || value == "0"));
            continue;
        }
        QOrvexPrivate::applyProperty(element, attribute, group, context);
    }
    ++context.elementDepth;
    int index = 0;
    for (OrvexXmlElement child = element.firstChild(); child && context.admitChild(++index, child);
         child = child.nextSibling()) {
        if (!context.admitElement(child))
            break;
        if (!is(child.name(), ActionTag)) {
            context.report(Kind::ActionMisuse, child,
                           QStringLiteral("a QActionGroup holds QAction elements only: %1 is "
                                          "skipped")
                               .arg(quoted(child.name())));
            continue;
        }
        if (QAction *action = buildAction(child, host, group, context)) {
            if (addsDefinitions(host))
                host->addAction(action);
        }
    }
    --context.elementDepth;
}

void OrvexActions::buildUse(OrvexXmlElement element, QWidget *host, OrvexLoadContext &context)
{
    reportChildren(element, "it names an action", context);
    OrvexXmlAttribute nameAttribute;
    for (OrvexXmlAttribute attribute = element.firstAttribute(); attribute;
         attribute = attribute.next()) {
        if (is(attribute.name(), "name"))
            nameAttribute = attribute;
        else if (!OrvexFormatNames::isSchemaMarkup(attribute.name()))
            context.report(Kind::ActionMisuse, attribute,
                           QStringLiteral("action.use takes only \"name\": %1 is ignored (set "
                                          "it on the QAction element)")
                               .arg(quoted(attribute.name())));
    }
    const QString name =
        nameAttribute ? QString::fromUtf8(nameAttribute.value()).trimmed() : QString();
    if (name.isEmpty()) {
        context.report(Kind::UnresolvedReference, element,
                       QStringLiteral("action.use names no action (name=\"...\"): it is "
                                      "skipped"));
        return;
    }
    // Defined before in this file: added now, as code written in this order would.
    const int scope = context.references.currentScope();
    if (QAction *action = ownAction(scope, name)) {
        QMenu *menu = action->menu();
        if (!menu || !holds(menu, host)) {
            host->addAction(action);
            return;
        }
    }
    // Its place among the entries around it: after those the widget has now.
    const OrvexXmlPosition where = nameAttribute.position();
    m_uses.append(Use{host, int(host->actions().size()), name, context.currentFile, where.row,
                      where.column, scope});
}

void OrvexActions::buildSeparator(OrvexXmlElement element, QWidget *host, OrvexLoadContext &context)
{
    const bool section = is(element.name(), SectionTag);
    reportChildren(element, section ? "a section has a text and an icon" : "a separator is a line",
                   context);
    if (!addsDefinitions(host)) {
        context.report(Kind::ActionMisuse, element,
                       QStringLiteral("%1 in a QMainWindow separates nothing: it is skipped")
                           .arg(quoted(element.name())));
        return;
    }
    auto *separator = new QAction(host);
    separator->setSeparator(true);
    if (section) {
        applyAttributes(element, separator, context);
    } else if (OrvexXmlAttribute attribute = element.firstAttribute()) {
        context.report(Kind::ActionMisuse, attribute,
                       QStringLiteral("action.separator takes no attributes: %1 is ignored (an "
                                      "action.section has a text and an icon)")
                           .arg(quoted(attribute.name())));
    }
    host->addAction(separator);
}

QAction *OrvexActions::ownAction(int scope, const QString &name) const
{
    const auto found = m_defined.constFind(qMakePair(scope, name));
    return found == m_defined.constEnd() ? nullptr : found->action.data();
}

void OrvexActions::resolve(OrvexLoadContext &context)
{
    const QString building = context.currentFile;
    // The entries each widget has gained so far, which stand before the later uses' places.
    QHash<const QWidget *, int> inserted;
    for (const Use &use : qAsConst(m_uses)) {
        if (!use.host)
            continue;
        QAction *own = ownAction(use.scope, use.name);
        const QVector<QAction *> found =
            own ? QVector<QAction *>{own} : context.references.findActions(use.scope, use.name);
        QMenu *menu = found.size() == 1 ? found.first()->menu() : nullptr;
        if (found.size() == 1 && !(menu && holds(menu, use.host))) {
            QAction *action = found.first();
            const QList<QAction *> entries = use.host->actions();
            const int place = use.index + inserted.value(use.host);
            // Used twice in one widget, an action moves to its later place.
            if (!entries.contains(action))
                ++inserted[use.host];
            use.host->insertAction(entries.value(place, nullptr), action);
            continue;
        }
        if (!context.reporting())
            continue;
        context.currentFile = use.file;
        if (menu)
            context.report(Kind::ActionMisuse, use.line, use.column,
                           QStringLiteral("the menu \"%1\" cannot be used inside itself: the "
                                          "entry is skipped")
                               .arg(use.name.left(80)));
        else
            context.report(Kind::UnresolvedReference, use.line, use.column,
                           found.isEmpty()
                               ? QStringLiteral("no action or menu is called \"%1\": the entry "
                                                "is skipped")
                                     .arg(use.name.left(80))
                               : QStringLiteral("%1 actions are called \"%2\": the entry is "
                                                "skipped")
                                     .arg(found.size())
                                     .arg(use.name.left(80)));
    }
    context.currentFile = building;
    m_uses.clear();
    m_defined.clear();
}
