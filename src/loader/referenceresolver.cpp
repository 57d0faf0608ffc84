/*
 * Turns name references written as attributes into live links between built objects. While files
 * are built, record() checks an attribute against a static table and queues it with the current
 * scope number, and openScope() and closeScope() bracket a file so that m_scopes forms chains from
 * inner to outer files. resolve() later walks the queue, looks names up outwards along those
 * chains and makes the link or reports why not, with button groups last. Lookups fill name tables
 * per root widget, which resolve() empties together with the queue.
 */
#include "referenceresolver.h"

#include "qorvexprivate.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QToolButton>

#include <cstring>
#include <iterator>

namespace {

using Kind = QOrvexDiagnostic::Kind;

// isReference() takes sizeof of this, so it has to stay an array: for a pointer, sizeof would give
// the pointer's size instead of the length.
const char ReferencePrefix[] = "ref.";

// In the order of OrvexReferences::Type.
const OrvexReferences::Name referenceNames[] = {
    {"ref.buddy", "QLabel"},
    {"ref.tabOrder", "QWidget"},
    {"ref.group", "QAbstractButton"},
    {"ref.defaultButton", "QDialog"},
    {"ref.defaultAction", "QToolButton"},
};

// Parallel to referenceNames: entry n tells why row n's class check failed, so a new reference
// type needs a row at the same position in both tables.
const char *const misplacedReasons[] = {
    "only a QLabel has a buddy",
    "only a widget can give a tab order",
    "only a button joins a button group",
    "only a QDialog has a default button",
    "only a QToolButton has a default action",
};

// Keeps the first 80 characters only, so that a very long value cannot flood a message.
QString quoted(const QString &text)
{
    return QLatin1Char('"') + text.left(80) + QLatin1Char('"');
}

QString className(const QObject *object)
{
    return QString::fromLatin1(object->metaObject()->className());
}

// The nearest widget that holds all of \a members.
QWidget *commonAncestor(const QVector<QAbstractButton *> &members)
{
    // Starts at the first member's parent and climbs until each member in turn is held. A parent's
    // tree contains its child's, so one pass is enough: with buttons in boxes A and B of one
    // dialog, the walk goes from A to the dialog and stays there. The list must not be empty.
    QWidget *ancestor = members.first()->parentWidget();
    for (QAbstractButton *member : members) {
        while (ancestor && !ancestor->isAncestorOf(member))
            ancestor = ancestor->parentWidget();
    }
    // The climb ends at null when no widget holds all members, as when they are in different
    // windows; the first member then owns the group, so that it still has a parent to delete it.
    return ancestor ? ancestor : members.first();
}

} // namespace

QVector<OrvexReferences::Name> OrvexReferences::names()
{
    return QVector<Name>(std::begin(referenceNames), std::end(referenceNames));
}

// Tests the prefix alone: "ref.other" passes as well, and record() then reports it as unknown.
bool OrvexReferences::isReference(const char *name)
{
    return std::strncmp(name, ReferencePrefix, sizeof(ReferencePrefix) - 1) == 0;
}

void OrvexReferences::record(OrvexXmlElement element, OrvexXmlAttribute attribute, QObject *object,
                             OrvexLoadContext &context)
{
    const char *name = attribute.name();
    const QString value = QString::fromUtf8(attribute.value()).trimmed();
    // File, position and scope are noted now, because the context and m_current have moved on by
    // the time resolve() runs. Type::Buddy only fills the field until the lookup below has found
    // the real type.
    Pending pending{Type::Buddy,          object,   value, context.currentFile,
                    attribute.position(), m_current};

    // The row index doubles as the Type value: "ref.group" stops at 2, which is Type::Group, while
    // an unknown name runs on to 5, the size of the table.
    int type = 0;
    while (type < int(std::size(referenceNames)) &&
           std::strcmp(name, referenceNames[type].name) != 0)
        ++type;
    if (type == int(std::size(referenceNames))) {
        context.report(Kind::UnresolvedReference, attribute,
                       QStringLiteral("%1 is no reference (they are ref.buddy, ref.tabOrder, "
                                      "ref.group, ref.defaultButton and ref.defaultAction): it "
                                      "is ignored")
                           .arg(quoted(QString::fromUtf8(name))));
        return;
    }
    pending.type = Type(type);
    // resolve() and formGroups() static_cast the source without a check of their own and rely on
    // this one. inherits() accepts subclasses, so a QPushButton may join a group.
    const QString misplaced = object->inherits(referenceNames[type].className)
                                  ? QString()
                                  : QString::fromLatin1(misplacedReasons[type]);
    if (!misplaced.isEmpty()) {
        context.report(Kind::UnresolvedReference, attribute,
                       QStringLiteral("%1 on %2 is ignored: %3")
                           .arg(QString::fromUtf8(name), quoted(QString::fromUtf8(element.name())),
                                misplaced));
        return;
    }
    // An empty name must not reach find(), whose table also holds unnamed widgets under the empty
    // string. The value is trimmed, so blanks alone end here too.
    if (value.isEmpty()) {
        context.report(
            Kind::UnresolvedReference, attribute,
            QStringLiteral("%1 names nothing: it is ignored").arg(QString::fromUtf8(name)));
        return;
    }
    m_pending.append(pending);
}

int OrvexReferences::openScope()
{
    const int outer = m_current;
    // Scopes are appended and not removed, so the number kept in a Pending stays valid after its
    // file is closed. The first file gets scope 0 with outer -1; a file opened inside it gets 1
    // with outer 0.
    m_scopes.append(Scope{nullptr, outer});
    m_current = m_scopes.size() - 1;
    return outer;
}

void OrvexReferences::closeScope(int outer, QWidget *root)
{
    // The root goes in while m_current still names the scope being closed. Calls must therefore
    // nest: an inner file is closed before the one around it.
    m_scopes[m_current].root = root;
    m_current = outer;
}

// Stops at the nearest scope that has the name at all, even twice: a duplicate in an inner file is
// not settled by a single match further out.
QVector<QWidget *> OrvexReferences::find(int scope, const QString &name)
{
    for (; scope >= 0; scope = m_scopes.at(scope).outer) {
        // Null when the scope is not closed yet or its root has been deleted since; the search
        // then goes on outwards.
        const QWidget *root = m_scopes.at(scope).root;
        if (!root)
            continue;
        // The table is built at the first lookup under this root and then reused, so a widget
        // renamed or added afterwards is not seen until resolve() clears the caches.
        auto names = m_names.find(root);
        if (names == m_names.end()) {
            names = m_names.insert(root, {});
            // findChildren() searches the whole tree below the root but leaves out the root
            // itself, so it is entered separately.
            names->insert(root->objectName(), const_cast<QWidget *>(root));
            for (QWidget *widget : root->findChildren<QWidget *>())
                names->insert(widget->objectName(), widget);
        }
        const QList<QWidget *> found = names->values(name);
        if (!found.isEmpty())
            return QVector<QWidget *>(found.cbegin(), found.cend());
    }
    return {};
}

QVector<QAction *> OrvexReferences::findActions(int scope, const QString &name)
{
    for (; scope >= 0; scope = m_scopes.at(scope).outer) {
        const QWidget *root = m_scopes.at(scope).root;
        if (!root)
            continue;
        auto names = m_actions.find(root);
        if (names == m_actions.end()) {
            // Unlike in find(), unnamed entries stay out, so an empty name finds nothing. An
            // action and a menu with the same name count as two matches.
            names = m_actions.insert(root, {});
            for (QAction *action : root->findChildren<QAction *>()) {
                if (!action->objectName().isEmpty())
                    names->insert(action->objectName(), action);
            }
            // A menu is used by its name as Designer's <addaction> uses it.
            for (QMenu *menu : root->findChildren<QMenu *>()) {
                if (!menu->objectName().isEmpty())
                    names->insert(menu->objectName(), menu->menuAction());
            }
        }
        const QList<QAction *> found = names->values(name);
        if (!found.isEmpty())
            return QVector<QAction *>(found.cbegin(), found.cend());
    }
    return {};
}

// Works like findActions(), but a menu is entered as the QMenu itself, not as its menuAction(),
// and the root can be found too.
QVector<QObject *> OrvexReferences::findObjects(int scope, const QString &name)
{
    for (; scope >= 0; scope = m_scopes.at(scope).outer) {
        const QWidget *root = m_scopes.at(scope).root;
        if (!root)
            continue;
        auto names = m_objects.find(root);
        if (names == m_objects.end()) {
            names = m_objects.insert(root, {});
            names->insert(root->objectName(), const_cast<QWidget *>(root));
            for (QObject *object : root->findChildren<QObject *>()) {
                if (!object->objectName().isEmpty())
                    names->insert(object->objectName(), object);
            }
        }
        const QList<QObject *> found = names->values(name);
        if (!found.isEmpty())
            return QVector<QObject *>(found.cbegin(), found.cend());
    }
    return {};
}

void OrvexReferences::report(const Pending &pending, const QString &message,
                             OrvexLoadContext &context)
{
    if (!context.reporting())
        return;
    // The message concerns the file the reference stands in, which need not be the context's
    // current one, so currentFile is swapped for the call and then put back.
    const QString building = context.currentFile;
    context.currentFile = pending.file;
    context.report(Kind::UnresolvedReference, pending.where, message);
    context.currentFile = building;
}

QWidget *OrvexReferences::findOne(const Pending &pending, const QString &name,
                                  OrvexLoadContext &context)
{
    const QVector<QWidget *> found = find(pending.scope, name);
    if (found.size() == 1)
        return found.first();
    // In the message for duplicates the count is filled in before the name: a name containing "%1"
    // would otherwise be taken for a place marker by the next arg().
    if (found.isEmpty())
        report(pending, QStringLiteral("no widget is called %1").arg(quoted(name)), context);
    else
        report(pending,
               QStringLiteral("%1 widgets are called %2: the reference is not made")
                   .arg(found.size())
                   .arg(quoted(name)),
               context);
    return nullptr;
}

void OrvexReferences::resolve(OrvexLoadContext &context)
{
    for (const Pending &pending : qAsConst(m_pending)) {
        // The source may have been deleted since it was recorded; its reference is then dropped
        // without a message.
        if (!pending.source)
            continue;
        switch (pending.type) {
        case Type::Buddy:
            if (QWidget *buddy = findOne(pending, pending.value, context))
                static_cast<QLabel *>(pending.source.data())->setBuddy(buddy);
            break;
        case Type::TabOrder:
            resolveTabOrder(pending, context);
            break;
        case Type::DefaultButton: {
            QWidget *target = findOne(pending, pending.value, context);
            auto *dialog = static_cast<QDialog *>(pending.source.data());
            // qobject_cast passes null through, so a target that findOne() has already reported
            // matches neither branch below and is not reported twice.
            auto *button = qobject_cast<QPushButton *>(target);
            if (button && dialog->isAncestorOf(button))
                button->setDefault(true);
            else if (target)
                report(pending,
                       QStringLiteral("%1 is a %2 %3; a default button is a QPushButton inside "
                                      "the dialog")
                           .arg(quoted(pending.value), className(target),
                                dialog->isAncestorOf(target) ? QStringLiteral("in the dialog")
                                                             : QStringLiteral("outside it")),
                       context);
            break;
        }
        case Type::DefaultAction: {
            // findActions() reports nothing itself, so both failures, none and several, are worded
            // here.
            const QVector<QAction *> found = findActions(pending.scope, pending.value);
            if (found.size() == 1)
                static_cast<QToolButton *>(pending.source.data())->setDefaultAction(found.first());
            else
                report(pending,
                       found.isEmpty()
                           ? QStringLiteral("no action is called %1").arg(quoted(pending.value))
                           : QStringLiteral("%1 actions are called %2: the "
                                            "reference is not made")
                                 .arg(found.size())
                                 .arg(quoted(pending.value)),
                       context);
            break;
        }
        case Type::Group:
            break; // below, once every member is known
        }
    }
    // Reads the group entries from m_pending, so it must run before the queue is cleared. The
    // caches go as well, since they hold raw pointers to this load's objects.
    formGroups();
    m_pending.clear();
    m_names.clear();
    m_actions.clear();
    m_objects.clear();
}

void OrvexReferences::resolveTabOrder(const Pending &pending, OrvexLoadContext &context)
{
    // The usable widgets are collected first and linked afterwards, so a bad name drops out and
    // its neighbours are joined: "a,x,c" without an x links a to c.
    QVector<QWidget *> chain;
    QSet<QWidget *> inChain;
    const QStringList names = pending.value.split(QLatin1Char(','));
    for (const QString &untrimmed : names) {
        const QString name = untrimmed.trimmed();
        if (name.isEmpty()) {
            report(pending, QStringLiteral("an empty name in the tab order is skipped"), context);
            continue;
        }
        QWidget *widget = findOne(pending, name, context);
        if (!widget)
            continue;
        if (inChain.contains(widget)) {
            report(pending,
                   QStringLiteral("%1 stands twice in the tab order; its first place counts")
                       .arg(quoted(name)),
                   context);
            continue;
        }
        // Qt links widgets of one window only, and warns about the others.
        if (!chain.isEmpty() && chain.first()->window() != widget->window()) {
            report(pending,
                   QStringLiteral("%1 is in another window than %2: it is left out of the tab "
                                  "order")
                       .arg(quoted(name), quoted(chain.first()->objectName())),
                   context);
            continue;
        }
        // The first widget to get here fixes the window that the later ones must share.
        chain.append(widget);
        inChain.insert(widget);
    }
    // The pairs overlap and go front to back, as setTabOrder() needs: a, b, c gives (a, b), then
    // (b, c). A chain of fewer than two widgets links nothing.
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

void OrvexReferences::formGroups()
{
    // Members by scope and group name, in document order.
    using Key = QPair<int, QString>;
    // The vector keeps the order of first appearance, which a hash would lose; index gives a key's
    // place in it. Buttons a, b, c naming "x", "y", "x" give "x" with a and c at 0, and "y" with b
    // at 1.
    QVector<QPair<QString, QVector<QAbstractButton *>>> groups;
    QHash<Key, int> index;
    for (const Pending &pending : qAsConst(m_pending)) {
        if (pending.type != Type::Group || !pending.source)
            continue;
        auto *button = static_cast<QAbstractButton *>(pending.source.data());
        // With the scope in the key, two files that both name "choice" get a group each.
        const Key key(pending.scope, pending.value);
        const auto found = index.constFind(key);
        if (found != index.constEnd()) {
            groups[*found].second.append(button);
            continue;
        }
        // The size is read before the append, so it is the place the new group is about to take.
        index.insert(key, groups.size());
        groups.append({pending.value, {button}});
    }
    for (const auto &entry : qAsConst(groups)) {
        // Its parent owns the group; a QButtonGroup is exclusive unless told otherwise.
        auto *group = new QButtonGroup(commonAncestor(entry.second));
        group->setObjectName(entry.first);
        for (QAbstractButton *button : entry.second)
            group->addButton(button);
    }
}
