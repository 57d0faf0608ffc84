/*
 * Turns connections written as text into Qt connections, in two phases. While the widgets are
 * being built, record() checks the shape of an element and stores its texts, positions and scope
 * in m_pending; resolve() later walks that list, and connect() finds both objects, looks the
 * signatures up in their meta objects and connects them. resolve() has to come after the objects
 * exist and have their names, because nothing is looked up earlier. connectSlotsByName() stands
 * apart: it uses none of this state and matches slot names against object names.
 */
#include "connectionresolver.h"

#include "cellattributes.h"
#include "qorvex.h"
#include "qorvexprivate.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>
#include <QStringList>
#include <QWidget>

#include <cstring>

using Kind = QOrvexDiagnostic::Kind;

// Before C++17 a static constexpr array whose address is used, as strcmp() in record() does, needs
// this definition outside the class, or the program may not link.
constexpr char OrvexConnections::ConnectTag[];

namespace {

QString quoted(const QString &text)
{
    // Texts from the file are cut to 80 characters, which keeps a diagnostic readable however long
    // the value is.
    return QLatin1Char('"') + text.left(80) + QLatin1Char('"');
}

QString className(const QObject *object)
{
    return QString::fromLatin1(object->metaObject()->className());
}

// The methods of \a meta called \a name (the text before its "("), of the kinds asked for,
// as signatures: what a diagnostic offers instead of a signature that is not there.
QStringList methodsNamed(const QMetaObject *meta, const QString &name, bool withSignals,
                         bool withSlots)
{
    // Without a "(" indexOf() gives -1 and left(-1) returns the whole text, so "clicked" and
    // "clicked(bool)" both search for clicked.
    const QByteArray wanted = name.left(name.indexOf(QLatin1Char('('))).trimmed().toLatin1();
    QStringList found;
    // methodCount() and method() include inherited methods, so a signature declared again in a
    // subclass is found twice until removeDuplicates() drops the second.
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        const bool fits = (withSignals && method.methodType() == QMetaMethod::Signal) ||
                          (withSlots && method.methodType() == QMetaMethod::Slot);
        if (fits && method.name() == wanted)
            found << QString::fromLatin1(method.methodSignature());
    }
    found.removeDuplicates();
    return found;
}

QString offer(const QStringList &methods)
{
    return methods.isEmpty()
               ? QString()
               : QStringLiteral(" (it has %1)").arg(methods.join(QStringLiteral(", ")));
}

// The host's receiver of the load, when it has one.
QObject *hostReceiver(const OrvexLoadContext &context)
{
    return context.options.receiver();
}

} // namespace

bool OrvexConnections::isConnectionElement(OrvexXmlElement element)
{
    // Matches the prefix alone, so a misspelt "signal.conect" also counts as a connection element
    // and gets its diagnostic from record().
    return std::strncmp(element.name(), "signal.", 7) == 0;
}

void OrvexConnections::record(OrvexXmlElement element, QWidget *parent, bool inLayout,
                              OrvexLoadContext &context)
{
    if (std::strcmp(element.name(), ConnectTag) != 0) {
        context.report(Kind::ConnectionFailed, element,
                       QStringLiteral("unknown element %1 (the one of its kind is "
                                      "signal.connect): it is skipped")
                           .arg(quoted(QString::fromUtf8(element.name()))));
        return;
    }
    if (!parent || inLayout) {
        context.report(Kind::ConnectionFailed, element,
                       parent ? QStringLiteral("signal.connect stands in a layout element, "
                                               "which holds widgets only; give it to the "
                                               "widget instead: nothing is connected")
                              : QStringLiteral("signal.connect is no widget: the file has no "
                                               "top widget"));
        return;
    }
    // A child costs no more than a report: the first one is named, and the connection itself is
    // still recorded.
    if (OrvexXmlElement child = element.firstChild())
        context.report(Kind::ConnectionFailed, child,
                       QStringLiteral("signal.connect holds no child elements: %1 is skipped")
                           .arg(quoted(QString::fromUtf8(child.name()))));

    // The values follow the order of Pending's fields, the four empty braces being sender, signal,
    // receiver and slot. File, position and scope are copied now because the context moves on to
    // other files before resolve() runs.
    Pending pending{parent,
                    {},
                    {},
                    {},
                    {},
                    context.currentFile,
                    element.position().row,
                    element.position().column,
                    context.references.currentScope()};
    for (OrvexXmlAttribute attribute = element.firstAttribute(); attribute;
         attribute = attribute.next()) {
        const char *name = attribute.name();
        // An attribute that is not admitted stays "not given", so a refused signal, receiver or
        // slot also ends in the report of a missing one below.
        if (OrvexFormatNames::isSchemaMarkup(name) || !context.admitValue(attribute))
            continue;
        Part *part = std::strcmp(name, "sender") == 0     ? &pending.sender
                     : std::strcmp(name, "signal") == 0   ? &pending.signal
                     : std::strcmp(name, "receiver") == 0 ? &pending.receiver
                     : std::strcmp(name, "slot") == 0     ? &pending.slot
                                                          : nullptr;
        if (!part) {
            context.report(Kind::ConnectionFailed, attribute,
                           QStringLiteral("signal.connect takes sender, signal, receiver and "
                                          "slot: %1 is ignored")
                               .arg(quoted(QString::fromUtf8(name))));
            continue;
        }
        part->text = QString::fromUtf8(attribute.value()).trimmed();
        part->line = attribute.position().row;
        part->column = attribute.position().column;
        // Kept apart from the text so that slot="" counts as given: it passes the check below and
        // fails in connect(), where the report can point at the attribute itself.
        part->given = true;
    }
    // A missing sender is no error, since connect() then uses the holder. One name is reported at
    // a time: an element with none of the three is told about signal first.
    const char *missing = !pending.signal.given     ? "signal"
                          : !pending.receiver.given ? "receiver"
                          : !pending.slot.given     ? "slot"
                                                    : nullptr;
    if (missing) {
        context.report(Kind::ConnectionFailed, element,
                       QStringLiteral("signal.connect has no %1: nothing is connected")
                           .arg(QLatin1String(missing)));
        return;
    }
    m_pending.append(pending);
}

// Reports at the place the connection was written, although the load has gone on since:
// currentFile is exchanged for the recorded file during this one report and then put back. With a
// null part the position is that of the element, otherwise that of the attribute.
void OrvexConnections::report(const Pending &pending, const Part *part, const QString &message,
                              OrvexLoadContext &context)
{
    if (!context.reporting())
        return;
    const QString building = context.currentFile;
    context.currentFile = pending.file;
    context.report(Kind::ConnectionFailed, part ? part->line : pending.line,
                   part ? part->column : pending.column,
                   message + QStringLiteral(": nothing is connected"));
    context.currentFile = building;
}

QObject *OrvexConnections::findObject(const Pending &pending, const Part &part, const char *role,
                                      OrvexLoadContext &context)
{
    // Exactly one match is accepted. When several objects share the name, the connection is
    // refused instead of going to an arbitrary one of them.
    const QVector<QObject *> found = context.references.findObjects(pending.scope, part.text);
    if (found.size() == 1)
        return found.first();
    if (found.isEmpty()) {
        // The host's receiver is tried only after the load has no object of that name, so an
        // object of the load hides it. The test for empty text keeps receiver="" from matching a
        // host without an objectName.
        QObject *host = hostReceiver(context);
        if (host && std::strcmp(role, "receiver") == 0 && !part.text.isEmpty() &&
            host->objectName() == part.text)
            return host;
        report(pending, &part,
               QStringLiteral("no object of the load is called %1 (the %2)")
                   .arg(quoted(part.text), QLatin1String(role)),
               context);
    } else {
        report(pending, &part,
               QStringLiteral("%1 objects are called %2 (the %3)")
                   .arg(found.size())
                   .arg(quoted(part.text), QLatin1String(role)),
               context);
    }
    return nullptr;
}

void OrvexConnections::connect(const Pending &pending, OrvexLoadContext &context)
{
    QObject *sender = pending.sender.given ? findObject(pending, pending.sender, "sender", context)
                                           : pending.holder.data();
    // The receiver is looked up even when the sender was not found, so two wrong names are both
    // reported in one load.
    QObject *receiver = findObject(pending, pending.receiver, "receiver", context);
    if (!sender || !receiver)
        return;

    const QMetaObject *senderMeta = sender->metaObject();
    // The meta object stores signatures in normalized form, so the text is brought to it first:
    // "textChanged( const QString & )" becomes "textChanged(QString)".
    const QByteArray signal =
        QMetaObject::normalizedSignature(pending.signal.text.toLatin1().constData());
    // A bare name is not guessed at, since it may have overloads. "clicked" on a QPushButton fails
    // here, and the message offers the full signatures to choose from.
    const int signalIndex =
        signal.contains('(') ? senderMeta->indexOfSignal(signal.constData()) : -1;
    if (signalIndex < 0) {
        report(pending, &pending.signal,
               QStringLiteral("%1 has no signal %2%3")
                   .arg(className(sender), quoted(pending.signal.text),
                        offer(methodsNamed(senderMeta, pending.signal.text, true, false))),
               context);
        return;
    }
    const QMetaObject *receiverMeta = receiver->metaObject();
    const QByteArray slot =
        QMetaObject::normalizedSignature(pending.slot.text.toLatin1().constData());
    int slotIndex = -1;
    if (slot.contains('(')) {
        // Slots go first; a signal of the receiver is the second choice, and connecting to it
        // makes the receiver emit that signal in turn.
        slotIndex = receiverMeta->indexOfSlot(slot.constData());
        if (slotIndex < 0)
            slotIndex = receiverMeta->indexOfSignal(slot.constData());
    }
    if (slotIndex < 0) {
        report(pending, &pending.slot,
               QStringLiteral("%1 has no slot or signal %2%3")
                   .arg(className(receiver), quoted(pending.slot.text),
                        offer(methodsNamed(receiverMeta, pending.slot.text, true, true))),
               context);
        return;
    }
    const QMetaMethod signalMethod = senderMeta->method(signalIndex);
    const QMetaMethod slotMethod = receiverMeta->method(slotIndex);
    // A slot may take fewer arguments than the signal sends, but not more or different ones:
    // triggered(bool) fits close(), while clicked() does not fit setText(QString).
    if (!QMetaObject::checkConnectArgs(signalMethod, slotMethod)) {
        report(pending, &pending.slot,
               QStringLiteral("the arguments of %1 do not fit those of %2")
                   .arg(QString::fromLatin1(signalMethod.methodSignature()),
                        QString::fromLatin1(slotMethod.methodSignature())),
               context);
        return;
    }
    // QObject's own slot deletes the receiver under the host's feet.
    if (context.options.strict() && slotIndex < QObject::staticMetaObject.methodCount()) {
        // Method indices run from the base class down, so one below QObject's own method count
        // belongs to a method declared in QObject, such as deleteLater().
        report(pending, &pending.slot,
               QStringLiteral("a strict load connects to no slot of QObject itself (%1)")
                   .arg(QString::fromLatin1(slotMethod.methodSignature())),
               context);
        return;
    }
    if (!QObject::connect(sender, signalMethod, receiver, slotMethod))
        report(pending, nullptr, QStringLiteral("Qt refused the connection"), context);
}

void OrvexConnections::resolve(OrvexLoadContext &context)
{
    // The holder is a QPointer and turns null if its widget was deleted after record(). Such a
    // connection is dropped without a report, even when it names another sender.
    for (const Pending &pending : qAsConst(m_pending)) {
        if (pending.holder)
            connect(pending, context);
    }
    // Emptied so that a second resolve() does not make the same connections again.
    m_pending.clear();
}

// Returns how many slots were connected. Each slot gets at most one connection, and top itself is
// tried before its descendants, so with two objects of the same name the first that fits is used.
int QOrvex::connectSlotsByName(QWidget *top, QObject *receiver)
{
    if (!top || !receiver)
        return 0;
    QObjectList objects{top};
    const QList<QObject *> children = top->findChildren<QObject *>();
    objects.reserve(children.size() + 1);
    for (QObject *child : children)
        objects << child;
    const QMetaObject *receiverMeta = receiver->metaObject();
    int made = 0;
    for (int i = 0; i < receiverMeta->methodCount(); ++i) {
        const QMetaMethod slot = receiverMeta->method(i);
        const QByteArray name = slot.name();
        if (!name.startsWith("on_"))
            continue;
        bool connected = false;
        for (QObject *object : qAsConst(objects)) {
            const QByteArray objectName = object->objectName().toLatin1();
            if (objectName.isEmpty() || !name.startsWith("on_" + objectName + '_'))
                continue;
            // The 4 covers "on_" and the underscore after the object name. For on_quit_clicked and
            // an object quit, mid(8) leaves "clicked".
            const QByteArray signalName = name.mid(objectName.size() + 4);
            const QMetaObject *meta = object->metaObject();
            // Stops at the first overload whose arguments fit; connecting clicked(bool) and
            // clicked() as well would run the slot twice for one click.
            for (int j = 0; j < meta->methodCount() && !connected; ++j) {
                const QMetaMethod signal = meta->method(j);
                if (signal.methodType() == QMetaMethod::Signal && signal.name() == signalName &&
                    QMetaObject::checkConnectArgs(signal, slot) &&
                    QObject::connect(object, signal, receiver, slot))
                    connected = true;
            }
            if (connected)
                break;
        }
        if (connected)
            ++made;
    }
    return made;
}
