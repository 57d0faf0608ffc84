/*
 * Holds back properties that select a child by index until the children exist. isDeferred() tells
 * which attributes must wait in context.deferred, and applyFrom() later sets them, reads each one
 * back and reports a value that did not take.
 */
#include "deferredproperties.h"

#include "qorvexprivate.h"

#include <QObject>
#include <QVariant>

#include <cstring>

namespace {

struct Rule
{
    const char *className; //!< the class and its subclasses
    const char *property;  //!< an index into what the children made
    const char *count;     //!< the property that says how many there are
};

const Rule rules[] = {
    {"QStackedWidget", "currentIndex", "count"}, {"QTabWidget", "currentIndex", "count"},
    {"QToolBox", "currentIndex", "count"},       {"QComboBox", "currentIndex", "count"},
    {"QListWidget", "currentRow", "count"},
};

// inherits() compares class names up the inheritance chain, so a subclass of QTabWidget matches
// its row too.
const Rule *ruleFor(const QObject *object, const char *name)
{
    for (const Rule &rule : rules) {
        if (std::strcmp(rule.property, name) == 0 && object->inherits(rule.className))
            return &rule;
    }
    return nullptr;
}

} // namespace

bool OrvexDeferredProperties::isDeferred(const QObject *object, const char *name)
{
    return ruleFor(object, name) != nullptr;
}

// Entries before mark stay in the list: with three entries and a mark of 1, the last two are
// applied and the first waits.
void OrvexDeferredProperties::applyFrom(int mark, OrvexLoadContext &context)
{
    // Taken out first: setting a property may not reach back into the list.
    const QVector<OrvexLoadContext::DeferredAttribute> pending = context.deferred.mid(mark);
    context.deferred.resize(mark);
    for (const OrvexLoadContext::DeferredAttribute &entry : pending) {
        if (!QOrvexPrivate::applyProperty(entry.element, entry.attribute, entry.object, context))
            continue;
        // Used below without a null test, so the list may only hold attributes that isDeferred()
        // accepted.
        const Rule *rule = ruleFor(entry.object, entry.attribute.name());
        bool ok = false;
        const int wanted = QString::fromUtf8(entry.attribute.value()).trimmed().toInt(&ok);
        const int now = entry.object->property(rule->property).toInt();
        // A stacked widget with three pages given "7" still reads 0, so the report says it takes 0
        // to 2 and stays at 0.
        if (!ok || wanted == now)
            continue;
        const int count = entry.object->property(rule->count).toInt();
        const QString range = count > 0 ? QStringLiteral("0 to %1").arg(count - 1)
                                        : QStringLiteral("none: it holds nothing");
        context.report(QOrvexDiagnostic::ValueRefused, entry.attribute,
                       QStringLiteral("%1=\"%2\" is out of range once the children are built: "
                                      "the %3 takes %4; it stays at %5")
                           .arg(QLatin1String(rule->property))
                           .arg(wanted)
                           .arg(QLatin1String(entry.object->metaObject()->className()), range)
                           .arg(now));
    }
}
